/*
 * Checks a won mission's pay, a counter text and the reward dialog's spacing as plain
 * calculations, then opens the result dialogs over the running menus at two screen shapes and
 * measures them. The calculation tests call static functions and start no game. The others go
 * through ReachMain, push a screen with Screens::Next, let game time run and look objects up by
 * screen, holder and path. Game data, widgets and scene parameters are singletons shared with the
 * running game, so a test touches them only after ReachMain. Rectangles from RectOf go to Inside,
 * which compares them with a frame or the screen.
 */
#include <gmock/gmock.h>

#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/hud/PlayingState.h"
#include "screens/result/RewardState.h"
#include "screens/result/WinState.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

using namespace engine;

namespace {

std::shared_ptr<ItemInfo> Item(const std::string& id, const std::string& icon, int count) {
    auto item = std::make_shared<ItemInfo>();
    item->ID = id;
    item->icon = icon;
    item->count = count;
    return item;
}

// Each part is cut to a whole number before the sum is taken. A replay of a 50 reward with one
// head shot gives 50/3 = 16.67, cut to 16, and 10/3 = 3.33, cut to 3, so the total is 19 although
// the uncut parts add up to 20. Experience follows the same third: 20/3 becomes 6.
TEST(WinReward, PaysTheMissionItsHeadShotsAndTheVipShareInSinglePrecisionCutTowardsZero) {
    MissionInfo mission;
    mission.reward_num = 50;
    mission.exp = 20;
    struct Case {
        bool done;
        int type;
        int headShots;
        float vipExtra;
        int rewardNum;
        WinState::Reward expected;
    };
    const Case cases[] = {
        {false, MissionInfo::TYPE_RODUZA, 1, 0, 50, {50, 10, 0, 60, 20}},  // a first win with a head shot
        {true, MissionInfo::TYPE_RODUZA, 1, 0, 50, {16, 3, 0, 19, 6}},     // replayed: a third
        {true, MissionInfo::TYPE_EVENT, 0, 0, 50, {50, 0, 0, 50, 20}},     // an event pays in full again
        {false, MissionInfo::TYPE_RODUZA, 0, 0.1f, 200, {200, 0, 20, 220, 20}},
    };
    for (const Case& c : cases) {
        mission.is_done = c.done;
        mission.type = c.type;
        mission.reward_num = c.rewardNum;
        const WinState::Reward r =
            WinState::ComputeReward(mission, WinState::RewardRate(mission), c.headShots, c.vipExtra);
        EXPECT_EQ(r.base, c.expected.base) << c.rewardNum << (c.done ? " replayed" : "");
        EXPECT_EQ(r.headShot, c.expected.headShot);
        EXPECT_EQ(r.vip, c.expected.vip);
        EXPECT_EQ(r.total, c.expected.total);
        EXPECT_EQ(r.experience, c.expected.experience);
    }
}

TEST(HudCounter, ShowsTheBriefingThenTheCountInRedAgainstTheTarget) {
    EXPECT_EQ(PlayingState::CounterText("Kill the [bf300e]man on the road[-].", 0, 3),
              "Kill the [bf300e]man on the road[-].([ff0000]0/3[-])");
}

// Slots stand 0.15 apart around the middle at 0.5. Three fall at 0.35, 0.5 and 0.65, and five
// reach from 0.5 - 2 x 0.15 = 0.2 to 0.8.
TEST(RewardLayout, CentresTheShownSlotsAndSizesTheFrameByTheCount) {
    EXPECT_FLOAT_EQ(RewardState::SlotOffset(0, 1), 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(RewardState::SlotOffset(i, 3), 0.35f + 0.15f * float(i));
    EXPECT_FLOAT_EQ(RewardState::SlotOffset(0, 5), 0.2f);
    EXPECT_FLOAT_EQ(RewardState::SlotOffset(4, 5), 0.8f);
    struct Case {
        int count;
        float close, frames, ok;
    };
    // One item gets the narrow frame, two or three share the middle one, and the counts 0 and 6
    // both take the widest, so a count outside the five slots still has a defined size.
    for (const Case c : {Case{1, 0.69f, 0.3f, 0.3f}, Case{2, 0.79f, 0.5f, 0.5f}, Case{3, 0.79f, 0.5f, 0.5f},
                         Case{0, 0.94f, 0.75f, 0.7f}, Case{6, 0.94f, 0.75f, 0.7f}}) {
        const RewardState::Frame frame = RewardState::FrameFor(c.count);
        EXPECT_FLOAT_EQ(frame.closeX, c.close) << c.count;
        EXPECT_FLOAT_EQ(frame.framesWidth, c.frames) << c.count;
        EXPECT_FLOAT_EQ(frame.okWidth, c.ok) << c.count;
    }
}

/// The result dialogs and the win screen's layout opened over the menus, at two shapes of screen.
class ResultScreens : public MenuTest, public testing::WithParamInterface<Vec2> {
protected:
    // Brings the main screen to the top, uncovered. The steps build on each other: the main screen
    // becomes current, then the loading panel must be gone, and only then are dialogs over it
    // closed. It returns nothing because ASSERT macros need a void function.
    void ReachMain() {
        // A returning player, who has been shown the way to play and has no guide over the menus.
        StartGame(GetParam(), [] { PlayerPrefs::SetInt("T_MainPlay", 1); });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << CurrentKey();
        ASSERT_TRUE(RunUntil([&] {
            // The bar has to exist and be hidden; a null result counts as still loading, so a
            // panel not yet built cannot pass for a finished one.
            GameObject* loading = Find("LoadingState", "loadingpanel", "loading_bar");
            return loading && !loading->IsActiveInHierarchy();
        }));
        RunSeconds(1);
        // The day's bonus may greet the player; it is closed first.
        for (int i = 0; i < 3 && CurrentKey() != "MainState"; ++i) {
            Screens::Last();
            RunSeconds(0.6f);
        }
    }

    Rect RectOf(const std::string& screen, const std::string& holder, const std::string& path) {
        GameObject* object = Find(screen, holder, path);
        Widget* widget = object ? object->GetComponent<Widget>() : nullptr;
        return widget ? widget->RootRect() : Rect{};
    }

    // Each edge may stick out by up to half a unit, which absorbs rounding in the layout: an inner
    // left edge at -0.4 passes against an outer one at 0, and -0.6 fails.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }
};

TEST_P(ResultScreens, TheRewardDialogLaysOutOneThreeOrFiveItemsAndLeadsOnToAWeapon) {
    ReachMain();
    const std::string prefix = "reward_01_panel01/";
    const std::vector<std::shared_ptr<ItemInfo>> all = {
        Item("item05", "UI/2_all_01.ic_bullet_01", 1500), Item("item04", "UI/2_all_01.ic_explode_02", 999),
        Item("item06", "UI/2_all_01.ic_radar_01", 3), Item("item05", "UI/2_all_01.ic_bullet_01", 12),
        Item("WeaponInfo_20", "UI/2_all_01.ic_radar_01", 1)};
    const Rect screen = WidgetManager::Instance().uiCamera->ScreenRect();
    // The rounds take the first 1, 3 or 5 entries of the list. The weapon is the fifth entry, so
    // only the last round includes it and expects VIEW on the button instead of COLLECT.
    for (const int count : {1, 3, 5}) {
        const std::vector<std::shared_ptr<ItemInfo>> items(all.begin(), all.begin() + count);
        Screens::Next("RewardState", {std::string("LEVEL UP TO 2!"), items});
        RunSeconds(0.6f);
        ASSERT_EQ(CurrentKey(), "RewardState");
        Picture("reward" + std::to_string(count));
        EXPECT_EQ(LabelText("RewardState", "reward_01panel", prefix + "reward_01_title"), "LEVEL UP TO 2!");
        EXPECT_EQ(LabelText("RewardState", "reward_01panel", prefix + "reward_reward01count"), "x1.50K");
        for (int i = 0; i < 5; ++i) {
            GameObject* icon = Find("RewardState", "reward_01panel", prefix + "reward_reward0" + std::to_string(i + 1));
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->IsActiveInHierarchy(), i < count) << count << " items, slot " << i + 1;
            if (i >= count) continue;
            // Compares with the same function the layout test checks by numbers, so this proves
            // only that the dialog applies it to its anchors.
            EXPECT_FLOAT_EQ(icon->GetComponent<Anchor>()->relativeOffset.x, RewardState::SlotOffset(i, count));
            EXPECT_TRUE(Inside(icon->GetComponent<Widget>()->RootRect(),
                               RectOf("RewardState", "reward_01panel", prefix + "reward_01_frame01")))
                << "slot " << i + 1 << " of " << count << " stands inside the frame";
        }
        EXPECT_TRUE(Inside(RectOf("RewardState", "reward_01panel", prefix + "reward_01_frame01"), screen));
        EXPECT_TRUE(Inside(RectOf("RewardState", "reward_01panel", prefix + "reward_01_close"), screen));
        EXPECT_EQ(LabelText("RewardState", "reward_01panel", prefix + "reward_01_okbtn/reward_01_oklabel"),
                  count == 5 ? "VIEW" : "COLLECT");
        // The dialog must be closed before the next round opens another. The round of five leaves
        // it open, since its button is tapped after the loop to follow the weapon.
        if (count < 5) {
            Tap(*Find("RewardState", "reward_01panel", prefix + "reward_01_okbtn"));
            RunSeconds(0.6f);
            EXPECT_EQ(CurrentKey(), "MainState") << "the dialog closes back to the screen below";
        }
    }
    Tap(*Find("RewardState", "reward_01panel", prefix + "reward_01_okbtn"));
    RunSeconds(0.6f);
    EXPECT_NE(CurrentKey(), "RewardState") << "with a weapon among the rewards, OK leads on to it";
    std::vector<std::string> errors = Errors();
    // Only messages with this ending are dropped; any other message in the list still fails the
    // comparison below.
    std::erase_if(errors, [](const std::string& e) { return e.ends_with("is no screen class"); });
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ResultScreens, TheRechargeDialogShowsThePaintAndCanStopItsRenewal) {
    ReachMain();
    GameData& data = GameData::Instance();
    // A paint installed on a weapon and set to renew itself, of another look than the template's stand-in.
    std::shared_ptr<WeaponInfo> weapon;
    std::shared_ptr<PaintInfo> paint;
    for (const auto& row : data.SelectAll<PaintInfo>()) {
        // A paint with this icon is passed over, because the sprite check below would then succeed
        // even if the dialog never set its icon.
        if (data.GetItemInfo(row->ID)->icon == "UI/2_all_01.im_pic_03_2") continue;
        weapon = data.GetWeaponInfo(row->weapon_id);
        if (weapon) {
            paint = row;
            break;
        }
    }
    ASSERT_TRUE(weapon && paint);
    paint->install = true;
    paint->recharge = true;
    Screens::Next("RechargeState", {weapon});
    RunSeconds(0.6f);
    ASSERT_EQ(CurrentKey(), "RechargeState");
    Picture("recharge");
    Sprite* icon =
        Find("RechargeState", "recharge_01panel", "recharge_01_panel01/recharge_recommend02")->GetComponent<Sprite>();
    EXPECT_EQ(icon->spriteName, WidgetRes::GetSpriteName(data.GetItemInfo(paint->ID)->icon))
        << "the paint that ran out";
    EXPECT_TRUE(icon->GetAtlasSprite());
    const Rect screen = WidgetManager::Instance().uiCamera->ScreenRect();
    EXPECT_TRUE(Inside(RectOf("RechargeState", "recharge_01panel", "recharge_01_panel01/recharge_window"), screen));
    Tap(*Find("RechargeState", "recharge_01panel", "recharge_01_panel01/recharge_window/recharge_01_laterbtn"));
    RunSeconds(0.6f);
    EXPECT_EQ(CurrentKey(), "MainState");
    // Reads the same row the test switched on, so the later button must clear the flag there, not
    // merely close the dialog.
    EXPECT_FALSE(paint->recharge) << "the renewal is off for good";
}

TEST_P(ResultScreens, ThePauseWinAndLosePanelsFitTheScreenAndTheWinButtonsComeAfterTheRollUp) {
    ReachMain();
    // The panels are opened over the menus with no mission running, so the mission is supplied as
    // the Playing scene's parameter. It has to be set before the first panel opens.
    auto playing = std::make_shared<PlayingSceneParam>();
    playing->missionInfo = GameData::Instance().GetMissionInfo("MissionInfo_01");
    PellamVantor::Instance().SceneSetSceneParam("Playing", playing);
    const Rect screen = WidgetManager::Instance().uiCamera->ScreenRect();
    struct Panel {
        const char* screen;
        const char* holder;
        // A parent has to be listed before its child, because the nesting exception below looks
        // only at parts already measured.
        std::vector<const char*> parts;  // None of them cut off, and none overlapping another.
        float settle;
    };
    const Panel panels[] = {
        {"PauseState",
         "pausepanel",
         {"pause_ribbon", "pause_detail/pause_panelpause", "pause_btn03c", "pause_btn02c", "pause_startbutton"},
         1},
        {"WinState",
         "win_01panel",
         {"win_ribbon", "win_infobg", "win_01_panelwin01", "win_01_panelwin01/win_01_join01",
          "win_01_panelquit/win_01_quit01", "orrinads_view", "win_01_panelnext/win_01_next01"},
         3.5f},
        {"LoseState",
         "lose_01panel",
         {"lose_ribbon", "lose_infobg", "lose_01_goldbtn01", "lose_01_goldbtn02", "lose_01_back01",
          "lose_01_restart01"},
         1.5f},
    };
    for (const Panel& panel : panels) {
        ASSERT_TRUE(RunUntil([&] { return !WidgetManager::Instance().IsLocked(); }, 5));
        Screens::Next(panel.screen);
        if (std::string(panel.screen) == "WinState") {
            // Looks at the win screen midway through its count, with input locked and the next
            // button hidden. That button is among the parts that must be visible after a further
            // 3.5 seconds.
            RunSeconds(2);
            EXPECT_TRUE(WidgetManager::Instance().IsLocked()) << "the win screen takes no tap while it counts";
            EXPECT_FALSE(Find("WinState", "win_01panel", "win_01_panelnext")->IsActiveInHierarchy());
        }
        RunSeconds(panel.settle);
        ASSERT_EQ(CurrentKey(), panel.screen);
        Picture(panel.screen);
        std::vector<Rect> rects;
        for (const char* part : panel.parts) {
            GameObject* object = Find(panel.screen, panel.holder, part);
            ASSERT_TRUE(object && object->IsActiveInHierarchy()) << part;
            const Rect rect = RectOf(panel.screen, panel.holder, part);
            EXPECT_TRUE(Inside(rect, screen)) << part << " is cut off";
            for (std::size_t other = 0; other < rects.size(); ++other) {
                const Rect& b = rects[other];
                // Strict comparisons let parts touch: one ending at x = 100 and another starting
                // at 100 do not overlap, while one starting at 99 does if their heights meet too.
                const bool overlap = rect.x < b.x + b.width && b.x < rect.x + rect.width && rect.y < b.y + b.height &&
                                     b.y < rect.y + rect.height;
                // A child lies on its parent, so that overlap is allowed. The added slash keeps a
                // name that merely begins with the same letters from counting as a child.
                const bool nested = std::string(part).starts_with(std::string(panel.parts[other]) + "/");
                EXPECT_TRUE(!overlap || nested) << part << " overlaps " << panel.parts[other];
            }
            rects.push_back(rect);
        }
    }
    EXPECT_EQ(LabelText("PauseState", "pausepanel", "pause_detail/pause_panelpause/pause_mission_title"),
              "FIRST SIGHT");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultScreens, testing::Values(Vec2(1280, 720), Vec2(1024, 768)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                             // The cast to int gives 1280x720; to_string on a float would add a
                             // decimal point, which test names may not contain.
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
