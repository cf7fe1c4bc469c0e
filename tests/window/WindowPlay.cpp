// Plays the real game in a real window on an X display, by real mouse and key events only (xdotool), the
// way a person at a desktop plays it. The game runs on the wall clock at its own frame rate. What the player
// knows (where a button is, where the target stands) it reads from the running game; what it does goes
// through the X server, SDL and the game's input like any player's.
//
//     window_play first-mission DATA_DIR PICTURES_DIR   a new player wins the first mission
//     window_play restart DATA_DIR PICTURES_DIR         the same player comes back to the second one
//     window_play roduza|assault|pistol DATA_DIR PICTURES_DIR
//                                                       a returning player aims, fires, reloads and kills
//     window_play skills DATA_DIR PICTURES_DIR          hold breath and the three power-ups
//     window_play mid-shot DATA_DIR PICTURES_DIR        the mission left while the bullet camera flies
//
// Exits 0 when every check held, 1 otherwise, printing one line a failed check.
#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/ShotInfo.h"
#include "gameplay/player/Skills.h"
#include "gameplay/player/Wanted.h"
#include "missions/GameManager.h"
#include "missions/SpawnManager.h"
#include "missions/daily/Daily.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "window/RealInput.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kHud = "play_01panel";

GameObject* FindByName(GameObject& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (const auto& child : root.Children()) {
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

std::string Path(const GameObject* object) {
    std::string path;
    for (; object; object = object->GetParent()) path.insert(0, object->GetName()).insert(0, "/");
    return path;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
}

/// A check that failed; the run goes on where it can, so one run reports all it finds.
int sFailures = 0;
void Check(bool holds, const std::string& what) {
    if (holds) return;
    ++sFailures;
    std::cout << "FAILED: " << what << std::endl;
}

/// Stops the run at a check that later steps depend on.
struct Stop : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void Require(bool holds, const std::string& what) {
    if (!holds) throw Stop(what);
}

class WindowPlayer {
public:
    WindowPlayer(std::filesystem::path dataDir, std::filesystem::path pictures, bool returning)
        : pictures(std::move(pictures)) {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) std::cout << "warning: " << line.substr(0, line.find('\n')) << "\n";
            if (level != engine::LogLevel::Error) return;
            const std::lock_guard lock(mutex);
            errors.emplace_back(line.substr(0, line.find(",\n File:")));
        });
        GameApp::Setup setup;
        setup.options.dataDir = std::move(dataDir);
        setup.options.width = 1280;
        setup.options.height = 720;
        setup.assets = ASSET_DIR;
        game = std::make_unique<GameApp>(setup);
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        Require(window != nullptr, "the game has a window");
        glm::ivec2 origin;
        SDL_GetWindowPosition(window, &origin.x, &origin.y);
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        input = std::make_unique<RealInput>(origin, size.y);
        if (returning) {
            // A player who has had every lesson and taken today's bonus.
            for (const char* lesson :
                 {"MainPlay", "GuideBuyWeapon", "WeaponBuyClick", "WeaponBuyBack", "WeaponUpgradeClick",
                  "WeaponPartClick", "WeaponPartUpgradeClick", "WeaponPartUpgradeBack", "WeaponRecommendedDialog",
                  "MissionStart1", "MissionStart2", "MissionStart3", "1", "2", "SkillEagleEye", "SkillExplodeBullet",
                  "SkillUnlimitCart"})
                engine::PlayerPrefs::SetInt(std::string("T_") + lesson, 1);
            const std::chrono::year_month_day today{
                std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
            engine::PlayerPrefs::SetString("Daily_time", fmt::format("{:04}-{:02}-{:02} 00:00:00", int(today.year()),
                                                                     unsigned(today.month()), unsigned(today.day())));
            // A bonus that an earlier game in this folder left unclaimed would open its dialog over the menus.
            Daily& daily = Daily::Current();
            for (int day = 0; day < daily.GetDayCount(); ++day) {
                if (daily.GetDailyState(day) == AbsDaily::DailyState::Available)
                    daily.SetDailyState(day, AbsDaily::DailyState::Rewarded);
            }
        }
        game->Start();
    }
    ~WindowPlayer() {
        game.reset();
        engine::SetLogSink({});
    }

    // ---- Time.

    void RunFrame() { game->RunFrame(); }
    void RunSeconds(float seconds) {
        const float end = engine::Time::RealTime() + seconds;
        while (engine::Time::RealTime() < end) game->RunFrame();
    }
    /// Runs frames for `seconds` of the game's own time, which falls behind the wall clock when frames take longer
    /// than the game makes up for (a third of a second, on a loaded machine).
    void RunGameSeconds(float seconds) {
        for (float passed = 0; passed < seconds;) {
            game->RunFrame();
            passed += engine::Time::UnscaledDeltaTime();
        }
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = engine::Time::RealTime() + seconds;
        while (!done()) {
            if (engine::Time::RealTime() > end || game->ShouldQuit()) return false;
            game->RunFrame();
        }
        return true;
    }

    // ---- What the player sees.

    std::string CurrentKey() {
        WidgetManager* manager = WidgetManager::TryInstance();
        return manager && manager->CurrentState() ? manager->CurrentState()->Key() : std::string();
    }
    GameObject* Find(const std::string& screen, const std::string& holder, const std::string& path) {
        WidgetManager* manager = WidgetManager::TryInstance();
        if (!manager || !manager->States().contains(screen)) return nullptr;
        auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager->States().at(screen));
        auto part = state ? state->GetCompHolder(holder) : nullptr;
        GameObject* found = part && part->go ? part->go->FindChild(path) : nullptr;
        return found && found->IsActiveInHierarchy() ? found : nullptr;
    }
    /// The lesson's working copy of a control on the tutorial overlay, while it is shown.
    GameObject* Lesson(const std::string& path) {
        GameObject* overlay = engine::SceneRuntime::Get().Find("RoduzaTutorialManager");
        GameObject* panel = overlay ? overlay->FindChild("panel") : nullptr;
        GameObject* copy = panel && panel->IsActiveInHierarchy() ? panel->FindChild(path) : nullptr;
        return copy && copy->IsActiveInHierarchy() ? copy : nullptr;
    }
    /// A control as the player can reach it: the lesson's copy while a lesson lays one over it.
    GameObject* Control(const std::string& screen, const std::string& holder, const std::string& path) {
        if (GameObject* copy = Lesson(path)) return copy;
        return Find(screen, holder, path);
    }
    GameObject* Hud(const std::string& path) { return Control("PlayingState", kHud, path); }

    Vec2 WindowSize() {
        engine::UiRoot& root = *WidgetManager::Instance().uiCamera;
        const engine::Rect screen = root.ScreenRect();
        return root.RootToScreen({screen.x + screen.width, screen.y + screen.height}) -
               root.RootToScreen({screen.x, screen.y});
    }
    Vec2 ScreenPointOf(GameObject& object) {
        const engine::Rect rect = object.GetComponent<engine::Widget>()->RootRect();
        return WidgetManager::Instance().uiCamera->RootToScreen(
            {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    }

    /// The screen as drawn, saved as NAME.png; with `later`, held until `SaveHeldPictures`, so that the
    /// picture's frame is only as long as reading the screen (a sequence in real time goes on meanwhile).
    void Picture(const std::string& name, bool later = false) {
        engine::Renderer* renderer = game->GetRenderer();
        if (!renderer) return;
        held.emplace_back(name, renderer->ReadScreen());
        if (!later) SaveHeldPictures();
    }
    void SaveHeldPictures() {
        std::filesystem::create_directories(pictures);
        for (const auto& [name, image] : held) image.SavePng(pictures / (name + ".png"));
        held.clear();
    }

    std::vector<std::string> Errors() {
        const std::lock_guard lock(mutex);
        return errors;
    }

    // ---- What the player does, through the X server.

    /// A finger tap: over the control, down, up.
    void Tap(GameObject& control) {
        const Vec2 at = ScreenPointOf(control);
        input->MoveTo(at);
        RunFrames(2);
        input->ButtonDown();
        RunFrames(2);
        input->ButtonUp();
        RunFrames(2);
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        input->MoveTo(from);
        RunFrames(1);
        input->ButtonDown();
        RunFrames(2);
        for (int i = 1; i <= steps; ++i) {
            input->MoveTo(glm::mix(from, to, float(i) / float(steps)));
            RunFrames(1);
        }
        input->ButtonUp();
        RunFrames(2);
    }
    /// A key pressed and let go after `seconds`.
    void Key(const std::string& key, float seconds = 0.1f) {
        input->KeyDown(key);
        RunFrames(3);  // Held for a few frames however slowly they come.
        RunSeconds(seconds);
        input->KeyUp(key);
        RunFrames(2);
    }
    void Wheel(bool up, int notches) {
        for (int i = 0; i < notches; ++i) {
            input->Wheel(up);
            RunFrames(2);
        }
    }
    void Hold(GameObject& control, float seconds) {
        input->MoveTo(ScreenPointOf(control));
        RunFrames(2);
        input->ButtonDown();
        RunSeconds(seconds);
        input->ButtonUp();
        RunFrames(2);
    }

    // ---- The mission.

    /// The nearest target still standing, preferring one that the aim ray can reach from here.
    AbsSpawnItem* Target() {
        SpawnManager* spawner = SpawnManager::TryInstance();
        InputPlayerController* player = InputPlayerController::Current();
        if (!spawner || !player || !player->realCamera) return nullptr;
        const Vec3 eye = player->realCamera->GetTransform()->GetPosition();
        AbsSpawnItem* nearest = nullptr;
        float best = 1e9f;
        for (const auto& item : spawner->spawnItems) {
            AbsSpawnItem* live = item.TryGet();
            if (!live || !live->spawnInfo || live->spawnInfo->tag != "Target" ||
                !live->GetGameObject()->IsActiveInHierarchy())
                continue;
            if (const auto* man = dynamic_cast<AbsManController*>(live); man && man->IsDead()) continue;
            const float away = glm::length(live->GetTransform()->GetPosition() - eye) + (InSight(*live) ? 0 : 1e4f);
            if (away < best) best = away, nearest = live;
        }
        return nearest;
    }
    static Vec3 Chest(AbsSpawnItem& target) {
        GameObject* person = target.GetGameObject();
        GameObject* chest = FindByName(*person, "Bip001 Spine1");
        return chest ? chest->GetTransform()->GetPosition() : person->GetTransform()->GetPosition() + Vec3(0, 1.3f, 0);
    }
    /// Whether nothing stands between the eye and the target's chest.
    static bool InSight(AbsSpawnItem& target) {
        const Vec3 eye = InputPlayerController::Current()->realCamera->GetTransform()->GetPosition();
        const Vec3 to = Chest(target) - eye;
        const auto hit = engine::Physics::Raycast(engine::Ray{eye, glm::normalize(to)}, glm::length(to) + 1,
                                                  engine::QueryFilter{.layers = engine::AllLayersExcept({"Nav"})});
        return hit && IsWithin(hit->GetGameObject(), target.GetGameObject());
    }
    /// Where the target's chest is, in the window's pixels.
    Vec2 TargetOnScreen() {
        InputPlayerController* player = InputPlayerController::Current();
        const Vec3 at = Chest(*Target());
        engine::Camera* camera = player->realCamera.Get();
        return Vec2(camera->WorldToScreenPoint(at)) / camera->TargetSize() * WindowSize();
    }
    /// Whether the cross-hair lies on the target, or with `anyone` on whichever person stands before it.
    bool AimedAtTarget() {
        InputPlayerController* player = InputPlayerController::Current();
        AbsItem* aimed = player && player->shotInfo ? player->shotInfo->target.TryGet() : nullptr;
        if (!aimed || !Target()) return false;
        if (IsWithin(aimed->GetGameObject(), Target()->GetGameObject())) return true;
        for (GameObject* up = aimed->GetGameObject(); anyone && up; up = up->GetParent()) {
            if (const auto* man = up->GetComponent<AbsManController>(); man && !man->IsDead()) return true;
        }
        return false;
    }
    bool anyone = false;
    /// Where the target stands on the screen once the view has taken in the whole of the last drag: frames run
    /// until that point holds still for two of them (a busy machine shows a drag a frame or two late), for at
    /// most half a second.
    Vec2 SettledTargetOnScreen() {
        Vec2 last = TargetOnScreen();
        const float end = engine::Time::RealTime() + 0.5f;
        for (int still = 0; still < 2 && engine::Time::RealTime() < end && Target();) {
            RunFrames(1);
            const Vec2 now = TargetOnScreen();
            still = glm::length(now - last) < 2 ? still + 1 : 0;
            last = now;
        }
        return last;
    }
    /// A drag of the view by `by`, however short: the pointer first goes out past the drag threshold and then
    /// comes back to where the drag should end, and the view turns by the difference.
    void TurnBy(Vec2 start, Vec2 by) {
        input->MoveTo(start);
        RunFrames(1);
        input->ButtonDown();
        RunFrames(1);
        const float length = glm::length(by);
        if (length < 12) {
            const Vec2 out = length > 0.01f ? by / length * 12.0f : Vec2(12, 0);
            input->MoveTo(start + out);
            RunFrames(1);
        }
        input->MoveTo(start + by);
        RunFrames(1);
        input->ButtonUp();
        RunFrames(1);
    }
    /// Drags the view until the cross-hair lies on the target, as a hand corrects: after each drag it reads
    /// back where the target has come to lie, learns from that how far the view moves for a pixel of drag, and
    /// drags by what is left. A lesson that freezes the game on the target ends it at once.
    bool AimAtTarget(int attempts) {
        const Vec2 centre = WindowSize() * 0.5f;
        const Vec2 start = centre + Vec2(-WindowSize().x * 0.15f, -WindowSize().y * 0.2f);  // Clear of controls.
        Vec2 gain(-1, -1);  // Window pixels the target moves per pixel of drag, per axis.
        for (int i = 0; i < attempts; ++i) {
            if (!Target()) return false;
            const Vec2 before = SettledTargetOnScreen();
            if (AimedAtTarget()) return true;
            if (!Target()) return false;
            const Vec2 drag = glm::clamp(-(before - centre) / gain, Vec2(-300), Vec2(300));
            TurnBy(start, drag);
            if (engine::Time::TimeScale() == 0) return AimedAtTarget();
            if (!Target()) return false;
            const Vec2 moved = SettledTargetOnScreen() - before;
            for (int axis = 0; axis < 2; ++axis) {
                // The view turns against the drag; a reading the other way is the target's own walk.
                const float measured = std::abs(drag[axis]) > 4 ? moved[axis] / drag[axis] : 0;
                if (std::abs(moved[axis]) > 1 && measured < -0.05f && measured > -20)
                    gain[axis] = engine::Lerp(gain[axis], measured, 0.7f);
            }
        }
        return AimedAtTarget();
    }

    /// From the start to the main screen, with the loading screen gone.
    void ReachMain() {
        Require(RunUntil([&] { return CurrentKey() == "MainState"; }, 180), "the game reaches its main screen");
        Require(RunUntil(
                    [&] {
                        GameObject* loading = Find("LoadingState", "loadingpanel", "loading_bar");
                        return !loading;
                    },
                    30),
                "the loading screen goes");
        RunSeconds(1.5f);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) game->RunFrame();
    }

    std::unique_ptr<RealInput> input;

private:
    std::filesystem::path pictures;
    std::vector<std::pair<std::string, engine::Image>> held;
    std::unique_ptr<GameApp> game;
    std::mutex mutex;
    std::vector<std::string> errors;
};

Wanted* FindWanted() {
    for (GameObject* root : engine::SceneRuntime::Get().Roots()) {
        if (auto* wanted = root->GetComponentInChildren<Wanted>(true)) return wanted;
    }
    return nullptr;
}

/// When the wanted photo is out in the hand and takes taps: pictures it, taps the view to put it away, as a
/// player does once he has looked, and checks that the mission runs on.
void PutAwayWantedPhoto(WindowPlayer& player, const std::string& name) {
    Require(player.RunUntil(
                [&] {
                    const Wanted* wanted = FindWanted();
                    return wanted && wanted->show && !WidgetManager::Instance().IsLocked();
                },
                10),
            name + ": the mission opens on the wanted photo");
    Check(engine::Time::TimeScale() == 0, name + ": the mission waits while the photo is out");
    player.RunSeconds(1);
    player.Picture(name + "_wanted_photo");
    GameObject* view = player.Hud("playing_rotateview");
    Require(view != nullptr, name + ": the HUD takes the tap on the photo");
    player.Tap(*view);
    Check(player.RunUntil(
              [&] {
                  const Wanted* wanted = FindWanted();
                  return !(wanted && wanted->show) && !WidgetManager::Instance().IsLocked() &&
                         engine::Time::TimeScale() == 1;
              },
              5),
          name + ": a tap puts the photo away and the mission runs on");
}

void CheckNoErrors(WindowPlayer& player) {
    for (const auto& error : player.Errors()) Check(false, "logged an error: " + error);
}

/// A new player, from an empty data directory: the lesson of the main screen, the first mission and its own
/// lesson, one control at a time, the bullet camera, the win screen and its pay, and back to the menus.
void FirstMission(WindowPlayer& player) {
    player.ReachMain();
    player.Picture("01_main");
    // A new player's main screen shows him the play button first.
    player.RunUntil([&] { return player.Lesson("main_playbutton") != nullptr; }, 5);
    GameObject* play = player.Control("MainState", "mainpanel", "main_playbutton");
    Require(play != nullptr, "the main screen has its play button");
    player.Picture("02_main_lesson");
    player.Tap(*play);
    Require(player.RunUntil([&] { return player.CurrentKey() == "PlayingState"; }, 120),
            "the play button leads into the first mission, not " + player.CurrentKey());
    Require(player.RunUntil(
                [&] {
                    InputPlayerController* controller = InputPlayerController::Current();
                    return controller && controller->gun && !WidgetManager::Instance().IsLocked() && player.Target() &&
                           player.Lesson("playing_zoom");
                },
                120),
            "the first mission starts with the lesson of the zoom");
    Check(GameManager::Instance().playingSceneParam->missionInfo->ID == "MissionInfo_01", "the mission is the first");
    player.Picture("03_hip_lesson_zoom");

    // Pull the zoom up.
    GameObject* thumb = player.Hud("playing_zoom/playing_zoomthumb");
    Require(thumb != nullptr, "the zoom slider has its thumb");
    const Vec2 from = player.ScreenPointOf(*thumb);
    player.Drag(from, from + Vec2(0, player.WindowSize().y * 0.6f), 10);
    Require(player.RunUntil([&] { return player.Lesson("playing_rotateview") != nullptr; }, 5),
            "pulling the zoom leads to the lesson of aiming");
    Check(InputPlayerController::Current()->CurrentState() == PlayerState::Aim, "the player aims through the scope");
    player.RunSeconds(1);
    player.Picture("04_scope_lesson_aim");

    // Turn the view onto the target; the lesson holds the game there and offers the fire button.
    Require(player.AimAtTarget(40), "the cross-hair comes to lie on the target");
    Require(player.RunUntil([&] { return player.Lesson("play_01_firebtn01") != nullptr; }, 3),
            "the lesson offers the fire button");
    Check(engine::Time::TimeScale() == 0, "the target waits for the shot");
    player.Picture("05_scope_lesson_fire");

    // Fire, and watch the bullet camera carry the shot.
    InputPlayerController* controller = InputPlayerController::Current();
    const Vec3 eye = controller->realCamera->GetTransform()->GetPosition();
    player.Tap(*player.Lesson("play_01_firebtn01"));
    float farthest = 0;
    bool slowed = false, pictured = false;
    Require(player.RunUntil(
                [&] {
                    if (InputPlayerController* live = InputPlayerController::Current(); live && live->realCamera) {
                        const float away = glm::length(live->realCamera->GetTransform()->GetPosition() - eye);
                        farthest = std::max(farthest, away);
                        if (!pictured && away > 8) {
                            pictured = true;
                            player.Picture("06_bullet_camera");
                        }
                    }
                    slowed = slowed || (engine::Time::TimeScale() > 0 && engine::Time::TimeScale() < 0.5f);
                    return player.CurrentKey() == "WinState";
                },
                40),
            "the shot wins the mission, not " + player.CurrentKey());
    Check(farthest > 5, fmt::format("the bullet camera rides out with the bullet ({:.1f} m)", farthest));
    Check(slowed, "the shot lands in slow motion");

    // The win screen pays the mission: 3000 to start with, 50 for the mission and a fifth more for a head shot.
    const int headShots = GameContext::Instance().og_headshot_count();
    const int cash = GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count;
    std::cout << "cash " << cash << (headShots > 0 ? " after a head shot" : "") << std::endl;
    Check(cash == (headShots > 0 ? 3060 : 3050), fmt::format("the player holds {} cash", cash));
    player.RunSeconds(4);
    player.Picture("07_win");
    GameObject* quit = player.Find("WinState", "win_01panel", "win_01_panelquit/win_01_quit01");
    Require(quit != nullptr, "the win screen shows its way back");
    player.Tap(*quit);
    Require(player.RunUntil([&] { return player.CurrentKey() == "MainState"; }, 60),
            "the win screen leads back to the main screen, not " + player.CurrentKey());
    player.RunSeconds(1.5f);
    player.Picture("08_main_after_win");
    Check(GameData::Instance().GetMissionInfo("MissionInfo_01")->is_done, "the first mission is done");
}

/// The same player starts the game again: what he won is kept, and the play button takes him to the second
/// mission, which the first opened.
void Restart(WindowPlayer& player) {
    player.ReachMain();
    const int cash = GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count;
    Check(cash == 3050 || cash == 3060, fmt::format("the cash is kept ({})", cash));
    const auto second = GameData::Instance().GetMissionInfo("MissionInfo_02");
    Require(second != nullptr, "there is a second mission");
    Check(!second->is_locked, "MissionInfo_02 is unlocked");
    Check(GameData::Instance().GetMissionInfo("MissionInfo_01")->is_done, "MissionInfo_01 is still done");
    // A returning player is offered the day's bonus first.
    player.RunSeconds(2);
    if (player.CurrentKey() == "DailyState") {
        player.Picture("09_daily");
        GameObject* close =
            player.Find("DailyState", "dailybonus_01panel", "dailybonus_01_panel01/dailybonus_01_close");
        Require(close != nullptr, "the daily bonus can be closed");
        player.Tap(*close);
        Require(player.RunUntil([&] { return player.CurrentKey() == "MainState"; }, 10), "back on the main screen");
        player.RunSeconds(1);
    }
    player.Picture("10_main_again");
    GameObject* play = player.Control("MainState", "mainpanel", "main_playbutton");
    Require(play != nullptr, "the main screen has its play button");
    player.Tap(*play);
    Require(player.RunUntil(
                [&] {
                    GameManager* manager = GameManager::TryInstance();
                    return player.CurrentKey() == "PlayingState" && manager && manager->playingSceneParam &&
                           InputPlayerController::Current() && InputPlayerController::Current()->gun;
                },
                120),
            "the play button leads into a mission, not " + player.CurrentKey());
    Check(GameManager::Instance().playingSceneParam->missionInfo->ID == "MissionInfo_02",
          "the play button starts MissionInfo_02");
    PutAwayWantedPhoto(player, "11_second_mission");
    player.RunSeconds(1);
    player.Picture("12_second_mission");
}

/// Starts a mission the way the mission screen does, and waits until the player may act. The wanted photo
/// that a mission opens with is pictured and put away on the way.
void StartMission(WindowPlayer& player, const std::string& id, const std::string& name) {
    // From a dialog the mission's HUD would never come in: the player starts from the main screen.
    Require(player.CurrentKey() == "MainState", id + " is started from the main screen, not " + player.CurrentKey());
    auto param = std::make_shared<PlayingSceneParam>();
    param->missionInfo = GameData::Instance().GetMissionInfo(id);
    Require(param->missionInfo != nullptr, "there is a mission " + id);
    PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
    const auto ready = [&] {
        GameManager* manager = GameManager::TryInstance();
        InputPlayerController* controller = InputPlayerController::Current();
        return manager && manager->playingSceneParam == param && controller && controller->gun &&
               !WidgetManager::Instance().IsLocked() && player.Target();
    };
    Require(player.RunUntil(ready, 120), id + " starts and lets the player act");
    if (GameManager::Instance().wanted) PutAwayWantedPhoto(player, name);
    Require(player.RunUntil([&] { return ready() && engine::Time::TimeScale() == 1; }, 10),
            id + " runs with the player free to act");
    // The menus' screens may still be asked after from the mission; what they make must not bring their light.
    const engine::RenderSettings* sky = engine::RenderWorld::Get().Settings();
    Check(sky && sky->GetGameObject()->GetName() == "Environment",
          id + ": the city's own sky and haze hold, not those of " + (sky ? Path(sky->GetGameObject()) : "nothing"));
    player.RunSeconds(0.5f);
}

int Holding(const std::string& item) {
    return GameData::Instance().GetItemInfo(item)->count;
}

AbsGun& Gun() {
    return *InputPlayerController::Current()->gun;
}

/// Holds Space down for `seconds` (one shot, or a burst), or with `sFireByButton` the fire button.
bool sFireByButton = false;
void Fire(WindowPlayer& player, float seconds) {
    if (GameObject* button = sFireByButton ? player.Hud("play_01_firebtn01") : nullptr) {
        player.Hold(*button, seconds);
    } else {
        player.Key("space", seconds);
    }
}

/// Presses R with a part-spent magazine and waits for it to be full again.
void Reload(WindowPlayer& player, const std::string& gun) {
    Check(!Gun().IsFull(), gun + ": the magazine is part spent before the reload");
    player.Key("r");
    Check(player.RunUntil([&] { return InputPlayerController::Current()->CurrentState() == PlayerState::Reload; }, 2),
          gun + ": R reloads");
    Check(player.RunUntil([&] { return Gun().IsFull(); }, 10), gun + ": the reload fills the magazine");
    player.RunUntil([&] { return InputPlayerController::Current()->CurrentState() != PlayerState::Reload; }, 5);
}

float TargetDistance(WindowPlayer& player) {
    AbsSpawnItem* target = player.Target();
    return target ? glm::length(target->GetTransform()->GetPosition() -
                                InputPlayerController::Current()->GetTransform()->GetPosition())
                  : 1e9f;
}

/// The bullet camera of the roduza rifle's kill shot, from the press of Space to the hit, watched frame by
/// frame as the player sees it: pictures of the start, the middle and the hit of the flight (NAME_bullet_camera_*),
/// and checks that the bullet flies close in front of the view towards a target that grows until it is struck.
/// Returns whether the shot killed.
bool FireAndWatchBulletCamera(WindowPlayer& player, const std::string& name) {
    InputPlayerController* controller = InputPlayerController::Current();
    GameObject* sequence = engine::SceneRuntime::Get().Find("_TimelineManager");
    GameObject* bullet = sequence ? sequence->FindChild("Bullet/bullet_03") : nullptr;
    AbsSpawnItem* target = player.Target();
    Require(controller && controller->fireTrans && bullet && target, name + ": the mission has its bullet camera");
    const Vec3 from = controller->fireTrans->GetPosition();
    const Vec3 chest = WindowPlayer::Chest(*target);
    const float length = glm::length(chest - from);
    const int kills = GameContext::Instance().og_kill_count();
    engine::Camera* camera = controller->realCamera.Get();
    const auto inView = [&](Vec3 point) {
        const Vec3 at = camera->WorldToViewportPoint(point);
        return at.z > camera->nearClipPlane && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
    };
    // Where the bullet and the view were when the frame was drawn: the bullet moves on at the end of a frame.
    Vec3 drawnBullet = bullet->GetTransform()->GetPosition(), eye = camera->GetTransform()->GetPosition();
    engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
    const int drawn = runtime.AddPhaseHandler(engine::SceneRuntime::Phase::Draw, [&] {
        drawnBullet = bullet->GetTransform()->GetPosition();
        eye = camera->GetTransform()->GetPosition();
    });
    std::vector<float> away;  // The view's distance to the target at each picture.
    bool bulletSeen = true;
    const auto picture = [&](const std::string& moment) {
        player.Picture(name + "_bullet_camera_" + moment, true);
        away.push_back(glm::length(chest - eye));
        Check(inView(chest), fmt::format("{}: the target is in the view at the {} of the flight", name, moment));
        if (moment != "3_hit") {
            const bool seen = inView(drawnBullet) && glm::length(drawnBullet - eye) < 1;
            if (!seen)
                std::cout << fmt::format("{}: the bullet is {:.1f} m from the view", name,
                                         glm::length(drawnBullet - eye))
                          << std::endl;
            bulletSeen = bulletSeen && seen;
        }
    };
    // Space, or with `sFireByButton` the fire button under the mouse, held for a moment.
    GameObject* button = sFireByButton ? player.Hud("play_01_firebtn01") : nullptr;
    bool held = true;
    const auto release = [&] {
        if (!held) return;
        held = false;
        if (button) {
            player.input->ButtonUp();
        } else {
            player.input->KeyUp("space");
        }
    };
    if (button) {
        player.input->MoveTo(player.ScreenPointOf(*button));
        player.RunFrames(2);
        player.input->ButtonDown();
    } else {
        player.input->KeyDown("space");
    }
    bool started = false, middle = false;
    const float pressed = engine::Time::RealTime();
    const bool struck = player.RunUntil(
        [&] {
            if (engine::Time::RealTime() - pressed > 0.15f) release();
            if (GameContext::Instance().og_kill_count() > kills) return true;
            const float flown = glm::dot(drawnBullet - from, chest - from) / (length * length);
            if (!started && flown > 0.01f && flown < 0.95f) {
                started = true;
                picture("1_start");
            } else if (started && !middle && flown >= 0.5f && flown < 0.95f) {
                middle = true;
                picture("2_middle");
            }
            return false;
        },
        5);
    release();
    if (!struck) {
        player.SaveHeldPictures();
        runtime.RemovePhaseHandler(drawn);
        return false;
    }
    Check(started && middle, name + ": the flight is seen at its start and in its middle");
    Check(bulletSeen, name + ": the bullet flies close in front of the view");
    player.RunSeconds(0.15f);
    picture("3_hit");
    player.SaveHeldPictures();
    runtime.RemovePhaseHandler(drawn);
    // The ride ends a few metres before the target, a few more after a slow frame (a picture is one); it must not
    // hang back over the street.
    Check(away.size() == 3 && away[0] > away[1] && away[1] > away[2] && away[2] < std::max(6.0f, length * 0.25f),
          fmt::format("{}: the target grows in the view until the hit, {:.1f} m from it after a {:.0f} m shot", name,
                      away.back(), length));
    return true;
}

/// Aims at the nearest target once it is within `within` metres and in the open, and fires until it is dead;
/// with `watchedAs` the kill shot is the bullet camera's, watched under that name.
void Kill(WindowPlayer& player, const std::string& gun, float burst, float within = 1e6f,
          const std::string& watchedAs = "") {
    player.RunUntil([&] { return TargetDistance(player) < within; }, 60);
    if (player.Target()) std::cout << gun << ": the target is " << Path(player.Target()->GetGameObject()) << std::endl;
    const int kills = GameContext::Instance().og_kill_count();
    for (int attempt = 0; attempt < 6 && GameContext::Instance().og_kill_count() == kills; ++attempt) {
        if (!player.Target()) break;
        if (!player.AimAtTarget(20)) {
            const Vec2 at = player.TargetOnScreen();
            InputPlayerController* controller = InputPlayerController::Current();
            AbsItem* aimed = controller->shotInfo ? controller->shotInfo->target.TryGet() : nullptr;
            std::cout << fmt::format("{}: the cross-hair missed the target {:.1f} m away, at ({:.0f}, {:.0f}), for {}",
                                     gun, TargetDistance(player), at.x, at.y,
                                     aimed ? Path(aimed->GetGameObject()) : "nothing")
                      << std::endl;
            continue;
        }
        if (!watchedAs.empty()) {
            if (FireAndWatchBulletCamera(player, watchedAs)) break;
            std::cout << watchedAs << ": the bullet camera's shot did not kill" << std::endl;
            continue;
        }
        Fire(player, burst);
        if (player.RunUntil([&] { return GameContext::Instance().og_kill_count() > kills; }, 3)) break;
        std::cout << fmt::format("{}: a shot did not kill: {} cartridges, time scale {:.2f}, state {}", gun,
                                 Gun().current_cart, engine::Time::TimeScale(),
                                 int(InputPlayerController::Current()->CurrentState()))
                  << std::endl;
    }
    Check(GameContext::Instance().og_kill_count() > kills, gun + ": the shots kill a target");
}

/// A returning player who holds power-ups, on the main screen.
void ReachMainWithPowerUps(WindowPlayer& player) {
    player.ReachMain();
    for (const char* item : {"item04", "item05", "item06"}) GameData::Instance().UpdateItemInfo(item, 3, false);
}

/// The roduza rifle, on the first mission's lone target: zoom by the wheel, a shot at the street, reload by R,
/// and the kill through the bullet camera.
void Roduza(WindowPlayer& player) {
    ReachMainWithPowerUps(player);
    StartMission(player, "MissionInfo_01", "roduza");
    player.Picture("roduza_hip");
    player.Wheel(true, 12);
    player.RunSeconds(1.5f);
    Check(InputPlayerController::Current()->CurrentState() == PlayerState::Aim,
          "roduza: the wheel brings the scope up");
    player.Picture("roduza_scope");
    // A shot at the street below, far from the market, and R puts the cartridge back.
    player.Drag(player.WindowSize() * 0.6f, player.WindowSize() * 0.6f + Vec2(-500, -300), 4);
    player.RunSeconds(0.5f);
    const int cartridges = Gun().current_cart;
    for (int i = 0; i < 3 && Gun().current_cart == cartridges; ++i) {
        Fire(player, 0.15f);
        player.RunUntil([&] { return Gun().current_cart < cartridges; }, 1.5f);
    }
    player.RunSeconds(1);
    Reload(player, "roduza");
    // The lone target never shoots back: a safe moment for the back key to pause the mission and resume it.
    player.Key("Escape");
    Require(player.RunUntil([&] { return player.CurrentKey() == "PauseState"; }, 3), "Escape pauses the mission");
    player.RunSeconds(0.5f);
    Check(engine::Time::TimeScale() == 0, "the pause holds the mission still");
    player.Picture("roduza_pause");
    player.Key("Escape");
    Require(player.RunUntil(
                [&] {
                    return player.CurrentKey() == "PlayingState" && !WidgetManager::Instance().IsLocked() &&
                           engine::Time::TimeScale() == 1;
                },
                3),
            "Escape again goes back to the mission");
    Kill(player, "roduza", 0.1f, 1e6f, "roduza");
    Check(player.RunUntil([&] { return player.CurrentKey() == "WinState"; }, 30), "roduza: the kill wins the mission");
}

/// The four skills, on the convict in the market: hold breath (Shift), and the power-ups 1 to 3, the endless
/// magazine, the explosive bullet and thermal vision.
void Skills(WindowPlayer& player) {
    ReachMainWithPowerUps(player);
    StartMission(player, "MissionInfo_08", "skills");
    player.Wheel(true, 12);
    player.RunSeconds(1.5f);
    player.Key("shift");
    Check(player.RunUntil([&] { return engine::Time::TimeScale() < 0.5f; }, 1), "skills: Shift holds the breath");
    player.Picture("skills_hold_breath");
    // The hold is timed on the game's clock.
    player.RunGameSeconds(HoldBreathSkill::kHoldSeconds + 0.5f);
    Check(engine::Time::TimeScale() == 1, "skills: the breath is let go");
    const int thermal = Holding("item06"), explosive = Holding("item04"), endless = Holding("item05");
    player.Key("3");
    player.RunSeconds(0.5f);
    const auto eagleEye = InputPlayerController::Current()->GetSkill<EagleEyeSkill>();
    Check(eagleEye && eagleEye->IsUsed(), "skills: key 3 turns thermal vision on");
    Check(Holding("item06") == thermal - 1, "skills: thermal vision spends its power-up");
    Require(player.AimAtTarget(40), "skills: the cross-hair comes to lie on the target");
    player.RunSeconds(0.3f);
    player.Picture("skills_thermal");
    player.Key("2");
    Check(Gun().isExplode, "skills: key 2 loads an explosive bullet");
    Check(Holding("item04") == explosive - 1, "skills: the explosive bullet spends its power-up");
    player.Key("1");
    Check(Gun().isUnlimit, "skills: key 1 makes the magazine endless");
    Check(Holding("item05") == endless - 1, "skills: the endless magazine spends its power-up");
    sFireByButton = true;  // The fire button under the mouse, where the other guns fire by Space.
    Kill(player, "skills", 0.2f, 1e6f, "skills");
    Check(player.RunUntil([&] { return player.CurrentKey() == "WinState"; }, 30), "skills: the kill wins the mission");
}

/// The assault rifle, on the gunmen at the building site.
void Assault(WindowPlayer& player) {
    ReachMainWithPowerUps(player);
    StartMission(player, "MissionInfo_04", "assault");
    player.Picture("assault_hip");
    player.Wheel(true, 12);
    player.RunSeconds(1);
    Check(InputPlayerController::Current()->CurrentState() == PlayerState::Aim, "assault: the wheel raises the sights");
    player.Picture("assault_aim");
    Kill(player, "assault", 0.6f);
    Reload(player, "assault");
}

/// The pistol, on the knife killers in the park; the last shot is still in the air as the player quits.
void Pistol(WindowPlayer& player) {
    ReachMainWithPowerUps(player);
    StartMission(player, "MissionInfo_05", "pistol");
    player.Picture("pistol_hip");
    player.Wheel(true, 12);
    player.RunSeconds(1);
    Check(InputPlayerController::Current()->CurrentState() == PlayerState::Aim, "pistol: the wheel raises the sights");
    player.Picture("pistol_aim");
    // The killers keep their distance behind the park's walkers; a walker in the line of fire takes the shot.
    // They run in, so a short burst makes up for one that runs off the cross-hair.
    player.anyone = true;
    Kill(player, "pistol", 0.4f);
    Reload(player, "pistol");
    GameObject* quit = nullptr;
    if (player.CurrentKey() == "PlayingState") {
        if (player.Target() && player.AimAtTarget(20)) Fire(player, 0.05f);
        player.Key("Escape");
        // A killer who came through while the player reloaded may have ended the mission on the way.
        player.RunUntil([&] { return player.CurrentKey() != "PlayingState"; }, 3);
    }
    if (player.CurrentKey() == "PauseState") {
        player.RunSeconds(0.5f);
        quit = player.Find("PauseState", "pausepanel", "pause_btn03c");
    } else {
        std::cout << "pistol: the mission ended before the pause, on " << player.CurrentKey() << std::endl;
        player.RunUntil([&] { return player.Find("LoseState", "lose_01panel", "lose_01_back01") != nullptr; }, 5);
        player.RunSeconds(1.2f);  // The lose screen drops the taps of its first second.
        quit = player.Find("LoseState", "lose_01panel", "lose_01_back01");
    }
    Require(quit != nullptr, "the mission has its way out, not " + player.CurrentKey());
    player.Tap(*quit);
    Require(player.RunUntil([&] { return player.CurrentKey() == "MainState"; }, 60), "quitting leads to the menus");
    player.RunSeconds(6);  // Whatever the shot left to do has had its time.
    Check(engine::Time::TimeScale() == 1, "the menus run at full speed");
}

/// The roduza rifle's kill shot on the first mission's target, and the mission left while the bullet camera still
/// flies: Escape pauses the flight, the pause screen's way out leads to the menus, and nothing of the shot runs on
/// there.
void MidShot(WindowPlayer& player) {
    ReachMainWithPowerUps(player);
    StartMission(player, "MissionInfo_01", "mid_shot");
    player.Wheel(true, 12);
    player.RunSeconds(1.5f);
    Require(player.AimAtTarget(40), "mid-shot: the cross-hair comes to lie on the target");
    GameObject* sequence = engine::SceneRuntime::Get().Find("_TimelineManager");
    GameObject* bullet = sequence ? sequence->FindChild("Bullet/bullet_03") : nullptr;
    Require(bullet != nullptr, "mid-shot: the mission has its bullet camera");
    const Vec3 rest = bullet->GetTransform()->GetPosition();
    const int kills = GameContext::Instance().og_kill_count();
    player.input->KeyDown("space");
    const float fired = engine::Time::RealTime();
    Require(player.RunUntil([&] { return glm::length(bullet->GetTransform()->GetPosition() - rest) > 0.5f; }, 3),
            "mid-shot: the shot flies under the bullet camera");
    player.input->KeyUp("space");
    player.input->KeyDown("Escape");
    player.RunFrames(1);
    player.input->KeyUp("Escape");
    Require(player.RunUntil([&] { return player.CurrentKey() == "PauseState"; }, 3),
            "mid-shot: Escape pauses the flight, not " + player.CurrentKey());
    GameObject* quit = nullptr;
    Require(player.RunUntil(
                [&] {
                    quit = player.Find("PauseState", "pausepanel", "pause_btn03c");
                    return quit && !WidgetManager::Instance().IsLocked();
                },
                3),
            "mid-shot: the pause screen has its way out");
    const bool inFlight = GameContext::Instance().og_kill_count() == kills;
    std::cout << fmt::format("mid-shot: the way out is taken {:.2f} s after the shot, {}",
                             engine::Time::RealTime() - fired, inFlight ? "before the hit" : "after the hit")
              << std::endl;
    player.Tap(*quit);
    Require(player.RunUntil([&] { return player.CurrentKey() == "MainState"; }, 60),
            "mid-shot: the way out leads to the menus, not " + player.CurrentKey());
    player.RunSeconds(6);  // Whatever the shot left to do has had its time.
    Check(engine::Time::TimeScale() == 1, "mid-shot: the menus run at full speed");
    Check(!engine::SceneRuntime::Get().Find("_TimelineManager"), "mid-shot: the mission's bullet camera has gone");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: window_play first-mission|restart|roduza|skills|assault|pistol|mid-shot DATA_DIR "
                     "PICTURES_DIR\n";
        return 2;
    }
    const std::string mode = argv[1];
    struct Mode {
        std::function<void(WindowPlayer&)> play;
        bool returning;
    };
    const std::map<std::string, Mode> modes = {
        {"first-mission", {FirstMission, false}},
        {"restart", {Restart, false}},
        {"roduza", {Roduza, true}},
        {"skills", {Skills, true}},
        {"assault", {Assault, true}},
        {"pistol", {Pistol, true}},
        {"mid-shot", {MidShot, true}},
    };
    if (!modes.contains(mode)) {
        std::cerr << "window_play: no such mode \"" << mode << "\"\n";
        return 2;
    }
    try {
        WindowPlayer player(argv[2], argv[3], modes.at(mode).returning);
        try {
            modes.at(mode).play(player);
        } catch (const Stop& stop) {
            Check(false, stop.what());
            player.Picture("failed");
        }
        CheckNoErrors(player);
    } catch (const std::exception& error) {
        Check(false, error.what());
    }
    std::cout << mode << ": " << (sFailures == 0 ? "passed" : fmt::format("{} checks failed", sFailures)) << std::endl;
    return sFailures == 0 ? 0 : 1;
}
