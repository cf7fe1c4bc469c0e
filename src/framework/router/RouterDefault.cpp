/*
 * Fills the router with its first providers, whose order here decides which one answers a shared
 * key.
 */
#include "framework/router/RouterDefault.h"

#include "framework/providers/EventProvider.h"

void RouterDefault::Init() {
    sceneProvider = std::make_unique<SceneProvider>();
    RegisterProvider(SceneProvider::PROVIDER_SCENE, sceneProvider.get());
    // A singleton, so unlike its neighbours it is not owned here.
    RegisterProvider(EventProvider::PROVIDER_EVENT, &EventProvider::Instance());
    gameContextProvider = std::make_unique<GameContextProvider>();
    RegisterProvider(GameContextProvider::PROVIDER_GAMECONTEXT, gameContextProvider.get());
}
