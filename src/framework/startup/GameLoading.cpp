#include "framework/startup/GameLoading.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/PellamVantor.h"
#include "framework/providers/SqliteProvider.h"
#include "platform/bridge/PellamPlatform.h"
#include "ui/manager/UIProvider.h"
#include "ui/manager/WidgetManager.h"

namespace {

/// The providers a loader registered: the router holds them for the rest of the run.
template <class T>
T& Keep(std::unique_ptr<T> provider) {
    static std::vector<std::unique_ptr<IProvider>> kept;
    T& held = *provider;
    kept.push_back(std::move(provider));
    return held;
}

}  // namespace

void GameLoading::OnCreate() {
    Handler::Instance().StartRoutine(Handler::CoroutineCustomC(PrepareC()));
}

void GameLoading::OnProgress(float) {}

engine::Routine GameLoading::PrepareC() {
    const float start = engine::Time::RealTime();
    GameData::WorkaroundNewGenerator();
    // The routine runs on the handler and may outlive the loader, when a scene load replaces it meanwhile.
    const engine::Ref<GameLoading> self(this);
    PellamVantor& vantor = PellamVantor::Instance();
    pellamVantor = &vantor;
    IRouter& router = vantor.Router();
    // A provider name in use already (a `Global` ran before) is an error that ends the preparation here.
    auto ui = std::make_unique<UIProvider>();
    router.RegisterProvider(UIProvider::PROVIDER_UI, ui.get());
    Keep(std::move(ui));
    const Args none;
    if (engine::TypeRegistry::Get().Find("LoadingState")) vantor.UINext("LoadingState", &none);

    auto built = std::make_shared<std::atomic<bool>>(false);
    co_yield std::make_shared<WaitForThreadCoroutine>([built] {
        GameData::Instance().Prepare();
        *built = true;
    });
    if (!*built) {
        // Nothing further can work without the data; the files are left as they are.
        Logger::E("the game data could not be built from " + FenraSqliteHelper::GetConnectionString(GameData::DB_NAME) +
                  " (see the log above)");
        engine::SceneRuntime::Get().RequestQuit();
        co_return;
    }
    GameContext::Instance().Prepare();
    GameContext::Instance().OgReset();
    auto data = std::make_unique<SqliteProvider>(GameData::Instance());
    router.RegisterProvider(SqliteProvider::PROVIDER_DATA, data.get());
    Keep(std::move(data));

    vantor.SetTimeScale(1);
    vantor.SetFixedDeltaTime(0.02f);
    const float wait = std::max(kMinimumSeconds - (engine::Time::RealTime() - start), 0.0f);
    if (wait > 0) co_yield engine::WaitSeconds{wait};
    if (self) StartRoutine(LoadingDefaultC());
    PellamPlatform::HideFeatureview();
}

engine::Routine GameLoading::LoadingDefaultC() {
    if (!LoadingHandled() && !pellamVantor->SceneIsLoading()) pellamVantor->SceneLoadAsync(defaultLoading, "", nullptr);
    co_yield nullptr;
}

void GameLoading::Reflect(engine::TypeBuilder<GameLoading>& type) {
    type.Base<AbsSceneLoading>();
}
