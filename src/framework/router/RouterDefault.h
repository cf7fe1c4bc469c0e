#pragma once

#include <memory>

#include "framework/providers/SceneProvider.h"
#include "framework/router/Router.h"

/// The game's router: registers "PROVIDER_SCENE" and "PROVIDER_EVENT" when it is made; the start-up script
/// adds the others once their services exist.
class RouterDefault : public AbsRouter {
public:
    RouterDefault() { Init(); }

protected:
    void Init() override;

private:
    std::unique_ptr<SceneProvider> sceneProvider;
};
