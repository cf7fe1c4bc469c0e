#include "screens/boot/MenuStartup.h"

#include <atomic>
#include <thread>

#include "core/Logger.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "screens/bases/Screens.h"
#include "ui/manager/UIProvider.h"
#include "ui/manager/WidgetManager.h"

namespace {

/// What the UI manager asks of the screens: the festival that the menus may open on.
class MenuHost : public WidgetManagerHost {
public:
    engine::Value GetAvailableFestival() override {
        auto festival = Screens::AvailableFestival();
        return festival ? engine::Value(festival) : engine::Value();
    }
};

}  // namespace

void MenuStartup::InstallScreens() {
    WidgetManager::SetHost(std::make_shared<MenuHost>());
    WidgetManager& manager = WidgetManager::Instance();
    // The screens, the lock and the loading bar carry the player from one scene to the next.
    manager.GetGameObject()->KeepAcrossScenes();
    IRouter& router = PellamVantor::Instance().Router();
    if (!router.GetAction(UIProvider::ACTION_UI_NEXT)) {
        // The router keeps providers it does not own: this one lives as long as the program.
        static UIProvider provider(manager);
        router.RegisterProvider(UIProvider::PROVIDER_UI, &provider);
    }
    PellamVantor::Instance().SceneRegister({&manager, &WidgetManager::OnLoadingStart},
                                           {&manager, &WidgetManager::OnLoadingProgress},
                                           {&manager, &WidgetManager::OnLoadingFinish});
}

void MenuStartup::OnCreate() {
    SingletonScript<MenuStartup>::OnCreate();
    if (!IsInstance()) return;
    GetGameObject()->KeepAcrossScenes();
    StartRoutine(PrepareC());
}

engine::Routine MenuStartup::PrepareC() {
    InstallScreens();
    Screens::Next("LoadingState");
    GameContext::Instance().Prepare();
    GameData::WorkaroundNewGenerator();
    auto failure = std::make_shared<std::string>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread builder([failure, done] {
        try {
            GameData::Instance();
        } catch (const std::exception& error) {
            *failure = error.what();
        }
        *done = true;
    });
    while (!*done) co_yield nullptr;
    builder.join();
    if (!failure->empty()) {
        Logger::E("the game data could not be built: " + *failure);
        co_return;
    }
    GameDataServices& services = GameData::Instance().Services();
    if (!services.postItemInfo) {
        services.postItemInfo = [](const std::shared_ptr<ItemInfo>& row) { PellamVantor::Instance().EventPost(row); };
    }
    if (!services.postVipInfo) {
        services.postVipInfo = [](const std::shared_ptr<VipInfo>& row) { PellamVantor::Instance().EventPost(row); };
    }
    // The run is on the loading scene already: the menus load straight from it.
    PellamVantor::Instance().SceneLoadAsync(kMenuScene, "", std::make_shared<MainSceneParam>());
}
