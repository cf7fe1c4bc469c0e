#include <gmock/gmock.h>

#include <filesystem>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteDatabase.h"
#include "data/records/SpawnInfo.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "missions/SpawnManager.h"
#include "screens/MenuFixture.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"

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

    /// Where the target's chest is, in the pixels that pointer input uses.
    Vec2 TargetOnScreen() {
        InputPlayerController* player = InputPlayerController::Current();
        GameObject* person = Target()->GetGameObject();
        GameObject* chest = FindByName(*person, "Bip001 Spine1");
        const Vec3 at =
            chest ? chest->GetTransform()->GetPosition() : person->GetTransform()->GetPosition() + Vec3(0, 1.3f, 0);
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
};

TEST_F(MissionPlay, ANewPlayerZoomsAimsAndShootsTheFirstTargetAndIsPaidOnTheWinScreen) {
    ReachMission();
    Picture("hud");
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
    Hold(*Hud("play_01_firebtn01"), 0.3f);
    float farthest = 0;
    bool slowed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (InputPlayerController* live = InputPlayerController::Current(); live && live->realCamera) {
                farthest = std::max(farthest, glm::length(live->realCamera->GetTransform()->GetPosition() - eye));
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

TEST_F(MissionPlay, PauseStopsTheMissionAndALostOneSaysWhyAndRetriesFromTheMissionScreen) {
    ReachMission({1024, 768});
    Picture("hud");
    // The pause button stops the mission and shows its briefing; the back key resumes it.
    Tap(*Hud("play_01_pause01"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PauseState"; }, 3)) << CurrentKey();
    RunSeconds(0.5f);
    EXPECT_EQ(Time::TimeScale(), 0);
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

}  // namespace
