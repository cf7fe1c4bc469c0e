#include "framework/startup/Global.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/PellamVantor.h"
#include "framework/providers/SqliteProvider.h"
#include "missions/GameManager.h"
#include "platform/PlatformServices.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "ui/manager/UIProvider.h"
#include "ui/manager/WidgetManager.h"
#include "world/sound/SoundManager.h"
#include "world/sound/SoundWiring.h"

namespace {

std::optional<std::string>& Failure() {
    static std::optional<std::string> failure;
    return failure;
}

/// What the UI manager asks of the game: the loader's target and the adverts.
class GlobalUiHost : public WidgetManagerHost {
public:
    bool IsFullScreenShowing() override { return PellamPlatform::IsFullScreenShowing(); }
    bool IsFullScreenSmallIsShowing() override { return PellamPlatform::IsFullScreenSmallIsShowing(); }
    void HideAds() override { PellamPlatform::HideAds(); }
    void HideExitAds() override { PellamPlatform::HideExitAds(); }
    std::string SceneGetTarget() override { return PellamVantor::Instance().SceneGetTarget(); }
    void StopAllEffects() override {
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->StopAllEffect();
    }
    /// The menu's music, unless it plays already; the city's hum ends.
    void OnMenuLoaded(WidgetManager&) override {
        SoundManager* sounds = SoundManager::TryInstance();
        if (!sounds) return;
        if (!sounds->IsPlaying(SoundManager::kMenuMusic)) sounds->PlayMusic(std::string(SoundManager::kMenuMusic));
        sounds->StopMusic(std::string("city"));
    }
    void OnPlayingLoaded(WidgetManager&) override {
        if (SoundManager* sounds = SoundManager::TryInstance())
            sounds->StopMusic(std::string(SoundManager::kMenuMusic));
    }
    /// The "Playing" scene has loaded: the mission begins.
    void StartMission() override { GameManager::Instance().ChangeState(GameState::GameInit); }
    engine::Value GetAvailableFestival() override {
        auto festival = Screens::AvailableFestival();
        return festival ? engine::Value(festival) : engine::Value();
    }
};

}  // namespace

Global::Global() = default;
Global::~Global() = default;

const std::optional<std::string>& Global::StartupFailure() {
    return Failure();
}

WidgetManager& Global::Widgets() {
    return widgetManager ? *widgetManager : WidgetManager::Instance();
}

TimeProvider& Global::Timers() {
    return timeProvider ? *timeProvider : TimeProvider::Instance();
}

void Global::OnCreate() {
    SingletonScript::OnCreate();
    if (!IsInstance()) return;  // A copy brought by a later load of "Loading": it sets up nothing.
    Handler& runner = handler ? *handler : Handler::Instance();
    runner.StartRoutine(Handler::CoroutineCustomC(PrepareC()));
}

engine::Routine Global::PrepareC() {
    const float start = engine::Time::RealTime();
    Failure().reset();  // Said of this start alone.
    pellamVantor = &PellamVantor::Instance();
    EnsureSoundManager();
    WireSoundServices();
    pellamVantor->EventRegister<TimeProvider::BgTimer>(IBus::Action<TimeProvider::BgTimer>(this, &Global::OnBgTimer));

    WidgetManager& widgets = Widgets();
    WidgetManager::SetHost(std::make_shared<GlobalUiHost>());
    widgets.Init();
    // The screens, the lock and the loading bar carry the player from one scene to the next.
    widgets.GetGameObject()->KeepAcrossScenes();
    pellamVantor->SceneRegister(ISceneManager::OnStart(&widgets, &WidgetManager::OnLoadingStart),
                                ISceneManager::OnProgress(&widgets, &WidgetManager::OnLoadingProgress),
                                ISceneManager::OnFinish(&widgets, &WidgetManager::OnLoadingFinish));
    uiProvider = std::make_unique<UIProvider>();
    pellamVantor->Router().RegisterProvider(UIProvider::PROVIDER_UI, uiProvider.get());
    if (engine::TypeRegistry::Get().Find("LoadingState")) pellamVantor->UINext("LoadingState");
    pellamVantor->Router().RegisterProvider(TimeProvider::PROVIDER_TIME, &Timers());
    timersRegistered = &Timers();

    GameContext::Instance().Prepare();
    GameData::WorkaroundNewGenerator();
    co_yield std::make_shared<WaitForThreadCoroutine>([this] {
        GameData::Instance();
        acceptBgTimer = true;
    });
    if (!acceptBgTimer) {
        // The data could not be built: nothing further can work, and the files are left as they are. The player
        // is told why (a damaged file, a full disk), which names the file, without the log's error code.
        std::string why = GameData::StartupFailure();
        if (const auto code = why.rfind("(ErrorCode:"); code != std::string::npos) why.erase(code);
        Failure() = why.empty() ? "the game data could not be built from " +
                                      FenraSqliteHelper::GetConnectionString(GameData::DB_NAME) + " (see the log above)"
                                : "the game data could not be built: " + why;
        Logger::E(*Failure());
        engine::SceneRuntime::Get().RequestQuit();
        co_return;
    }
    WireGameData();
    dataProvider = std::make_unique<SqliteProvider>(GameData::Instance());
    pellamVantor->Router().RegisterProvider(SqliteProvider::PROVIDER_DATA, dataProvider.get());
    CheckEnergy();
    PellamPlatform::GetTime();

    pellamVantor->SetTimeScale(1);
    pellamVantor->SetFixedDeltaTime(0.02f);

    // The bar fills over as long as the preparation took.
    const float took = engine::Time::RealTime() - start;
    for (float shown = 0; shown < took; co_yield nullptr) {
        shown += engine::Time::DeltaTime();
        widgets.OnLoadingProgress(shown / took);
    }
    StartRoutine(LoadingDefaultC());
    PellamPlatform::HideFeatureview();
    Timers().AddOrUpdateBgTimer(GameData::TIMER_SESSION, 0, 24, 0, "");
    GameContext& context = GameContext::Instance();
    context.SetKvPref<int>(std::string(GameContext::TMP_OPEN),
                           context.GetKvPref<int>(std::string(GameContext::TMP_OPEN)) + 1);
}

engine::Routine Global::LoadingDefaultC() {
    if (pellamVantor->SceneIsLoading() || engine::SceneRuntime::Get().GetActiveScene().GetName() != "Loading") {
        Widgets().OnLoadingFinish();
    } else {
        pellamVantor->SceneLoadAsync(defaultLoading, "", nullptr);
    }
    co_yield nullptr;
}

void Global::WireGameData() {
    GameDataServices& services = GameData::Instance().Services();
    services.postItemInfo = [](const std::shared_ptr<ItemInfo>& item) { EventProvider::Instance().Post(item); };
    services.postVipInfo = [](const std::shared_ptr<VipInfo>& vip) { EventProvider::Instance().Post(vip); };
    services.hasBgTimer = [this](const std::string& key) { return Timers().GetBgTimer(key).has_value(); };
    services.addOrUpdateBgTimer = [this](const std::string& key, int h, int m, int s, const std::string& tag) {
        Timers().AddOrUpdateBgTimer(key, h, m, s, tag);
    };
    services.removeBgTimer = [this](const std::string& key) { Timers().RemoveBgTimer(key); };
    services.bgTimerSecondsLeft = [this](const std::string& key) -> std::optional<double> {
        const auto timer = Timers().GetBgTimer(key);
        if (!timer) return std::nullopt;
        return (timer->time - TimeProvider::UtcNow()).count() / 1000;
    };
    InstallPlatformServices(services);
}

void Global::ResetEnergyTimer() {
    const auto energy = GameData::Instance().GetItemInfo(GameData::ID_ENERGY);
    TimeProvider& timers = TimeProvider::Instance();
    if (energy && energy->count < energy->count_limit && !timers.GetBgTimer(GameData::TIMER_ENERGY)) {
        timers.AddOrUpdateBgTimer(GameData::TIMER_ENERGY, 0, 10, 0, "");
    }
}

void Global::CheckEnergy() {
    while (!bgTimers.empty()) {
        const TimeProvider::BgTimer timer = bgTimers.front();
        bgTimers.pop_front();
        // It was kept stored while it waited, so that quitting meanwhile lost nothing; it goes once handled, unless
        // the handling started it again.
        OnBgTimer(timer);
        if (const auto stored = Timers().GetBgTimer(timer.key); stored && stored->time == timer.time) {
            Timers().RemoveBgTimer(timer.key);
        }
    }
    ResetEnergyTimer();
}

void Global::OnBgTimer(const TimeProvider::BgTimer& bgTimer) {
    if (!acceptBgTimer) {
        // Not yet handled: it waits here, once, until the data exists, and stays stored meanwhile. Stored again,
        // it falls due again at the next examination; each time it must be put back, or its record would go
        // before what it brings has been given.
        const auto waiting = std::find(bgTimers.begin(), bgTimers.end(), bgTimer);
        if (waiting == bgTimers.end())
            bgTimers.push_back(bgTimer);
        else
            *waiting = bgTimer;
        if (!Timers().GetBgTimer(bgTimer.key)) Timers().AddBgTimer(bgTimer);
        return;
    }
    HandleDueTimer(bgTimer);
}

void Global::HandleDueTimer(const TimeProvider::BgTimer& bgTimer) {
    GameData& data = GameData::Instance();
    const std::string& key = bgTimer.key;
    if (key == GameData::TIMER_ENERGY) {
        const auto energy = data.GetItemInfo(GameData::ID_ENERGY);
        if (!energy) return;
        // One unit for falling due and one per whole ten minutes since; never above the limit, and a holding
        // already above it (bought energy) is left alone.
        const double minutes = (TimeProvider::UtcNow() - bgTimer.time).count() / 60000;
        const int units = int(minutes / 10) + 1;
        const int room = energy->count_limit - energy->count;
        // The timer's record is in the preference store and goes after this: a crash in between fires the
        // same timer again at the next start, which then finds its units given.
        const std::string due = fmt::format("{:.0f}", TimeProvider::DateTimeToJavaTimeStamp(bgTimer.time));
        if (room > 0) {
            data.GrantOnce(GameData::TIMER_ENERGY, due, [&] {
                data.UpdateItemInfo(GameData::ID_ENERGY, std::min(units, room), false);
                return 0;
            });
        }
        if (energy->count < energy->count_limit) Timers().AddOrUpdateBgTimer(GameData::TIMER_ENERGY, 0, 10, 0, "");
        return;
    }
    if (const auto at = key.find(GameData::TIMER_LTO_); at != std::string::npos) {
        // The timer is named after its offer's key; its tag is the offer's trigger ("48H" or empty), which
        // names no offer.
        const auto offer = data.GetLtoInfoByKey(key.substr(at + std::string_view(GameData::TIMER_LTO_).size()));
        if (bgTimer.tag == "48H") {
            if (!offer) {
                Logger::E("offer timer " + key + " names no offer row; skipped");
                return;
            }
            offer->Offering(false);
            data.Update(offer);
            if (const auto next = data.RandomLtoInfo(2)) {
                next->Offering(true);
                data.Update(next);
                EventProvider::Instance().Post(next);
            }
        } else if (offer) {
            EventProvider::Instance().Post(offer);
        } else {
            Logger::E("offer timer " + key + " names no offer row; skipped");
        }
        return;
    }
    if (key.find(GameData::TIMER_WEAPONUPGRADE_) != std::string::npos) {
        const auto upgrade = data.GetWeaponUpgrade(key);
        const auto weapon = upgrade ? data.GetWeaponInfo(upgrade->weapon_id) : nullptr;
        if (!weapon) {
            Logger::E("upgrade timer " + key + " names no upgrade or weapon row; skipped");
            return;
        }
        data.WeaponInfoCalc(*weapon);
        // A timer of a level already reached (finished at once, then a crash before the timer went) is spent.
        const auto due = weapon->GetWeaponUpgradeNext(bgTimer.tag);
        if (!due || due->ID != key) return;
        weapon->PartLevelUpgrade(bgTimer.tag);
        data.Update(weapon);
        PellamPlatform::ShowToast("Weapon upgrade complete.");
    }
}

void Global::OnFrame() {
    // Time on the loading screen before the game data stands is not play, and a start that fails there leaves
    // the saved files as they were.
    if (!acceptBgTimer) return;
    const int now = int(engine::Time::RealTime());
    if (now == lastTime) return;
    lastTime = now;
    GameContext& context = GameContext::Instance();
    context.st_time_played(context.st_time_played() + 1);
}

void Global::OnDestroyed() {
    if (!IsInstance()) return;
    engine::Resources::ClearCache();
    // The router must not keep what goes with this object.
    if (uiProvider) pellamVantor->Router().UnregisterProvider(UIProvider::PROVIDER_UI);
    if (timersRegistered) pellamVantor->Router().UnregisterProvider(TimeProvider::PROVIDER_TIME);
    if (dataProvider) pellamVantor->Router().UnregisterProvider(SqliteProvider::PROVIDER_DATA);
}

void Global::Reflect(engine::TypeBuilder<Global>& type) {
    type.Base<engine::Script>()
        .Field("defaultLoading", &Global::defaultLoading)
        .Field("handler", &Global::handler)
        .Field("widgetManager", &Global::widgetManager)
        .Field("timeProvider", &Global::timeProvider);
    ReflectSingleton(type);
}
