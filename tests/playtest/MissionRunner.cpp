#include "playtest/MissionRunner.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "missions/GameManager.h"
#include "playtest/WantedPhoto.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

namespace {

/// Rows that are meant to be odd, and the errors they cause: a rule without an action name, a rule text
/// with no rule in it, and the empty rows of a daily mission, which the spawner cannot make.
const std::vector<std::string> kOddRows = {
    "MissionInfo_itemtutorial_01_SpawnInfo_005", "MissionInfo_07_SpawnInfo_013",
    "MissionInfo_Daily_07_SpawnInfo_030",        "MissionInfo_Daily_07_SpawnInfo_031",
    "MissionInfo_Daily_07_SpawnInfo_032",        "MissionInfo_Daily_07_SpawnInfo_033"};

}  // namespace

void MissionRunner::MarkLessonsDone() {
    for (const char* lesson :
         {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack", "WeaponUpgradeClick", "WeaponPartClick",
          "WeaponPartUpgradeClick", "WeaponPartUpgradeBack", "WeaponRecommendedDialog", "MissionStart1",
          "MissionStart2", "MissionStart3", "1", "2", "SkillEagleEye", "SkillExplodeBullet", "SkillUnlimitCart"})
        engine::PlayerPrefs::SetInt(std::string("T_") + lesson, 1);
}

bool MissionRunner::IsExpectedError(const std::string& error) {
    for (const auto& row : kOddRows)
        if (error.find(row) != std::string::npos) return true;
    return false;
}

MissionRunner::MissionRunner(Options chosen) : options(chosen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dataDir = std::filesystem::temp_directory_path() / fmt::format("roduza-playtest-{}", getpid());
    std::filesystem::remove_all(dataDir);
    engine::SetDebugLogEnabled(false);
    engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error) return;
        const std::lock_guard lock(mutex);
        errors.emplace_back(line.substr(0, line.find(",\n File:")));
    });
    GameApp::Setup setup;
    setup.options.dataDir = dataDir;
    // One date for every run, so that what the calendar decides (the daily reward, the events) is the same in
    // every run too.
    setup.options.clockStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours{9};
    setup.window = options.window;
    setup.simulatedClock = true;
    setup.frameSeconds = 1.0f / float(options.fps);
    setup.seed = options.seed;
    setup.assets = ASSET_DIR;
    game = std::make_unique<GameApp>(setup);
    if (options.lessonsDone) MarkLessonsDone();
    game->Start();
    // The loading scene builds the data on a worker thread and then opens the menus.
    if (!RunUntilLoaded([] { return engine::SceneRuntime::Get().GetActiveScene().GetName() == "Main"; })) {
        std::string why;
        for (const auto& error : TakeErrors()) why += "\n  " + error;
        throw std::runtime_error("the game never reached its menus" + why);
    }
    RunSeconds(1);
    TakeErrors();
}

MissionRunner::~MissionRunner() {
    game.reset();
    engine::SetLogSink({});
    std::filesystem::remove_all(dataDir);
}

std::vector<std::shared_ptr<MissionInfo>> MissionRunner::Missions() {
    std::vector<std::shared_ptr<MissionInfo>> missions(GameData::Instance().GetMissionInfos().begin(),
                                                       GameData::Instance().GetMissionInfos().end());
    // Play order; the event missions share one order and keep the table's.
    std::sort(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
        return std::pair(a->mission_order, a->ID) < std::pair(b->mission_order, b->ID);
    });
    return missions;
}

MissionOutcome MissionRunner::Play(const std::shared_ptr<MissionInfo>& mission, const std::function<void()>& frame,
                                   const std::function<void()>& photoFrame) {
    MissionOutcome outcome;
    outcome.id = mission->ID;
    TakeErrors();
    auto param = std::make_shared<PlayingSceneParam>();
    param->missionInfo = mission;
    // The last mission's controller stays until its scene is gone; wait for this mission's own.
    const engine::Ref<GameManager> last(GameManager::TryInstance());
    // A player waits for the main screen to settle and closes what it opened over itself (the daily
    // reward, say) before playing; the menus ignore a tap while they are locked.
    const auto idle = [] { return !WidgetManager::Instance().IsLocked(); };
    for (int tries = 0; tries < 10; ++tries) {
        RunUntilLoaded(idle);
        RunSeconds(0.5f);
        if (idle() && Screens::CurrentKey() == "MainState") break;
        if (idle()) Screens::Last();
    }
    // As the mission screen does: the loading screen comes first and the menus lock, so that nothing the
    // main screen finishes late (its character scene, a daily dialog) stands between it and the HUD.
    const auto asked = std::chrono::steady_clock::now();
    Screens::Next("LoadingState");
    PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
    WidgetManager::Instance().SetLocked(true);
    if (last && !RunUntilLoaded([&] { return !last; })) {
        outcome.errors.emplace_back("the last mission's scene never went");
        return outcome;
    }
    // The mission's clock starts once the district is in and the rows are made.
    const auto running = [] {
        GameManager* manager = GameManager::TryInstance();
        return manager && manager->timer && manager->timer->IsRunning();
    };
    if (!RunUntilLoaded(running)) {
        outcome.errors = TakeErrors();
        outcome.errors.emplace_back("the mission never started");
        return outcome;
    }
    lastLoadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    const float start = engine::Time::Now();
    const auto ended = [] {
        GameManager* manager = GameManager::TryInstance();
        return manager && manager->gameOverAccepted;
    };
    abandoned = false;
    // Game time stands still while a photo or a dialog is up: the real clock bounds the wait as well.
    const float realStart = engine::Time::RealTime();
    const auto givenUp = [&] {
        return engine::Time::Now() - start >= options.giveUpSeconds ||
               engine::Time::RealTime() - realStart >= 2 * options.giveUpSeconds;
    };
    WantedPhotoHand photo;
    while (!ended() && !abandoned && !givenUp()) {
        if (!photo.Frame()) {
            if (frame) frame();
        } else if (photoFrame) {
            photoFrame();
        }
        game->RunFrame();
        if (!GameManager::TryInstance()) break;
    }
    outcome.seconds = engine::Time::Now() - start;
    if (ended()) {
        // The controller accepts one end, and the screen that follows the slow motion says which it was: a
        // shot that meets the win and the lose condition at once ends the mission as the controller heard
        // them, whatever the win condition reads afterwards. Their errors count too.
        RunUntil([] { return Screens::CurrentKey() == "WinState" || Screens::CurrentKey() == "LoseState"; },
                 GameManager::kWinScreenDelay + 1);
        const std::string shown = Screens::CurrentKey();
        const bool won = shown == "WinState" ||
                         (shown != "LoseState" && GameContextBoolExpression::Get(mission->win_trigger).Value());
        outcome.end = won ? MissionOutcome::End::Won : MissionOutcome::End::Lost;
        RunSeconds(1);
    }
    for (auto& error : TakeErrors())
        if (!IsExpectedError(error)) outcome.errors.push_back(std::move(error));
    return outcome;
}

void MissionRunner::RunSeconds(float seconds) {
    const float end = engine::Time::RealTime() + seconds;
    while (engine::Time::RealTime() < end) game->RunFrame();
}

bool MissionRunner::RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = engine::Time::RealTime() + seconds;
    while (!done()) {
        if (engine::Time::RealTime() > end || game->ShouldQuit()) return false;
        game->RunFrame();
    }
    return true;
}

bool MissionRunner::RunUntilLoaded(const std::function<bool()>& done) {
    // Loading happens on worker threads, which the simulated clock does not wait for: this waits on the
    // wall clock, and gives the workers a moment between frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kLoadSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end || game->ShouldQuit()) return false;
        game->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool MissionRunner::Picture(const std::filesystem::path& file) {
    engine::Renderer* renderer = game->GetRenderer();
    if (!renderer) return false;
    std::filesystem::create_directories(file.parent_path());
    renderer->ReadScreen().SavePng(file);
    return true;
}

std::vector<std::string> MissionRunner::TakeErrors() {
    const std::lock_guard lock(mutex);
    return std::exchange(errors, {});
}
