#pragma once

#include <memory>

#include "framework/providers/GameContextProvider.h"
#include "framework/providers/SceneProvider.h"
#include "framework/router/Router.h"

/// The game's router: registers "PROVIDER_SCENE", "PROVIDER_EVENT" and "PROVIDER_GAMECONTEXT" when it is made;
/// the start-up script adds the others once their services exist.
class RouterDefault : public AbsRouter {
public:
    RouterDefault() { Init(); }

protected:
    void Init() override;

private:
    std::unique_ptr<SceneProvider> sceneProvider;
    std::unique_ptr<GameContextProvider> gameContextProvider;
};
