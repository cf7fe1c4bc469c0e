#pragma once

#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A splash: 1.5 seconds of game time after it starts, it loads the scene "Loading" directly, with no scene
/// parameter and no loading listeners.
class FakeLoading : public engine::Script {
public:
    void OnStart() override;
    void EnterGame();

    static void Reflect(engine::TypeBuilder<FakeLoading>& type);

private:
    engine::Routine EnterGameC();
};
