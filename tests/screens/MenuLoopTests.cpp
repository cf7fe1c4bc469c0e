/*
 * Drives the game's menus from a fresh start, by tapping controls and running frames, and checks
 * what the player sees against the game's own data. Tests get their main screen from ReachMain, or
 * call StartGame directly where the loading screen itself is under test. Progress that a test
 * needs beforehand (missions done, hints already shown) is written by a callback handed down to
 * StartGame, while changes made later go straight to the GameData singleton. After a tap, a test
 * reads the current screen's key, the label texts or the parameters left for the "Playing" scene.
 * MenuShape reuses the same path to measure the main screen's layout at two window sizes.
 */
#include <gmock/gmock.h>

#include <map>

#include "data/GameData.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "screens/MenuFixture.h"
#include "screens/bases/AbsRoduzaPanelState.h"
#include "screens/bases/Screens.h"
#include "screens/mission/MissionState.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"
#include "ui/styles/WidgetRes.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// The first load of the menus builds its screens ahead without a complaint.
const std::vector<std::string> kNotYetBuilt = {};

}  // namespace

class MenuLoop : public MenuTest {
protected:
    /// Starts a new player's game and waits until the main screen is in and the loading screen has gone.
    void ReachMain(Vec2 size = {1280, 720}, const std::function<void()>& before = {}) {
        // The callback is passed on untouched; the tests use it for PlayerPrefs and GameData
        // entries that the menus should find when they come up.
        StartGame(size, before);
        // A fatal assertion leaves only the function it stands in, so this helper must return
        // void, and the calling test goes on with its own next line after a failure here.
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << "current: " << CurrentKey();
        // The key can read "MainState" while the loading panel is still active, so the key alone
        // does not end the wait. A null result counts as not ready yet and keeps the frames
        // running.
        ASSERT_TRUE(RunUntil([&] {
            GameObject* loading = Find("LoadingState", "loadingpanel", "loading_bar");
            return loading && !loading->IsActiveInHierarchy();
        }));
        RunSeconds(1);
    }
};

// Starts the game itself instead of through ReachMain, which would run past the loading screen
// that the first checks look at.
TEST_F(MenuLoop, ANewPlayerPassesLoadingAndReachesTheMainScreenWithHisMoney) {
    StartGame();
    // A single frame, so that the check below sees the very first screen of the run.
    game->RunFrame();
    EXPECT_EQ(CurrentKey(), "LoadingState") << "the first screen of the run";
    EXPECT_TRUE(Find("LoadingState", "loadingpanel", "loading_loadingring_01")->IsActiveInHierarchy());
    game->RunFrame();
    Picture("loading");
    ASSERT_TRUE(RunUntil([&] { return SceneRuntime::Get().GetActiveScene().GetName() == "Main"; }));
    // The failure text carries the logged errors, the warnings, the screen's key and the scene's
    // name, since a start that hangs shows itself only as a wait that ran out.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }))
        << testing::PrintToString(Errors()) << testing::PrintToString(Warnings()) << CurrentKey() << " "
        << SceneRuntime::Get().GetActiveScene().GetName();
    ASSERT_TRUE(RunUntil([&] { return !Find("LoadingState", "loadingpanel", "loading_bar")->IsActiveInHierarchy(); }));
    RunSeconds(1);

    // The expected list is empty, so a single logged error on the way to the main screen fails the
    // test.
    EXPECT_EQ(Errors(), kNotYetBuilt);
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_panelmoney01/main_cash_num"), "3.00K");
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_panelgold01/main_gold_num"), "0");
    // The number before the slash may be larger than the one after it: a new player holds 17
    // against 12, and the count is not cut down to 12.
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_energy/main_energy"), "17/12");
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_level/main_levelpanel/main_levellabel"), "LV.1");
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_vip_level"), "0");
    auto* settings = Find("MainState", "main_topbar", "main_backpanel/main_backbutton")->GetComponent<Sprite>();
    EXPECT_EQ(settings->spriteName, "bn_setting") << "the main screen's corner button opens the settings";

    // The weapon shown is the one equipped for a type picked at random, with its stats filled in. A new player
    // has not bought every type yet: the one shown for a type he lacks is its first, not one he owns.
    ASSERT_TRUE(WeaponDetailHolder::sWeaponInfo);
    // The look-up uses the shown weapon's own type, so the check holds whichever type was drawn.
    // It compares pointers: the detail part must show the very record that GameData holds, not an
    // equal copy.
    EXPECT_EQ(GameData::Instance().GetEquipedWeaponInfo(WeaponDetailHolder::sWeaponInfo->type),
              WeaponDetailHolder::sWeaponInfo);
    EXPECT_NE(LabelText("MainState", "main_weapon_detail", "main_name"), "");
    EXPECT_EQ(LabelText("MainState", "main_weapon_detail", "main_detail1/main_title1"),
              std::to_string(WeaponDetailHolder::sWeaponInfo->GetDamageCurrent()));
    Picture("main");
}

// Walks the cash through both sides of the thousand and reads the label right after each change,
// without running a frame in between.
TEST_F(MenuLoop, EveryBarOfTheMenusFollowsTheMoneyInShortCounts) {
    ReachMain();
    struct Case {
        int cash;
        const char* shown;
    };
    // 999 is still written out, 1000 is the first count shortened, and 12345 is 12.345 thousands,
    // which shows as 12.35K with two decimals.
    for (const Case c : {Case{999, "999"}, Case{1000, "1.00K"}, Case{12345, "12.35K"}}) {
        GameData& data = GameData::Instance();
        // UpdateItemInfo takes a difference and not a new total, so the amount held is subtracted
        // first. From the opening 3000 the first case passes 999 - 3000 = -2001, the second 1 and
        // the third 11345.
        data.UpdateItemInfo(GameData::ID_BUCKS, c.cash - data.GetItemInfo(GameData::ID_BUCKS)->count, false);
        EXPECT_EQ(LabelText("MainState", "main_topbar", "main_panelmoney01/main_cash_num"), c.shown) << c.cash;
    }
    // Also a difference: a new player has no gold, so adding 40 gives 40.
    GameData::Instance().UpdateItemInfo(GameData::ID_GOLDS, 40, true);
    EXPECT_EQ(LabelText("MainState", "main_topbar", "main_panelgold01/main_gold_num"), "40");
}

TEST_F(MenuLoop, ThePlayButtonStartsTheFirstMissionNotDoneAmongTheFirstThree) {
    ReachMain({1280, 720}, [] {
        PlayerPrefs::SetInt("T_MainPlay", 1);  // A returning player has been shown the way.
        auto& missions = GameData::Instance().GetMissionInfos();
        // With entry 0 done, the first mission still open is entry 1, which is the one compared at
        // the end of the test.
        missions[0]->is_done = true;
        GameData::Instance().Update(missions[0]);
    });
    GameObject* play = Find("MainState", "mainpanel", "main_playbutton");
    ASSERT_TRUE(play && play->IsActiveInHierarchy());
    Tap(*play);
    // No wait stands here: the loading screen must be current as soon as the tap has been handled.
    EXPECT_EQ(CurrentKey(), "LoadingState");
    // The chosen mission travels as the parameter of the "Playing" scene, so it can be read here
    // while the loading screen is up, without playing the mission.
    auto param = PellamVantor::Instance().SceneGetSceneParam<PlayingSceneParam>("Playing");
    ASSERT_TRUE(param && param->missionInfo);
    EXPECT_EQ(param->missionInfo->ID, GameData::Instance().GetMissionInfos()[1]->ID);
}

TEST_F(MenuLoop, WithTheFirstThreeDoneThePlayerPicksTheNextMissionAndPaysItsEnergy) {
    ReachMain({1280, 720}, [] {
        PlayerPrefs::SetInt("T_MainPlay", 1);        // A returning player has been shown the way,
        PlayerPrefs::SetInt("T_GuideBuyWeapon", 1);  // and to the shop.
        // The training missions are done and the first rifle bought.
        GameData::Instance().UpdateItemInfo(GameData::Instance().GetEquipedWeaponInfo(1)->ID, 1, true);
        auto& missions = GameData::Instance().GetMissionInfos();
        // Marks entries 0 to 2 as done, which takes the play button past its direct start and on
        // to the mission screen.
        for (int i = 0; i < 3; ++i) {
            missions[std::size_t(i)]->is_done = true;
            GameData::Instance().Update(missions[std::size_t(i)]);
        }
    });
    // The end of the training brings its guide tip first.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "GuideState"; }, 3)) << CurrentKey();
    // The interface accepts one tap in a tenth of a second, so the half seconds around this tap
    // keep it apart from its neighbours and give the tip time to come and go.
    RunSeconds(0.5f);
    Tap(*Find("GuideState", "guide_01panel", "guide_01_panel01/guide_01_close"));
    RunSeconds(0.5f);
    Tap(*Find("MainState", "mainpanel", "main_playbutton"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MissionState"; }, 3));
    RunSeconds(1.5f);
    EXPECT_EQ(LabelText("MissionState", "missionpanel", "mission_region"), "REGION 01");
    // The cast is not checked at run time and is right only because the name asked for belongs to
    // this class. The shared pointer also keeps the screen object alive, so its mission can still
    // be compared after the loading screen has taken over.
    auto mission = std::static_pointer_cast<MissionState>(Screen("MissionState"));
    ASSERT_TRUE(mission->missionInfo);
    // The list counts from zero: with 0, 1 and 2 done, index 3 is the next one.
    EXPECT_EQ(mission->missionInfo->ID, GameData::Instance().GetMissionInfos(1, 1)[3]->ID)
        << "the first roduza mission not done";
    EXPECT_EQ(LabelText("MissionState", "missionpanel", "mission_detail/mission_panelmission/mission_title"),
              mission->missionInfo->name);
    Picture("mission");

    // Read before the tap, so the check below measures what was spent and does not depend on how
    // much energy the player began with.
    const int energy = GameData::Instance().GetItemInfo(GameData::ID_ENERGY)->count;
    Tap(*Find("MissionState", "missionpanel", "mission_detail/mission_startpanel/mission_startbutton"));
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_ENERGY)->count, energy - mission->missionInfo->energy_cost);
    EXPECT_EQ(CurrentKey(), "LoadingState");
    auto param = PellamVantor::Instance().SceneGetSceneParam<PlayingSceneParam>("Playing");
    ASSERT_TRUE(param && param->missionInfo);
    EXPECT_EQ(param->missionInfo->ID, mission->missionInfo->ID);
}

TEST_F(MenuLoop, AGuideRowPutsOneRedDotOnTheWeaponButtonUntilItIsPressed) {
    // The weapons guide of the main screen waits for the fifth mission.
    ReachMain({1280, 720}, [] {
        PlayerPrefs::SetInt("T_MainPlay", 1);  // A returning player has been shown the way.
        auto mission = GameData::Instance().GetMissionInfo("MissionInfo_05");
        mission->is_done = true;
        GameData::Instance().Update(mission);
    });
    GameObject* button = Find("MainState", "mainpanel", "main_weaponpanel/main_weaponbutton");
    ASSERT_NE(button, nullptr);
    // The badge is recognised by its object name, that of a copy made from "redpoint". It comes
    // some frames after the main screen, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return button->FindChild("redpoint(Clone)") != nullptr; }, 3));
    GameObject* dot = button->FindChild("redpoint(Clone)");
    EXPECT_TRUE(dot->GetComponent<Sprite>()->IsEnabled());

    auto main = Screen("MainState");
    // Resets the time of the last guide check and then runs another check by hand, with the first
    // badge still on the button.
    std::static_pointer_cast<AbsRoduzaPanelState>(main)->lastGuideTime = 0;
    std::static_pointer_cast<AbsRoduzaPanelState>(main)->CheckGuideInfo();
    RunSeconds(1);
    // FindChild gives back one match and cannot tell one badge from two, so the direct children
    // are counted by name.
    int dots = 0;
    for (int i = 0; i < button->GetTransform()->ChildCount(); ++i) {
        dots += button->GetTransform()->GetChild(i)->gameObject()->GetName() == "redpoint(Clone)" ? 1 : 0;
    }
    EXPECT_EQ(dots, 1) << "a second check adds no second badge";

    Tap(*button);
    // Pressing the button switches the badge's sprite off and leaves the object in place, which is
    // why the pointer found earlier is still used here.
    EXPECT_FALSE(dot->GetComponent<Sprite>()->IsEnabled());
    // Passes when no guide is left for the main screen and also when a different one is next; it
    // fails only if guide "29.0" is still on offer.
    EXPECT_FALSE(GameData::Instance().GetAvailableGuideInfo("MainState") &&
                 GameData::Instance().GetAvailableGuideInfo("MainState")->id == "29.0")
        << "the guide is done once its button was pressed";
}

TEST_F(MenuLoop, ThePaintButtonIsGreyedOutWhileTheWeaponShownHasNoPaints) {
    ReachMain({1280, 720}, [] { PlayerPrefs::SetInt("T_MainPlay", 1); });
    auto* paint = Find("MainState", "mainpanel", "main_paintbtn")->GetComponent<Button>();
    ASSERT_NE(paint, nullptr);
    // The detail part's arrows go round the three types; the roduza rifles have paints, the pistols none.
    std::map<int, bool> enabledFor;
    // The first weapon's type is random, but three steps round three types meet each once from any
    // start. The map sorts by type, so the order of the visits does not matter in the final
    // comparison, and a type missed by the arrow would leave an entry short.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(WeaponDetailHolder::sWeaponInfo);
        // Gives the paint button time to follow the arrow tap of the round before.
        RunSeconds(0.2f);
        // Bound anew in each round, because the tap at the end of the loop changes which weapon is
        // shown.
        const auto& weapon = *WeaponDetailHolder::sWeaponInfo;
        enabledFor[weapon.type] = paint->IsButtonEnabled();
        EXPECT_EQ(paint->IsButtonEnabled(), !GameData::Instance().GetPaintInfos(weapon.ID).empty()) << weapon.ID;
        Tap(*Find("MainState", "main_weapon_detail", "main_rightbg"));
    }
    EXPECT_EQ(enabledFor, (std::map<int, bool>{{1, true}, {2, false}, {3, false}}));
}

TEST_F(MenuLoop, TheEnergyPlusIsGreyedOutWhileTheEnergyIsFullAndOpensTheEnergyDialogOtherwise) {
    ReachMain({1280, 720}, [] { PlayerPrefs::SetInt("T_MainPlay", 1); });
    GameObject* plus = Find("MainState", "main_topbar", "main_energy01");
    ASSERT_TRUE(plus && plus->GetComponent<Button>());
    EXPECT_FALSE(plus->GetComponent<Button>()->IsButtonEnabled()) << "a new player's energy is full";

    GameData& data = GameData::Instance();
    // Brings the energy to exactly 5 by passing the difference; from the opening 17 that is 5 - 17
    // = -12. The button must be enabled right after the call.
    data.UpdateItemInfo(GameData::ID_ENERGY, 5 - data.GetItemInfo(GameData::ID_ENERGY)->count, false);
    EXPECT_TRUE(plus->GetComponent<Button>()->IsButtonEnabled());
    Tap(*plus);
    EXPECT_TRUE(RunUntil([&] { return CurrentKey() == "EnergyState"; }, 2)) << CurrentKey();
}

// Adds a window size as parameter to the MenuLoop fixture. It takes WithParamInterface and not
// TestWithParam because MenuLoop already derives from testing::Test, and a second such base would
// make the fixture ambiguous.
class MenuShape : public MenuLoop, public testing::WithParamInterface<Vec2> {
protected:
    /// The widget's rectangle in the root's space.
    Rect RectOf(const std::string& holder, const std::string& path) {
        GameObject* object = Find("MainState", holder, path);
        Widget* widget = object ? object->GetComponent<Widget>() : nullptr;
        // A missing object or widget gives an empty rectangle, which the width check of the test
        // reports under the part's path instead of crashing.
        return widget ? widget->RootRect() : Rect{};
    }
};

// Edges count as inside, so a part that lies flush with the border of the screen is not cut off.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so parts that merely touch do not overlap: with spans 0 to 10 and 10
// to 20, b.x < a.x + a.width reads 10 < 10 and fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(MenuShape, TheMainScreenFitsTheScreenWithNothingCutOffOrOverlapping) {
    ReachMain(GetParam());
    const std::string name = Picture("main");
    ASSERT_FALSE(name.empty());
    // This rectangle is in the root's space, like those from RectOf, so the two can be compared
    // without conversion at either window size.
    const Rect screen = WidgetManager::Instance().uiCamera->ScreenRect();
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"mainpanel", "main_playbutton"},
        {"mainpanel", "main_weaponpanel/main_weaponbutton"},
        {"mainpanel", "main_shopbutton"},
        {"mainpanel", "main_paintbtn"},
        {"mainpanel", "main_dailybutton"},
        {"mainpanel", "main_moregamespanel/main_moregamesbutton"},
        {"main_weapon_detail", "main_card"},
        {"main_topbar", "main_backpanel/main_backbutton"},
        {"main_topbar", "main_level/main_levelbutton"},
        {"main_topbar", "main_vip_icon"},
        {"main_topbar", "main_panelmoney01"},
        {"main_topbar", "main_panelgold01"},
        {"main_topbar", "main_energy"},
    };
    std::vector<Rect> rects;
    for (const auto& [holder, path] : parts) {
        const Rect rect = RectOf(holder, path);
        EXPECT_GT(rect.width, 0) << path;
        EXPECT_TRUE(Inside(rect, screen)) << path << " is cut off";
        // Added even when the checks above failed, so that rects and parts keep the same indexes
        // and the messages below name the right pair.
        rects.push_back(rect);
    }
    for (std::size_t a = 0; a < rects.size(); ++a) {
        // Starting at a + 1 compares each pair once and no part with itself; the 13 parts make 78
        // pairs.
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            EXPECT_FALSE(Overlap(rects[a], rects[b])) << parts[a].second << " overlaps " << parts[b].second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuShape, testing::Values(Vec2(1280, 720), Vec2(1024, 768)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             // The casts matter: to_string of a float gives "1280.000000", and a
                             // dot is not allowed in a test name. The results are "1280x720" and
                             // "1024x768".
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

TEST_F(MenuLoop, TheThirdRecommendationSlotBelongsToThePowerUpAndAThirdStatNeverShowsThere) {
    ReachMain({1280, 720}, [] { PlayerPrefs::SetInt("T_MainPlay", 1); });
    GameData& data = GameData::Instance();
    // The slot's count and button are siblings whose names extend this one, so their paths are
    // made by appending "count" and "btn".
    const std::string slot3 = "mission_detail/mission_panelmission/mission_recommend03";
    // A part can be hidden in two ways, by an inactive object or by a disabled widget, and either
    // counts as not shown. An object without a widget is judged by its active state alone.
    const auto shown = [&](const std::string& path) {
        GameObject* object = Find("MissionState", "missionpanel", path);
        if (!object || !object->IsActiveInHierarchy()) return false;
        auto* widget = object->GetComponent<Widget>();
        return !widget || widget->IsEnabled();
    };
    struct Case {
        const char* mission;  // Its stats and power-up as the mission table has them.
        bool slot3;
        // The item whose icon the slot must show; read only where slot3 is true.
        const char* icon;
    };
    for (const Case& c : {Case{"MissionInfo_add04", false, ""}, Case{"MissionInfo_add05", true, "item04"}}) {
        SCOPED_TRACE(c.mission);
        const auto mission = data.GetMissionInfo(c.mission);
        ASSERT_TRUE(mission);
        // Opens the mission screen directly with the wanted mission as its argument, since the
        // play button would choose one by the player's progress.
        Screens::Next("MissionState", {mission});
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MissionState"; }, 3));
        RunSeconds(1.5f);
        EXPECT_TRUE(shown("mission_detail/mission_panelmission/mission_recommend01"));
        EXPECT_TRUE(shown("mission_detail/mission_panelmission/mission_recommend02"));
        EXPECT_EQ(shown(slot3), c.slot3);
        EXPECT_EQ(shown(slot3 + "count"), c.slot3);
        EXPECT_EQ(shown(slot3 + "btn"), c.slot3);
        if (c.slot3) {
            auto* icon = Find("MissionState", "missionpanel", slot3)->GetComponent<Sprite>();
            // The expected name comes from the item's own record, so the check follows the data if
            // the icon is changed there.
            EXPECT_EQ(icon->spriteName, WidgetRes::GetSpriteName(data.GetItemInfo(c.icon)->icon));
            EXPECT_EQ(LabelText("MissionState", "missionpanel", slot3 + "count"), "1");
        }
        Picture(std::string("mission-") + c.mission);
        // Back to the main screen before the next round; otherwise the wait for "MissionState"
        // would be met at once by the screen of the mission before.
        Screens::Last();
        RunSeconds(1.5f);
    }
}
