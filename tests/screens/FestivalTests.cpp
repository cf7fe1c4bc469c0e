/*
 * Drives the festival screen in the running game and checks its limit table, its event panels and
 * the weapon it grants. The fixture's tests go through Open, which starts the game, sets the
 * festival clock and opens FestivalState with one festival row. They then read labels and
 * visibility by path below the event_01panel holder and press buttons with Tap. Event progress
 * lives under the st_soccer_event1_complete key and has to be written before the refresh that
 * should show it. The limit test needs no game.
 */
#include <gmock/gmock.h>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "missions/daily/FestivalManager.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/festival/FestivalState.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

TEST(FestivalLimits, EventMissionsGetHarderWithTheProgressInSinglePrecision) {
    struct Case {
        int x, damage, reload;
    };
    // Damage climbs from 18 to 38 over the first 20 steps of progress, then only to 44 by step 30.
    // The row for 10 gives 29 and 35, the numbers the football test reads on the screen.
    for (const Case c :
         {Case{0, 18, 29}, Case{1, 19, 29}, Case{10, 29, 35}, Case{20, 38, 41}, Case{25, 41, 45}, Case{30, 44, 48}}) {
        EXPECT_EQ(FestivalState::DamageLimit(c.x), c.damage) << c.x;
        EXPECT_EQ(FestivalState::ReloadLimit(c.x), c.reload) << c.x;
    }
}

class FestivalTest : public MenuTest {
protected:
    // Noon on days of the football festival and of Easter 2018, in seconds since 1970.
    static constexpr std::int64_t kFootball = 1528977600;  // 2018-06-14
    static constexpr std::int64_t kEaster = 1522238400;    // 2018-03-28

    // `before` runs inside StartGame, ahead of the first scene, so progress written there is in
    // place when the screens load.
    void Open(std::int64_t clock, const char* festivalId, const std::function<void()>& before = {}) {
        // A returning player: the first lesson, which covers the menu until PLAY is pressed, is done.
        StartGame({1280, 720}, [&] {
            engine::PlayerPrefs::SetInt("T_MainPlay", 1);
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
        RunSeconds(2);
        Screens::AvailableFestival();  // The clock is set once a run, from the device.
        // Must follow AvailableFestival: that call uses up the once-a-run setting, so the clock
        // given here is the one in force when the screen opens.
        FestivalManager::Instance().FromSever(clock);
        std::shared_ptr<FestivalInfo> festival;
        for (const auto& row : GameData::Instance().SelectAll<FestivalInfo>()) {
            if (row->ID == festivalId) festival = row;
        }
        ASSERT_TRUE(festival);
        Screens::Next("FestivalState", {festival});
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "FestivalState"; }, 3));
        RunSeconds(1.5f);
        // The cast makes no check at run time; it rests on the key "FestivalState" belonging to a
        // FestivalState.
        screen = std::static_pointer_cast<FestivalState>(Screen("FestivalState"));
    }
    // A path with no object counts as not shown, just like an object that is inactive or sits
    // below an inactive parent.
    bool Shown(const std::string& path) {
        GameObject* object = Find("FestivalState", "event_01panel", path);
        return object && object->IsActiveInHierarchy();
    }
    // With no label at the path this gives a text that names the path, so a failed comparison
    // tells which one was missing.
    std::string Text(const std::string& path) { return LabelText("FestivalState", "event_01panel", path); }

    // Set at the end of Open, for tests that read the screen's fields or call it directly.
    std::shared_ptr<FestivalState> screen;
};

TEST_F(FestivalTest, TheRunningEventShowsItsMissionProgressAndLimitsAndTheNextOneItsStart) {
    Open(kFootball, "FestivalInfo_02", [] { GameContext::Instance().SetKvPref<int>("st_soccer_event1_complete", 10); });
    EXPECT_EQ(screen->currentEventGroupIndex, 0);
    const std::string running = "event_detail01/";
    EXPECT_THAT(Text(running + "mission_panelmission/mission_title"), testing::HasSubstr("(10/20)"));
    EXPECT_TRUE(Shown(running + "mission_startpanel"));
    EXPECT_FALSE(Shown(running + "mission_getpanel"));
    EXPECT_THAT(Text(running + "mission_panelmission/mission_time"), testing::HasSubstr("Deadline"));
    // Progress 10 fills the first two slots with DamageLimit(10) = 29 and ReloadLimit(10) = 35.
    EXPECT_EQ(Text(running + "mission_panelmission/mission_recommend01count"), "29");
    EXPECT_EQ(Text(running + "mission_panelmission/mission_recommend02count"), "35");
    EXPECT_EQ(Text(running + "mission_panelmission/mission_recommend03count"), "1") << "slot 3 holds the power-up";

    const std::string next = "event_detail02/";
    EXPECT_FALSE(Shown(next + "mission_startpanel"));
    EXPECT_TRUE(Shown(next + "mission_getpanel"));
    EXPECT_THAT(Text(next + "mission_panelmission/mission_time"), testing::HasSubstr("Start Time"));
    EXPECT_FALSE(Shown(next + "mission_panelmission/mission_recommend01"));
    Picture("festival-football");

    // Progress 10 plays the event's second mission, with the limits of that progress.
    const int energy = GameData::Instance().GetItemInfo(GameData::ID_ENERGY)->count;
    Tap(*Find("FestivalState", "event_01panel", running + "mission_startpanel/mission_startbutton"));
    // The first gun falls far short of the event's recommendation: the dialog says so and costs nothing.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "RecommendState"; }, 2)) << CurrentKey();
    // The energy is compared while the dialog is up, so a charge made before the recommendation
    // check would show here.
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_ENERGY)->count, energy);
    RunSeconds(0.5f);
    Tap(*Find("RecommendState", "recommend_01panel", "recommend_01_panel01/recommend_01_close"));
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "FestivalState"; }, 2)) << CurrentKey();
    // Past the check, as a gun that meets it goes on, the mission starts with the limits of that progress.
    ASSERT_TRUE(screen->lastMissionInfo);
    screen->MissionStart(screen->lastMissionInfo, false);
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "LoadingState"; }, 2)) << CurrentKey();
    // The mission carries the key its progress is kept under, the same one seeded with 10 above.
    EXPECT_EQ(GameContext::sEventKey, "st_soccer_event1_complete");
    auto param = PellamVantor::Instance().SceneGetSceneParam<PlayingSceneParam>("Playing");
    ASSERT_TRUE(param && param->missionInfo);
    EXPECT_EQ(param->missionInfo->ID, "MissionInfo_Soccer_02");
    EXPECT_EQ(param->missionInfo->reload_lmt, 35);
    // The limit of 35 sits on the mission object handed to the scene, while the table's row keeps
    // 0. Writing it to the row would carry it over to later reads of that mission.
    EXPECT_EQ(GameData::Instance().GetMissionInfo("MissionInfo_Soccer_02")->reload_lmt, 0) << "the row stays";
    // The start was asked for twice, by the button and by the direct call, yet the cost is taken
    // once.
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_ENERGY)->count, energy - param->missionInfo->energy_cost);
}

TEST_F(FestivalTest, TheSecondTabShowsTheFinalsAndAFinishedEventGrantsItsWeaponOnce) {
    Open(kFootball, "FestivalInfo_02");
    Tap(*Find("FestivalState", "event_01panel", "event_tab02_button"));
    RunSeconds(0.5f);
    // The group index counts from 0, so the second tab is 1.
    EXPECT_EQ(screen->currentEventGroupIndex, 1);
    ASSERT_EQ(screen->eventInfos.size(), 2u);
    EXPECT_EQ(screen->eventInfos[0]->ID, "EventInfo_05");
    Picture("festival-football-finals");

    GameData& data = GameData::Instance();
    const auto weapon = data.GetWeaponInfo("WeaponInfo_26");
    ASSERT_TRUE(weapon && !data.IsOwned(*weapon));
    // Written while the second tab is open, so the first event is seen as done (20 of 20) only
    // when the tap below goes back to its tab.
    GameContext::Instance().SetKvPref<int>("st_soccer_event1_complete", 20);
    Tap(*Find("FestivalState", "event_01panel", "event_tab01_button"));
    EXPECT_TRUE(data.IsOwned(*weapon)) << "granted in the refresh that sees the event done";
    // The grant locks the interface; the lock still holds after the few frames of the tap and is
    // gone a second later.
    EXPECT_TRUE(WidgetManager::Instance().IsLocked());
    EXPECT_TRUE(Shown("event_detail01/mission_completepanel"));
    RunSeconds(1);
    EXPECT_FALSE(WidgetManager::Instance().IsLocked());
    // The grant also equips the weapon, in the slot of its own type.
    EXPECT_EQ(data.GetEquipedWeaponInfo(weapon->type)->ID, weapon->ID);
    const int held = data.GetItemInfo(weapon->ID)->count;
    // Another refresh with the event still done must leave the count as it was.
    screen->Reset({});
    EXPECT_EQ(data.GetItemInfo(weapon->ID)->count, held) << "granted once";
}

TEST_F(FestivalTest, AFestivalOfOneTabOffersNoTabsAndAnEventNotStartedShowsItsDate) {
    Open(kEaster, "FestivalInfo_01");
    EXPECT_FALSE(Shown("event_tab01_button"));
    EXPECT_FALSE(Shown("event_tab02_button"));
    // On this date the first event runs and shows its start panel, while the second has yet to
    // begin and shows the other one.
    EXPECT_TRUE(Shown("event_detail01/mission_startpanel"));
    EXPECT_TRUE(Shown("event_detail02/mission_getpanel"));
    EXPECT_FALSE(Shown("event_detail02/mission_panelmission/mission_expired"));
    EXPECT_TRUE(Shown("event_package01"));
    EXPECT_EQ(Text("event_package01/shop_nub03"), "$19.99");
    // Looks at the sprite's own enabled flag, since Shown only tells whether the object is active.
    EXPECT_FALSE(
        Find("FestivalState", "event_01panel", "event_package01/shop_gold")->GetComponent<Sprite>()->IsEnabled());
    Picture("festival-easter");
}
