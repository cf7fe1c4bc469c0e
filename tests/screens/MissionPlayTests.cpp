#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteDatabase.h"
#include "data/records/SpawnInfo.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/audio/scene/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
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
#include "screens/MenuFixture.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "world/sound/SoundManager.h"

using namespace engine;

namespace {

constexpr const char* kHud = "play_01panel";

/// The errors of screens that other parts of the game bring and this build may not have yet.
std::vector<std::string> WithoutMissingScreens(std::vector<std::string> errors) {
    std::erase_if(errors, [](const std::string& e) { return e.ends_with("is no screen class"); });
    return errors;
}

GameObject* FindByName(GameObject& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (const auto& child : root.Children()) {
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

/// A stored cell as the text it reads as: the database keeps flags as "True" and "False".
std::string Text(const FenraCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
    return "<none>";
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
}

/// A new player's game played the way a person plays it, by pointer input only.
class MissionPlay : public MenuTest {
protected:
    void ReachMain(Vec2 size = {1280, 720}, bool lesson = false) {
        // The first mission's lesson, which lets one control at a time work, is passed over unless asked for:
        // this player zooms, turns and fires in an order of his own.
        StartGame(size, [lesson] {
            if (!lesson) engine::PlayerPrefs::SetInt("T_1", 1);
        });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
        ASSERT_TRUE(RunUntil([&] {
            GameObject* loading = Find("LoadingState", "loadingpanel", "loading_bar");
            return loading && !loading->IsActiveInHierarchy();
        }));
        RunSeconds(1);
    }

    /// From the main screen into the first mission, until the player may act.
    void ReachMission(Vec2 size = {1280, 720}, bool lesson = false) {
        ReachMain(size, lesson);
        Tap(*Find("MainState", "mainpanel", "main_playbutton"));
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PlayingState"; })) << CurrentKey();
        ASSERT_TRUE(RunUntil(
            [&] {
                InputPlayerController* player = InputPlayerController::Current();
                return player && player->gun && !WidgetManager::Instance().IsLocked() && Target();
            },
            30));
        RunSeconds(0.5f);
    }

    GameObject* Hud(const std::string& path) { return Find("PlayingState", kHud, path); }
    /// The lesson's working copy of a HUD control on the tutorial overlay, while it is shown.
    GameObject* Lesson(const std::string& path) {
        GameObject* overlay = SceneRuntime::Get().Find("RoduzaTutorialManager");
        GameObject* panel = overlay ? overlay->FindChild("panel") : nullptr;
        GameObject* copy = panel && panel->IsActiveInHierarchy() ? panel->FindChild(path) : nullptr;
        return copy && copy->IsActiveInHierarchy() ? copy : nullptr;
    }
    std::string LabelTextOf(const std::string& path, const std::string& screen = "PlayingState",
                            const std::string& holder = kHud) {
        return LabelText(screen, holder, path);
    }

    Vec2 ScreenPointOf(GameObject& object) {
        const Rect rect = object.GetComponent<Widget>()->RootRect();
        return WidgetManager::Instance().uiCamera->RootToScreen(
            {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    }

    /// A finger pressed at `from`, moved to `to` over a few frames, and lifted.
    void Drag(Vec2 from, Vec2 to, int steps = 6) {
        Input::Post(MouseMoveEvent{from});
        game->RunFrame();
        Input::Post(MouseButtonEvent{MouseButton::Left, true, from});
        game->RunFrame();
        for (int i = 1; i <= steps; ++i) {
            Input::Post(MouseMoveEvent{glm::mix(from, to, float(i) / float(steps))});
            game->RunFrame();
        }
        Input::Post(MouseButtonEvent{MouseButton::Left, false, to});
        game->RunFrame();
    }

    /// Holds a finger on a control for a while.
    void Hold(GameObject& control, float seconds) {
        const Vec2 at = ScreenPointOf(control);
        Input::Post(MouseMoveEvent{at});
        game->RunFrame();
        Input::Post(MouseButtonEvent{MouseButton::Left, true, at});
        RunSeconds(seconds);
        Input::Post(MouseButtonEvent{MouseButton::Left, false, at});
        game->RunFrame();
    }

    AbsSpawnItem* Target() {
        SpawnManager* spawner = SpawnManager::TryInstance();
        if (!spawner) return nullptr;
        for (const auto& item : spawner->spawnItems) {
            AbsSpawnItem* live = item.TryGet();
            if (live && live->spawnInfo && live->spawnInfo->tag == "Target" &&
                live->GetGameObject()->IsActiveInHierarchy())
                return live;
        }
        return nullptr;
    }

    /// Where the target's chest is in the world.
    Vec3 TargetChest() {
        GameObject* person = Target()->GetGameObject();
        GameObject* chest = FindByName(*person, "Bip001 Spine1");
        return chest ? chest->GetTransform()->GetPosition() : person->GetTransform()->GetPosition() + Vec3(0, 1.3f, 0);
    }

    /// Where the target's chest is, in the pixels that pointer input uses.
    Vec2 TargetOnScreen() {
        InputPlayerController* player = InputPlayerController::Current();
        const Vec3 at = TargetChest();
        Camera* camera = player->realCamera.Get();
        const Vec2 pixel = Vec2(camera->WorldToScreenPoint(at));
        return pixel / camera->TargetSize() * WindowSize();
    }

    Vec2 WindowSize() {
        const Rect screen = WidgetManager::Instance().uiCamera->ScreenRect();
        return WidgetManager::Instance().uiCamera->RootToScreen({screen.x + screen.width, screen.y + screen.height}) -
               WidgetManager::Instance().uiCamera->RootToScreen({screen.x, screen.y});
    }

    bool AimedAtTarget() {
        InputPlayerController* player = InputPlayerController::Current();
        AbsItem* aimed = player && player->shotInfo ? player->shotInfo->target.TryGet() : nullptr;
        return aimed && Target() && IsWithin(aimed->GetGameObject(), Target()->GetGameObject());
    }

    /// Drags the view until the cross-hair is on the target, learning from each drag how far the view moves.
    bool AimAtTarget(int attempts) {
        const Vec2 centre = WindowSize() * 0.5f;
        // A place on the drag area clear of every control.
        const Vec2 start = centre + Vec2(-WindowSize().x * 0.15f, -WindowSize().y * 0.2f);
        Vec2 gain(-1, -1);  // Screen pixels the target moves per pixel of drag, per axis.
        for (int i = 0; i < attempts; ++i) {
            RunSeconds(0.2f);
            if (AimedAtTarget()) return true;
            const Vec2 before = TargetOnScreen();
            const Vec2 off = before - centre;
            Vec2 drag = -off / gain;
            drag = glm::clamp(drag, Vec2(-300), Vec2(300));
            if (glm::length(drag) < 8) drag *= 8 / std::max(glm::length(drag), 0.01f);  // Past the drag threshold.
            // The view jumps in one frame, so the cross-hair passes over no one on its way.
            Drag(start, start + drag, 1);
            if (Time::TimeScale() == 0) return AimedAtTarget();  // The guide holds the scene on a person.
            const Vec2 moved = TargetOnScreen() - before;
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(drag[axis]) > 4 && std::abs(moved[axis]) > 1) gain[axis] = moved[axis] / drag[axis];
            }
        }
        return AimedAtTarget();
    }

    /// What was won is stored: the game is closed, and a new run finds the cash and the second mission open.
    void ExpectStoredAfterRestart(const std::string& cash) {
        game.reset();
        FenraSqliteDatabase db;
        db.Open((dir.Path() / "game.db").string());
        const auto second = db.ExecuteQuery("SELECT is_locked, is_done FROM MissionInfo WHERE ID = 'MissionInfo_02'");
        ASSERT_EQ(second.Rows.size(), 1u);
        EXPECT_EQ(Text(second.Rows[0][0]), "False") << "MissionInfo_02 is unlocked";
        const auto first = db.ExecuteQuery("SELECT is_done FROM MissionInfo WHERE ID = 'MissionInfo_01'");
        EXPECT_EQ(Text(first.Rows[0][0]), "True");
        const auto held = db.ExecuteQuery("SELECT count FROM ItemInfo WHERE ID = 'item01'");
        EXPECT_EQ(Text(held.Rows[0][0]), cash);
    }

    /// Waits for a mission to stand ready: the HUD up, the player armed, the interface free and the target out.
    /// A mission that opens on the wanted photo holds still until the player has looked and tapped it away.
    void WaitForMission() {
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PlayingState"; }, 30)) << CurrentKey();
        ASSERT_TRUE(RunUntil(
            [&] {
                InputPlayerController* player = InputPlayerController::Current();
                return player && player->gun && !WidgetManager::Instance().IsLocked() && Target();
            },
            30));
        if (GameManager::Instance().wanted) {
            ASSERT_TRUE(RunUntil([&] { return WantedShown() && !WidgetManager::Instance().IsLocked(); }, 5))
                << "the mission opens on the wanted photo";
            RunSeconds(1);
            EXPECT_EQ(Time::TimeScale(), 0) << "the mission waits while the photo is looked at";
            EXPECT_FALSE(CrossHairShown()) << "the cross-hair lies over the photo";
            Tap(*Hud("playing_rotateview"));
            ASSERT_TRUE(RunUntil([&] { return !WantedShown() && !WidgetManager::Instance().IsLocked(); }, 5));
            EXPECT_EQ(Time::TimeScale(), 1);
            EXPECT_TRUE(CrossHairShown()) << "the cross-hair is back once the photo is put away";
        }
        RunSeconds(0.5f);
    }

    /// The HUD's controls and what they show lie clear of one another, so each can be read and pressed. The
    /// mission may hide some of them (power-ups it does not offer): all are shown for the measure.
    void ExpectHudControlsApart() {
        const std::vector<std::string> parts = {"play_01_firebtn01",
                                                "play_01_firebtn01/keyhint",
                                                "play_01_change01",
                                                "play_01_change01/keyhint",
                                                "play_01_slowmotion01p",
                                                "play_01_slowmotion01p/keyhint",
                                                "playing_cart",
                                                "play_01_panelskill01/play_01_skill01P",
                                                "play_01_panelskill01/play_01_skill02P",
                                                "play_01_panelskill01/play_01_skill03P",
                                                "playing_zoom",
                                                "play_01_pause01"};
        std::vector<std::pair<GameObject*, bool>> shown;
        for (const std::string& part : parts) {
            GameObject* object = Hud(part);
            ASSERT_TRUE(object) << part;
            for (GameObject* up = object; up && up->GetName() != kHud; up = up->GetParent()) {
                shown.emplace_back(up, up->IsActiveSelf());
                up->SetActive(true);
            }
        }
        game->RunFrame();
        Picture("hud_every_control");
        std::vector<Rect> rects;
        for (const std::string& part : parts) {
            GameObject* object = Hud(part);
            // A group is measured by its button.
            if (!object->GetComponent<Widget>()) object = object->FindChild("play_01_skilbtn01");
            ASSERT_TRUE(object && object->GetComponent<Widget>()) << part;
            rects.push_back(object->GetComponent<Widget>()->RootRect());
        }
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) it->first->SetActive(it->second);
        game->RunFrame();
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                if (parts[b].starts_with(parts[a] + "/")) continue;  // A button's own key label.
                const Rect& p = rects[a];
                const Rect& q = rects[b];
                const bool overlap =
                    p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
                EXPECT_FALSE(overlap) << parts[a] << " lies over " << parts[b];
            }
        }
    }

    bool CrossHairShown() {
        return std::ranges::any_of(std::array{"playing_crossroduza", "playing_crossassault"}, [&](const char* name) {
            GameObject* cross = Hud(name);
            return cross && cross->IsActiveInHierarchy();
        });
    }

    static bool WantedShown() {
        for (GameObject* root : SceneRuntime::Get().Roots()) {
            if (const auto* wanted = root->GetComponentInChildren<Wanted>(true); wanted && wanted->show) return true;
        }
        return false;
    }

    /// Pulls the zoom up, lays the cross-hair on the target and fires, until the win screen comes in.
    void ShootTheTarget() {
        GameObject* thumb = Hud("playing_zoom/playing_zoomthumb");
        const Vec2 from = ScreenPointOf(*thumb);
        Drag(from, from + Vec2(0, WindowSize().y * 0.6f), 10);
        RunSeconds(1.5f);
        ASSERT_TRUE(AimAtTarget(20)) << "the cross-hair never lay on the target";
        Hold(*Hud("play_01_firebtn01"), 0.3f);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WinState"; }, 20)) << CurrentKey();
    }

    /// A control that a menu lesson laid on its overlay, by name, while it is shown.
    GameObject* LessonControl(const std::string& name) {
        GameObject* overlay = SceneRuntime::Get().Find("RoduzaTutorialManager");
        if (!overlay) return nullptr;
        for (WidgetClick* click : overlay->GetComponentsInChildren<WidgetClick>()) {
            GameObject* go = click->GetGameObject();
            if (go->GetName() == name && go->IsActiveInHierarchy()) return go;
        }
        return nullptr;
    }

    /// Taps a lesson's control once it is shown.
    void TapLesson(const std::string& name) {
        ASSERT_TRUE(RunUntil([&] { return LessonControl(name) != nullptr; }, 5)) << "no lesson shows " << name;
        // A moment to see it: the interface takes one tap in a tenth of a second.
        RunSeconds(0.3f);
        Picture("lesson-" + name);
        Tap(*LessonControl(name));
    }

    /// A control of a screen found by its name anywhere below the holder.
    GameObject& Control(const std::string& screen, const std::string& holder, const std::string& name) {
        auto state = Screen(screen);
        auto part = state ? state->GetCompHolder(holder) : nullptr;
        GameObject* found = part && part->go ? FindByName(*part->go, name) : nullptr;
        if (!found) throw std::runtime_error(screen + " has no " + name);
        return *found;
    }

    int Count(const std::string& item) { return GameData::Instance().GetItemInfo(item)->count; }

    /// The cash that the win screen pays for a first win: the mission's reward and a fifth more a head shot.
    static int FirstWinPay(int reward) {
        const int headShots = GameContext::Instance().og_headshot_count();
        return reward + int(float(reward * headShots) * 0.2f);
    }

    /// Waits for the win screen's buttons and taps "next".
    void NextFromWin() {
        ASSERT_TRUE(RunUntil(
            [&] {
                GameObject* next = Find("WinState", "win_01panel", "win_01_panelnext/win_01_next01");
                // A dialog over the win screen takes every tap until it has gone.
                auto reward = Screen("RewardState");
                auto dialog = reward ? reward->GetCompHolder("reward_01panel") : nullptr;
                return CurrentKey() == "WinState" && next && next->IsActiveInHierarchy() &&
                       !WidgetManager::Instance().IsLocked() &&
                       !(dialog && dialog->go && dialog->go->IsActiveInHierarchy());
            },
            10))
            << CurrentKey();
        Tap(*Find("WinState", "win_01panel", "win_01_panelnext/win_01_next01"));
    }
};

TEST_F(MissionPlay, ANewPlayerZoomsAimsAndShootsTheFirstTargetAndIsPaidOnTheWinScreen) {
    ReachMission();
    Picture("hud");
    ExpectHudControlsApart();
    EXPECT_EQ(LabelTextOf("play_01_target01").find("([ff0000]0/1[-])") != std::string::npos, true)
        << LabelTextOf("play_01_target01");

    // Pull the zoom slider up, then drag the view until the cross-hair lies on the target.
    GameObject* thumb = Hud("playing_zoom/playing_zoomthumb");
    const Vec2 from = ScreenPointOf(*thumb);
    Drag(from, from + Vec2(0, WindowSize().y * 0.6f), 10);
    RunSeconds(1.5f);
    EXPECT_EQ(InputPlayerController::Current()->CurrentState(), PlayerState::Aim);
    EXPECT_TRUE(Hud("playing_scope")->IsActiveInHierarchy()) << "the scope is up";
    ASSERT_TRUE(AimAtTarget(20)) << "the cross-hair never lay on the target";
    Picture("scope");

    // Fire, and watch the bullet camera carry the shot.
    InputPlayerController* player = InputPlayerController::Current();
    const Vec3 eye = player->realCamera->GetTransform()->GetPosition();
    const float range = glm::length(TargetChest() - eye);
    Hold(*Hud("play_01_firebtn01"), 0.3f);
    float farthest = 0;
    bool slowed = false;
    int pictured = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (InputPlayerController* live = InputPlayerController::Current(); live && live->realCamera) {
                farthest = std::max(farthest, glm::length(live->realCamera->GetTransform()->GetPosition() - eye));
            }
            // The flight from its start and half way, and the strike.
            if (pictured < 2 && farthest > range * (pictured == 0 ? 0.05f : 0.5f)) {
                Picture(pictured++ == 0 ? "bullet_camera_start" : "bullet_camera_mid");
            }
            if (pictured == 2 && GameContext::Instance().og_kill_count() > 0) {
                Picture("bullet_camera_hit");
                ++pictured;
            }
            slowed = slowed || Time::TimeScale() < 0.5f;
            return CurrentKey() == "WinState";
        },
        20))
        << CurrentKey();
    EXPECT_GT(farthest, 5) << "the bullet camera rides out with the bullet";
    EXPECT_TRUE(slowed) << "the shot lands in slow motion";

    // The win screen pays the mission: 3000 to start with, 50 for the mission and a fifth more for a head shot.
    const int headShots = GameContext::Instance().og_headshot_count();
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count, headShots > 0 ? 3060 : 3050);
    RunSeconds(3.5f);
    Picture("win");
    EXPECT_EQ(LabelTextOf("win_01_panelwin01/win_01_panelnub05/win_01_nub201", "WinState", "win_01panel"),
              headShots > 0 ? "60" : "50");
    GameObject* quit = Find("WinState", "win_01panel", "win_01_panelquit/win_01_quit01");
    ASSERT_TRUE(quit && quit->IsActiveInHierarchy());
    Tap(*quit);
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
    EXPECT_EQ(SceneRuntime::Get().GetActiveScene().GetName(), "Main");
    EXPECT_EQ(WithoutMissingScreens(Errors()), std::vector<std::string>{});

    ExpectStoredAfterRestart(headShots > 0 ? "3060" : "3050");
}

TEST_F(MissionPlay, ASpaceTapBetweenTwoFramesStillFiresTheRifle) {
    ReachMission();
    GameObject* thumb = Hud("playing_zoom/playing_zoomthumb");
    const Vec2 from = ScreenPointOf(*thumb);
    Drag(from, from + Vec2(0, WindowSize().y * 0.6f), 10);
    RunSeconds(1.5f);
    InputPlayerController* player = InputPlayerController::Current();
    ASSERT_EQ(player->CurrentState(), PlayerState::Aim);
    // Off the people: a shot at the street harms no one and the mission goes on.
    const auto onSomeone = [&] {
        const ShotInfoPtr shot = player->QueryShotInfo();
        for (GameObject* up = shot && shot->target ? shot->target->GetGameObject() : nullptr; up;
             up = up->GetParent()) {
            if (up->GetComponent<AbsManController>()) return true;
        }
        return false;
    };
    const Vec2 start = WindowSize() * Vec2(0.35f, 0.3f);
    for (int i = 0; i < 8 && onSomeone(); ++i) {
        Drag(start, start + Vec2(120, 0), 1);
        RunSeconds(0.2f);
    }
    ASSERT_FALSE(onSomeone()) << "the cross-hair is off the people";
    // At a low frame rate a quick tap of the key goes down and up before the next frame takes either.
    for (int shot = 0; shot < 2; ++shot) {
        const int before = player->gun->current_cart;
        Input::Post(KeyEvent{Key::Space, true});
        Input::Post(KeyEvent{Key::Space, false});
        ASSERT_TRUE(RunUntil([&] { return player->gun->current_cart < before; }, 2)) << "tap " << shot + 1 << " fires";
        ASSERT_TRUE(RunUntil([&] { return player->CurrentState() == PlayerState::Aim; }, 3));
        RunSeconds(0.5f);
    }
}

TEST_F(MissionPlay, PauseStopsTheMissionAndALostOneSaysWhyAndRetriesFromTheMissionScreen) {
    ReachMission({1024, 768});
    Picture("hud");
    ExpectHudControlsApart();
    engine::AudioSource* city = SoundManager::Instance().GetAudioSource("city");
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(city->IsPlaying()) << "the city hums under the mission";
    // The pause button stops the mission, and its hum, and shows its briefing; the back key resumes it.
    Tap(*Hud("play_01_pause01"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PauseState"; }, 3)) << CurrentKey();
    RunSeconds(0.5f);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(city->IsPaused());
    EXPECT_EQ(LabelTextOf("pause_detail/pause_panelpause/pause_mission_title", "PauseState", "pausepanel"),
              "FIRST SIGHT");
    EXPECT_FALSE(Hud("playing_rotateview")->IsActiveInHierarchy()) << "the HUD gives way to the pause screen";
    Picture("pause");
    Input::Post(KeyEvent{Key::Escape, true});
    game->RunFrame();
    Input::Post(KeyEvent{Key::Escape, false});
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PlayingState" && !WidgetManager::Instance().IsLocked(); }, 3));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(Hud("playing_rotateview")->IsActiveInHierarchy());
    EXPECT_TRUE(city->IsPlaying() && !city->IsPaused()) << "the hum goes on where it was held";

    // The scope up, for the picture of the narrower screen.
    GameObject* thumb = Hud("playing_zoom/playing_zoomthumb");
    const Vec2 from = ScreenPointOf(*thumb);
    Drag(from, from + Vec2(0, WindowSize().y * 0.3f), 10);
    RunSeconds(1);
    Picture("scope");

    GameContext::Instance().og_time_used(300);  // The mission's clock runs out.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "LoseState"; }, 10)) << CurrentKey();
    const auto mission = GameData::Instance().GetMissionInfo("MissionInfo_01");
    EXPECT_EQ(LabelTextOf("lose_01_wininfo", "LoseState", "lose_01panel"), mission->description_fail);
    GameObject* retry = Find("LoseState", "lose_01panel", "lose_01_restart01");
    Tap(*retry);
    EXPECT_EQ(CurrentKey(), "LoseState") << "a tap in the first second is dropped";
    RunSeconds(1.2f);
    EXPECT_EQ(Time::TimeScale(), 0);
    Picture("lose");
    Tap(*retry);
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MissionState"; }, 20)) << CurrentKey();
    EXPECT_EQ(SceneRuntime::Get().GetActiveScene().GetName(), "Main");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(mission->is_done);
    EXPECT_EQ(WithoutMissingScreens(Errors()), std::vector<std::string>{});
}

TEST_F(MissionPlay, ANewPlayerIsLedThroughTheFirstMissionOneControlAtATime) {
    ReachMission({1280, 720}, true);
    // The overlay lays working copies of the HUD's controls over a dimmed screen. First the zoom: pull the
    // copy's thumb up.
    ASSERT_TRUE(Lesson("playing_zoom")) << "the lesson starts with the zoom";
    EXPECT_FALSE(Hud("playing_zoom")->IsActiveSelf()) << "the HUD's own zoom gives way to the copy";
    Picture("lesson_zoom");
    const Vec2 from = ScreenPointOf(*Lesson("playing_zoom/playing_zoomthumb"));
    Drag(from, from + Vec2(0, WindowSize().y * 0.6f), 10);
    RunSeconds(0.5f);
    EXPECT_EQ(InputPlayerController::Current()->CurrentState(), PlayerState::Aim);
    ASSERT_TRUE(RunUntil([&] { return Lesson("playing_rotateview") != nullptr; }, 3)) << "then the aim";
    EXPECT_TRUE(Hud("playing_zoom")->IsActiveSelf()) << "with the zoom control back";
    Picture("lesson_aim");

    // Drags on the copy turn the view; the game freezes as soon as the cross-hair lies on the target.
    ASSERT_TRUE(AimAtTarget(16)) << "the cross-hair never lay on the target";
    ASSERT_TRUE(RunUntil([&] { return Lesson("play_01_firebtn01") != nullptr; }, 1)) << "then the fire button";
    EXPECT_EQ(Time::TimeScale(), 0) << "the target waits for the shot";
    Picture("lesson_fire");

    Tap(*Lesson("play_01_firebtn01"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T_1"), 1) << "the lesson is done";
    EXPECT_FALSE(Lesson("play_01_firebtn01")) << "and the overlay gone";
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WinState"; }, 20)) << CurrentKey();
    const int headShots = GameContext::Instance().og_headshot_count();
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count, headShots > 0 ? 3060 : 3050);
    RunSeconds(3.5f);
    GameObject* quit = Find("WinState", "win_01panel", "win_01_panelquit/win_01_quit01");
    ASSERT_TRUE(quit && quit->IsActiveInHierarchy());
    Tap(*quit);
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
    EXPECT_EQ(WithoutMissingScreens(Errors()), std::vector<std::string>{});
    ExpectStoredAfterRestart(headShots > 0 ? "3060" : "3050");
}

TEST_F(MissionPlay, EachPowerUpMissionOpensOnItsLessonWhoseCopiedButtonUsesThePowerUp) {
    ReachMain();
    GameData& data = GameData::Instance();
    struct Case {
        const char* mission;
        const char* lesson;
        const char* item;
        const char* text;
    };
    const Case cases[] = {
        {"MissionInfo_08", "SkillEagleEye", "item06", "Try Thermal to find the target behind any obstacles."},
        {"MissionInfo_12", "SkillExplodeBullet", "item04", "Explosive Bullet will explode when hit the target."},
        {"MissionInfo_13", "SkillUnlimitCart", "item05", "Use Infinite Mag to burst without reloading."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        data.UpdateItemInfo(c.item, 2 - Count(c.item), false);
        auto param = std::make_shared<PlayingSceneParam>();
        param->missionInfo = data.GetMissionInfo(c.mission);
        ASSERT_TRUE(param->missionInfo);
        PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
        ASSERT_TRUE(RunUntil(
            [&] {
                GameManager* mission = GameManager::TryInstance();
                return mission && mission->playingSceneParam == param && LessonControl("play_01_skilbtn01");
            },
            60))
            << "the mission opens on its lesson";
        // Long enough for a wanted photo to come up under the overlay.
        RunSeconds(2.5f);
        Picture(std::string("lesson_") + c.lesson);
        GameObject* label = SceneRuntime::Get().Find("RoduzaTutorialManager")->FindChild("panel/text/label");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetComponent<Label>()->text, c.text);
        EXPECT_TRUE(WidgetManager::Instance().lockBack) << "the back key waits for the lesson";
        GameObject* count = LessonControl("play_01_skilbtn01")->GetParent()->FindChild("play_01_nub101");
        ASSERT_TRUE(count);
        EXPECT_EQ(count->GetComponent<Label>()->text, "2") << "the copy shows what he holds";
        Tap(*LessonControl("play_01_skilbtn01"));
        RunSeconds(0.5f);
        EXPECT_FALSE(LessonControl("play_01_skilbtn01")) << "the lesson has ended";
        EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string("T_") + c.lesson), 1);
        EXPECT_EQ(Count(c.item), 1) << "the press spent one";
        EXPECT_FALSE(WidgetManager::Instance().lockBack) << "the back key works again";
        // The mission goes on: a wanted photo that came up meanwhile is put away by a tap on the view.
        if (GameManager::Instance().wanted) {
            ASSERT_TRUE(RunUntil([&] { return !WidgetManager::Instance().IsLocked(); }, 5));
            Tap(*Hud("playing_rotateview"));
        }
        EXPECT_TRUE(RunUntil([&] { return Time::TimeScale() == 1 && !WidgetManager::Instance().IsLocked(); }, 5))
            << "the mission runs on, time scale " << Time::TimeScale();
    }
    EXPECT_EQ(WithoutMissingScreens(Errors()), std::vector<std::string>{});
}

TEST_F(MissionPlay, FromHisFirstWinANewPlayerWinsTwoMoreMissionsThenIsLedToBuyAndUpgradeHisFirstRifle) {
    menuLessons = true;
    ReachMain({1280, 720}, true);
    GameData& data = GameData::Instance();
    int cash = Count(GameData::ID_BUCKS);
    const int energy = Count(GameData::ID_ENERGY);
    EXPECT_EQ(cash, 3000);

    // The first mission, by its lesson: the play button, then the zoom, the aim and the shot.
    TapLesson("main_playbutton");
    WaitForMission();
    ASSERT_TRUE(RunUntil([&] { return Lesson("playing_zoom") != nullptr; }, 3));
    const Vec2 thumb = ScreenPointOf(*Lesson("playing_zoom/playing_zoomthumb"));
    Drag(thumb, thumb + Vec2(0, WindowSize().y * 0.6f), 10);
    ASSERT_TRUE(RunUntil([&] { return Lesson("playing_rotateview") != nullptr; }, 3));
    ASSERT_TRUE(AimAtTarget(16)) << "the cross-hair never lay on the first target";
    ASSERT_TRUE(RunUntil([&] { return Lesson("play_01_firebtn01") != nullptr; }, 1));
    Tap(*Lesson("play_01_firebtn01"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WinState"; }, 20)) << CurrentKey();
    cash += FirstWinPay(50);
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash);

    // "Next" goes straight on to the second mission, which the first win unlocked.
    NextFromWin();
    WaitForMission();
    EXPECT_EQ(GameContext::Instance().og_headshot_count(), 0) << "a new mission counts its own head shots";
    EXPECT_THAT(LabelTextOf("play_01_target01"), testing::HasSubstr("dealer on his phone"));
    EXPECT_FALSE(data.GetMissionInfo("MissionInfo_02")->is_locked);
    ShootTheTarget();
    cash += FirstWinPay(60);
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash);

    // Its experience reaches the second level, whose two gold come in a dialog over the win screen.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "RewardState"; }, 5)) << CurrentKey();
    RunSeconds(0.5f);
    EXPECT_EQ(LabelText("RewardState", "reward_01panel", "reward_01_panel01/reward_01_title"), "LEVEL UP TO 2!");
    EXPECT_EQ(LabelText("RewardState", "reward_01panel", "reward_01_panel01/reward_reward01count"), "x2");
    Sprite* icon = Find("RewardState", "reward_01panel", "reward_01_panel01/reward_reward01")->GetComponent<Sprite>();
    EXPECT_EQ(icon->spriteName, "im_gold");
    EXPECT_TRUE(icon->GetAtlasSprite()) << "the gold is drawn";
    EXPECT_EQ(Count(GameData::ID_GOLDS), 2);
    Picture("progress-level-up");
    Tap(*Find("RewardState", "reward_01panel", "reward_01_panel01/reward_01_okbtn"));

    NextFromWin();
    WaitForMission();
    EXPECT_THAT(LabelTextOf("play_01_target01"), testing::HasSubstr("masked robber"));
    ShootTheTarget();
    cash += FirstWinPay(70);
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash);
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "RewardState"; }, 5)) << "the third level";
    EXPECT_EQ(Count(GameData::ID_GOLDS), 4);
    RunSeconds(0.5f);
    Tap(*Find("RewardState", "reward_01panel", "reward_01_panel01/reward_01_okbtn"));

    // After the third training mission "next" leads to the menus, where a tip says the first rifle is in reach
    // and the lesson leads from its button to the shop.
    NextFromWin();
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "GuideState"; }, 30)) << CurrentKey();
    EXPECT_EQ(SceneRuntime::Get().GetActiveScene().GetName(), "Main");
    EXPECT_EQ(LabelText("GuideState", "guide_01panel", "guide_01_panel01/guide_01_title01"), "TRAINING COMPLETE");
    Picture("progress-guide");
    TapLesson("guide_01_action01");
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponSelectState"; }, 5)) << CurrentKey();
    const auto rifle = data.GetWeaponInfo("WeaponInfo_01");
    ASSERT_FALSE(data.IsOwned(*rifle));
    TapLesson("weaponshop_01_goldbtn101");
    RunSeconds(0.5f);
    EXPECT_TRUE(data.IsOwned(*rifle));
    cash -= 3000;
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash);
    EXPECT_EQ(data.GetEquipedWeaponInfo(1)->ID, "WeaponInfo_01");
    Picture("progress-bought");
    TapLesson("main_backbutton");
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }, 5)) << CurrentKey();
    RunSeconds(1.5f);

    // The first upgrade, by the weapon screens: the class, the rifle, its upgrade screen, whose lessons point
    // at the body and then at the upgrade button.
    Tap(Control("MainState", "mainpanel", "main_weaponbutton"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponTypeState"; }, 5)) << CurrentKey();
    RunSeconds(1.5f);
    Tap(Control("WeaponTypeState", "weapon_01panel", "weapon_01_btn14"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponSelectState"; }, 5)) << CurrentKey();
    RunSeconds(1.5f);
    Tap(Control("WeaponSelectState", "weaponshop_01panel", "weaponshop_01_goldbtn102"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "WeaponUpgradeState"; }, 5)) << CurrentKey();
    TapLesson("upgrade_01_bg_body");
    const auto body = data.GetWeaponUpgrade("WeaponInfo_01", "body", 1);
    TapLesson("upgrade_01_goldbtn101");
    RunSeconds(0.3f);
    cash -= body->price;
    EXPECT_EQ(Count(GameData::ID_BUCKS), cash);
    EXPECT_TRUE(rifle->IsUpgrading("body"));
    Picture("progress-upgrading");
    ASSERT_TRUE(RunUntil([&] { return rifle->GetPartLevel("body") == 1; }, 10)) << "the install time runs out";
    RunSeconds(0.5f);
    EXPECT_EQ(LabelText("WeaponUpgradeState", "upgrade_01panel",
                        "upgrade_01_panel01/upgrade_01_panelstyle02/upgrade_01_nub_body"),
              "2/6");
    EXPECT_EQ(Count(GameData::ID_ENERGY), energy) << "missions started by the lessons and by next cost no energy";
    EXPECT_EQ(WithoutMissingScreens(Errors()), std::vector<std::string>{});

    // All of it is stored.
    game.reset();
    FenraSqliteDatabase db;
    db.Open((dir.Path() / "game.db").string());
    struct Stored {
        const char* query;
        std::string value;
    };
    for (const Stored& row : {
             Stored{"SELECT count FROM ItemInfo WHERE ID = 'item01'", std::to_string(cash)},
             Stored{"SELECT count FROM ItemInfo WHERE ID = 'item02'", "4"},
             Stored{"SELECT count FROM ItemInfo WHERE ID = 'WeaponInfo_01'", "1"},
             Stored{"SELECT partBodyLevel FROM WeaponInfo WHERE ID = 'WeaponInfo_01'", "1"},
             Stored{"SELECT is_done FROM MissionInfo WHERE ID = 'MissionInfo_02'", "True"},
             Stored{"SELECT is_done FROM MissionInfo WHERE ID = 'MissionInfo_add01'", "True"},
             Stored{"SELECT is_locked FROM MissionInfo WHERE ID = 'MissionInfo_add02'", "False"},
             Stored{"SELECT is_done FROM MissionInfo WHERE ID = 'MissionInfo_add02'", "False"},
         }) {
        const auto result = db.ExecuteQuery(row.query);
        ASSERT_EQ(result.Rows.size(), 1u) << row.query;
        EXPECT_EQ(Text(result.Rows[0][0]), row.value) << row.query;
    }
}

}  // namespace
