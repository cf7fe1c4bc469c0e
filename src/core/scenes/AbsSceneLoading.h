#pragma once

#include <string>

#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The base of a loading scene's script, which loads `defaultLoading` when it starts unless the loading has
/// been taken care of otherwise.
class AbsSceneLoading : public engine::Script {
public:
    /// The scene loaded when nothing else loads one; set on the scene object.
    std::string defaultLoading;

    void OnStart() override {}
    /// Whether the subclass took care of the loading itself.
    virtual bool LoadingHandled() { return false; }

    static void Reflect(engine::TypeBuilder<AbsSceneLoading>& type);
};
