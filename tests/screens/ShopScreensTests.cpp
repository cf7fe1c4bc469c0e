/*
 * Runs the shop, profile, paint, energy and daily bonus screens inside a started game and checks
 * both what they show and what they change in the player's holdings. A test starts the game, sets
 * the holdings or saved state it needs, opens a screen by key, taps objects found by path, and
 * lets game time pass before it reads labels and counts. Game data, context and widget manager are
 * singletons shared by tests and screens, so the state a screen is to show is set before it opens.
 */
#include <gmock/gmock.h>

#include <chrono>

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "missions/daily/Daily.h"
#include "platform/ads/OrrinAds.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/shop/PlayerInfoState.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;
using testing::IsEmpty;

/// The shop screens in the running game, reached from the main screen.
class ShopScreens : public MenuTest {
protected:
    // Starts the game and leaves it on the main screen. The optional callback runs inside the one
    // given to StartGame, after the tutorial flag is written, so a caller can add saved values or
    // override that flag.
    void ReachMain(Vec2 size = {1280, 720}, const std::function<void()>& before = {}) {
        // The first-run tutorial covers the main screen and takes its taps; these players are past it.
        StartGame(size, [&] {
            PlayerPrefs::SetInt("T_MainPlay", 1);
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; })) << "current: " << CurrentKey();
        ASSERT_TRUE(RunUntil([&] {
            GameObject* loading = Find("LoadingState", "loadingpanel", "loading_bar");
            return loading && !loading->IsActiveInHierarchy();
        }));
        RunSeconds(1.5f);
        // The first showing of the main screen may offer the daily bonus; start every case from the main screen.
        if (CurrentKey() != "MainState") Back();
    }
    // Opens a screen and gives it 1.2 seconds before checking that it is on top. A key that leads
    // somewhere else fails here, not in a later lookup by path.
    void Open(const std::string& key, const Args& messages = {}) {
        Screens::Next(key, messages);
        RunSeconds(1.2f);
        ASSERT_EQ(CurrentKey(), key);
    }
    void Back() {
        Screens::Last();
        RunSeconds(1.2f);
    }
    // UpdateItemInfo takes a change, not a new amount, so the difference to the present holding is
    // passed: from 100 to 73 it is -27. Setting an exact amount lets the tests stand one unit
    // short of a price and then right on it.
    void SetHolding(const char* id, int count) {
        GameData& data = GameData::Instance();
        data.UpdateItemInfo(id, count - data.GetItemInfo(id)->count, false);
    }
    int Holding(const std::string& id) { return GameData::Instance().GetItemInfo(id)->count; }
};

/// The same at the two shapes the interface must fit.
class ShopShapes : public ShopScreens, public testing::WithParamInterface<Vec2> {};

TEST_P(ShopShapes, EveryShopScreenOpensFromTheMainScreenWithoutAnError) {
    const Vec2 size = GetParam();
    ReachMain(size);
    // 1280/720 is 1.78 and 1024/768 is 1.33, so the bound of 1.5 tells the two apart for the
    // picture names.
    const std::string shape = size.x / size.y > 1.5f ? "16x9" : "4x3";
    GameData& data = GameData::Instance();
    auto offer = data.GetLtoInfoByKey("PowerUPs_Basic_01");
    offer->Offering(true);
    auto weapon = data.GetWeaponInfo("WeaponInfo_05");
    struct Case {
        const char* key;
        Args messages;
        const char* picture;
    };
    // The message picks the page within a screen: PaymentState takes an item ID or the word
    // Package, PlayerInfoState a PageInfo value. The last row needs at least one guide for the
    // main screen, since front() on an empty list is undefined.
    const Case cases[] = {
        {"PaymentState", {std::string("item01")}, "shop-cash"},
        {"PaymentState", {std::string("item02")}, "shop-gold"},
        {"PaymentState", {std::string("Package")}, "shop-offers"},
        {"PlayerInfoState", {PlayerInfoState::PageInfo::PlayerInfo}, "player-profile"},
        {"PlayerInfoState", {PlayerInfoState::PageInfo::Achieve}, "player-achievements"},
        {"PlayerInfoState", {PlayerInfoState::PageInfo::DailyChallenge}, "player-challenges"},
        {"PlayerInfoState", {PlayerInfoState::PageInfo::Vip}, "player-vip"},
        {"PaintSelectState", {data.GetEquipedWeaponInfo(1)}, "paint-shop"},
        {"EnergyState", {}, "energy"},
        {"DailyState", {}, "daily-bonus"},
        {"RecommendWeaponState", {weapon, data.GetLtoInfoByKey("WeaponInfo_05")}, "offer-weapon"},
        {"RecommendPackageState", {offer}, "offer-package"},
        {"OneTimeOfferState", {data.GetGuideInfosByPage("MainState").front(), weapon}, "offer-once"},
    };
    for (const Case& c : cases) {
        if (CurrentKey() != "MainState") Open("MainState");
        Open(c.key, c.messages);
        Picture(std::string(c.picture) + "-" + shape);
        // Closing this offer does not go back but opens a second screen, so the case steps back
        // once here and once more below.
        if (std::string(c.key) == "OneTimeOfferState") {
            Tap(*Find("OneTimeOfferState", "onetimeoffer_01panel", "onetimeoffer_01_panel01/onetimeoffer_01_close"));
            RunSeconds(1);
            EXPECT_EQ(CurrentKey(), "OneTimeOfferChoiceState");
            Picture("offer-once-leave-" + shape);
            Back();
        }
        Back();
    }
    EXPECT_THAT(Errors(), IsEmpty()) << shape;
}

// No name generator is given, so the two runs are numbered 0 and 1 in the order of these values.
INSTANTIATE_TEST_SUITE_P(Shapes, ShopShapes, testing::Values(Vec2{1280, 720}, Vec2{1024, 768}));

TEST_F(ShopScreens, TheCashPageShowsWhatAPackGrantsAndTheTabsTurnThePage) {
    ReachMain();
    Open("PaymentState", {std::string("item01")});
    // The pack's own amount and its multiplier are shown apart from the result: 5.00K x 1.00 =
    // 5.00K.
    EXPECT_EQ(LabelText("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel01/buckgoldshop_packgetitle01"),
              "=5.00K");
    EXPECT_EQ(LabelText("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel01/buckgoldshop_packgetitle03"),
              "5.00K [ffa200]x 1.00[-]");
    EXPECT_EQ(LabelText("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel06/buckgoldshop_nub03"), "$99.99");
    auto lit = [&](const char* tab) {
        return Find("PaymentState", "buckgoldshoptabpanel", std::string("tabs/") + tab + "/lit")->IsActiveSelf();
    };
    EXPECT_TRUE(lit("buckgoldshop_btn06_bucks"));
    EXPECT_FALSE(lit("buckgoldshop_btn06_golds"));
    Tap(*Find("PaymentState", "buckgoldshoptabpanel", "tabs/buckgoldshop_btn06"));
    EXPECT_FALSE(Find("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel01")->IsActiveInHierarchy());
    EXPECT_TRUE(lit("buckgoldshop_btn06"));
    EXPECT_FALSE(lit("buckgoldshop_btn06_bucks"));
}

TEST_F(ShopScreens, AnOfferIsBoughtWithExactlyItsPriceAndShortOfItTheShopTurnsToThatCurrency) {
    ReachMain();
    auto offer = GameData::Instance().GetLtoInfoByKey("PowerUPs_Basic_01");
    offer->Offering(true);
    // The offer costs 74 gold, so 73 is one short and 74 leaves nothing: a wrong comparison at the
    // bound would show in one of the two purchases.
    SetHolding("item02", 73);
    Open("PaymentState", {std::string("Package")});
    // Looks the row up anew on each call, because the page is left and shown again between the two
    // purchases. Inactive rows are skipped, so a hidden one with the same title is not tapped.
    auto buy = [&] {
        // The row of that offer, among the others running.
        GameObject* rows = Find("PaymentState", "sale_01panel", "scroll/rows");
        ASSERT_NE(rows, nullptr);
        GameObject* row = nullptr;
        for (int i = 0; i < rows->GetTransform()->ChildCount(); ++i) {
            GameObject* candidate = rows->GetTransform()->GetChild(i)->GetGameObject();
            if (candidate->IsActiveSelf() &&
                candidate->FindChild("shop_packgetitle01")->GetComponent<Label>()->text == offer->name) {
                row = candidate;
            }
        }
        ASSERT_NE(row, nullptr);
        Tap(*row->FindChild("shop_goldbtn03"));
        RunSeconds(0.5f);
    };
    buy();
    EXPECT_EQ(Holding("item02"), 73) << "nothing is paid";
    EXPECT_TRUE(offer->is_offering);
    EXPECT_TRUE(Find("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel01")->IsActiveInHierarchy())
        << "the gold page";

    SetHolding("item02", 74);
    // The refused purchase turned the shop to the gold page, so the offers tab has to be tapped
    // before the row can be bought again.
    Tap(*Find("PaymentState", "buckgoldshoptabpanel", "tabs/buckgoldshop_btn06"));
    RunSeconds(0.3f);
    const int explosive = Holding("item04");
    buy();
    EXPECT_EQ(Holding("item02"), 0);
    EXPECT_GT(Holding("item04"), explosive);
    EXPECT_FALSE(offer->is_offering);
}

TEST_F(ShopScreens, EnergyFillsUpForExactlyItsCostAndShortOfGoldTheGoldPageOpens) {
    ReachMain();
    SetHolding("item03", 5);
    // With 5 of 12 units held seven are missing, and the fill costs 14 gold; 13 is therefore one
    // short.
    SetHolding("item02", 13);
    Open("EnergyState");
    EXPECT_EQ(LabelText("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_itemtxt2"), "5/12");
    EXPECT_EQ(LabelText("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_nub02"), "14");
    EXPECT_NE(LabelText("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_itemtxt1"), "")
        << "the countdown";
    Tap(*Find("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_goldbtn02"));
    RunSeconds(0.3f);
    // Checked just 0.3 seconds after the tap, because the lock is expected while the change of
    // screen is still pending.
    EXPECT_TRUE(WidgetManager::Instance().IsLocked()) << "locked until the shop opens";
    RunSeconds(1.5f);
    EXPECT_EQ(CurrentKey(), "PaymentState");
    EXPECT_EQ(Holding("item03"), 5);
    EXPECT_TRUE(Find("PaymentState", "buckgoldshoppanel", "buckgoldshop_itempanel01")->IsActiveInHierarchy());

    Back();
    // Exactly the price this time: energy goes to its full 12, gold to 0, and the dialog closes by
    // itself, which leaves the main screen on top.
    SetHolding("item02", 14);
    Open("EnergyState");
    Tap(*Find("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_goldbtn02"));
    RunSeconds(1.5f);
    EXPECT_EQ(Holding("item03"), 12);
    EXPECT_EQ(Holding("item02"), 0);
    EXPECT_EQ(CurrentKey(), "MainState");
}

TEST_F(ShopScreens, ClaimingTheFirstDayPaysItAndItsRowOffersTheVipExtra) {
    ReachMain();
    Daily& daily = Daily::Current();
    // Replaces whatever the start of the game made of the daily states with a single day, index 0,
    // that can be claimed. This comes before the dialog opens, so that it shows this state.
    daily.SetDailyStates(std::vector<AbsDaily::DailyState>{AbsDaily::DailyState::Available});
    GameContext::Instance().SetKvPref<bool>("VIP_REWARDED", false);
    const int cash = Holding("item01");
    const int days = GameContext::Instance().st_game_day();
    Open("DailyState");
    GameObject* row = Find("DailyState", "dailybonus_01panel", "dailybonus_01_panel01/rows/DailyRewardInfo000");
    ASSERT_NE(row, nullptr);
    // Amounts below a thousand are shown whole, as 600 here, while the fourth row abbreviates its
    // amount to 1.50K.
    EXPECT_EQ(row->FindChild("dailybonus_01_nub1")->GetComponent<Label>()->text, "600");
    EXPECT_EQ(
        Find("DailyState", "dailybonus_01panel", "dailybonus_01_panel01/rows/DailyRewardInfo003/dailybonus_01_nub1")
            ->GetComponent<Label>()
            ->text,
        "1.50K");
    Tap(*row->FindChild("dailybonus_01_claimbtn91"));
    RunSeconds(0.5f);
    EXPECT_EQ(Holding("item01"), cash + 600);
    EXPECT_EQ(GameContext::Instance().st_game_day(), days + 1);
    EXPECT_EQ(daily.GetDailyState(0), AbsDaily::DailyState::Rewarded);
    // Once claimed, the same row turns to the VIP extra, so the labels are read from the row found
    // before the tap.
    EXPECT_EQ(row->FindChild("dailybonus_01_day1")->GetComponent<Label>()->text, "VIP");
    EXPECT_EQ(row->FindChild("dailybonus_01_claim")->GetComponent<Label>()->text, "JOIN VIP") << "at VIP 0";
}

// The saved values are written as the game starts and describe a first day already taken.
// ReachMain is not used, because it closes the dialog that this test waits for.
TEST_F(ShopScreens, AReturningPlayerIsOfferedTheNextDayOnceAndTakesItOnce) {
    // He took the first day's bonus yesterday.
    StartGame({1280, 720}, [] {
        PlayerPrefs::SetInt("T_MainPlay", 1);
        // The clock is cut to whole days before one is taken off, and the year_month_day form
        // gives the parts that the saved text needs; the padding turns month 3 into 03.
        const std::chrono::year_month_day yesterday{
            std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) - std::chrono::days(1)};
        PlayerPrefs::SetString("Daily_time", fmt::format("{:04}-{:02}-{:02} 00:00:00", int(yesterday.year()),
                                                         unsigned(yesterday.month()), unsigned(yesterday.day())));
        PlayerPrefs::SetString("Daily_daily", "Rewarded");
    });
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "DailyState"; }, 30)) << "current: " << CurrentKey();
    RunSeconds(1.5f);
    Picture("daily-second-day");
    Daily& daily = Daily::Current();
    EXPECT_EQ(daily.GetDailyState(1), AbsDaily::DailyState::Available);
    const int golds = Holding("item02");
    GameObject* row = Find("DailyState", "dailybonus_01panel", "dailybonus_01_panel01/rows/DailyRewardInfo001");
    ASSERT_NE(row, nullptr);
    GameObject* claim = row->FindChild("dailybonus_01_claimbtn91");
    ASSERT_TRUE(claim && claim->IsActiveInHierarchy());
    Tap(*claim);
    RunSeconds(1.5f);
    EXPECT_EQ(Holding("item02"), golds + 20);
    EXPECT_EQ(daily.GetDailyState(1), AbsDaily::DailyState::Rewarded);
    // The reward dialog over it, then the bonus dialog itself, are closed; nothing offers the day again.
    while (CurrentKey() != "MainState" && !CurrentKey().empty()) {
        const std::string closing = CurrentKey();
        Back();
        // If a step back leaves the same screen on top, the test ends here; the loop would
        // otherwise never finish.
        ASSERT_NE(CurrentKey(), closing) << "stuck on " << closing;
    }
    RunSeconds(3);
    EXPECT_EQ(CurrentKey(), "MainState") << "the day is offered once";
    Open("DailyState");
    // The button may be hidden or still shown after the claim. Either way the holding must stay at
    // one payment of 20.
    if (claim->IsActiveInHierarchy()) Tap(*claim);
    RunSeconds(1);
    EXPECT_EQ(Holding("item02"), golds + 20) << "a day is taken once";
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ShopScreens, TheLoginChallengeIsClaimableAtOnceAndPaysOnce) {
    ReachMain();
    Open("PlayerInfoState", {PlayerInfoState::PageInfo::DailyChallenge});
    GameObject* rows = Find("PlayerInfoState", "dailychallengepanel", "scroll/rows");
    ASSERT_NE(rows, nullptr);
    GameObject* login = nullptr;
    for (int i = 0; i < rows->GetTransform()->ChildCount(); ++i) {
        GameObject* row = rows->GetTransform()->GetChild(i)->GetGameObject();
        if (row->IsActiveSelf() &&
            row->FindChild("achieve_details01")->GetComponent<Label>()->text == "Log in once daily.")
            login = row;
    }
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->FindChild("achieve_levellabel")->GetComponent<Label>()->text, "[c0c0c0]1[-]/1");
    GameObject* claim = login->FindChild("achieve_goldbtn03");
    ASSERT_TRUE(claim->IsActiveInHierarchy());
    auto challenge = GameData::Instance().GetDailyChallenges();
    std::shared_ptr<DailyChallengeInfo> row;
    for (const auto& c : challenge) {
        // Finds the data behind the row through the same description, so the payment can be
        // compared with the challenge's own reward item and count instead of fixed numbers.
        if (c->description == "Log in once daily.") row = c;
    }
    ASSERT_TRUE(row);
    const int before = Holding(row->reward_id);
    Tap(*claim);
    RunSeconds(0.3f);
    EXPECT_TRUE(row->is_rewarded);
    EXPECT_EQ(Holding(row->reward_id), before + row->reward_count);
}

TEST_F(ShopScreens, AClaimedAchievementPaysGivesWayToTheNextOfItsGroupAndClearsTheBadge) {
    ReachMain();
    // One hour is set before the page opens, which completes the goal of 3600 and makes it the one
    // to claim.
    GameContext::Instance().st_time_played(3600);
    Open("PlayerInfoState", {PlayerInfoState::PageInfo::Achieve});
    auto* badge =
        Find("PlayerInfoState", "playerinfotabpanel", "playerinfo_stylebtn02/playerinfo_red")->GetComponent<Sprite>();
    EXPECT_TRUE(badge->IsEnabled());
    GameObject* rows = Find("PlayerInfoState", "achievepanel", "scroll/rows");
    ASSERT_NE(rows, nullptr);
    // The shown rows in their order, by their titles.
    const auto shown = [&] {
        std::vector<GameObject*> found;
        for (int i = 0; i < rows->GetTransform()->ChildCount(); ++i) {
            GameObject* row = rows->GetTransform()->GetChild(i)->GetGameObject();
            if (row->IsActiveSelf()) found.push_back(row);
        }
        return found;
    };
    const auto title = [](GameObject* row) {
        return row->FindChild("achieve_achievement1")->GetComponent<Label>()->text;
    };
    ASSERT_FALSE(shown().empty());
    GameObject* first = shown().front();
    ASSERT_EQ(title(first), "JUST LOVE IT") << "the one claimable goal leads";
    // Time goes on while the menus run, so the count may have passed 3600; the pattern accepts
    // 3600 to 3699.
    EXPECT_THAT(first->FindChild("achieve_levellabel")->GetComponent<Label>()->text,
                testing::MatchesRegex(R"(\[c0c0c0\]36[0-9][0-9]\[-\]/3600)"));
    GameObject* claim = first->FindChild("achieve_goldbtn03");
    ASSERT_TRUE(claim->IsActiveInHierarchy());

    const int cash = Holding(GameData::ID_BUCKS);
    // The screen's own answer to the claim button, whatever the taps before it in this process.
    Screen("PlayerInfoState")->OnClick(claim);
    RunSeconds(0.3f);
    EXPECT_EQ(Holding(GameData::ID_BUCKS), cash + 200);
    EXPECT_EQ(CurrentKey(), "RewardState");
    // The list shows one goal of each group: the hour played is done, so the three hours come next.
    std::vector<std::string> titles;
    // The reward dialog is now on top, but the list beneath it must already have changed and is
    // read without closing the dialog.
    for (GameObject* row : shown()) titles.push_back(title(row));
    EXPECT_THAT(titles, testing::Not(testing::Contains("JUST LOVE IT")));
    EXPECT_THAT(titles, testing::Contains("IMMERSIVE"));
    EXPECT_FALSE(badge->IsEnabled());
    // The badge stands for something to claim, so with it off no shown row may offer its button.
    for (GameObject* row : shown()) EXPECT_FALSE(row->FindChild("achieve_goldbtn03")->IsActiveSelf()) << title(row);
}

TEST_F(ShopScreens, TheVipPageCountsPointsToTheNextLevelAndItsArrowsStopAtTheEnds) {
    ReachMain();
    GameContext::Instance().st_vippoint(30);
    Open("PlayerInfoState", {PlayerInfoState::PageInfo::Vip});
    EXPECT_EQ(LabelText("PlayerInfoState", "VIPpanel", "VIP_itempanel01/VIP_levellabel"), "30/55");
    auto screen = std::dynamic_pointer_cast<PlayerInfoState>(Screen("PlayerInfoState"));
    // Eight taps are more than the final offset of 5, so the surplus ones show that the arrow
    // stops at the last level instead of running past it.
    for (int i = 0; i < 8; ++i) {
        Tap(*Find("PlayerInfoState", "VIPpanel", "arrow_right"));
        RunSeconds(0.6f);
    }
    EXPECT_EQ(screen->vipOffset, 5);
    EXPECT_EQ(LabelText("PlayerInfoState", "VIPpanel", "VIP_next/VIP_title"), "Max");
    EXPECT_FALSE(Find("PlayerInfoState", "VIPpanel", "VIP_current")->IsActiveSelf());
}

TEST_F(ShopScreens, APaintBoughtWithNoChargesHasFiveAndIsTheOneInstalled) {
    ReachMain();
    GameData& data = GameData::Instance();
    auto weapon = data.GetEquipedWeaponInfo(1);
    auto paints = data.GetPaintInfos(weapon->ID);
    // Another paint is installed first, so that the check at the end can only pass if the purchase
    // moved the installation to the second one.
    paints[0]->Install();
    SetHolding("item02", 1000);
    Open("PaintSelectState", {weapon});
    Tap(*Find("PaintSelectState", "paintshop_01panel", "paintshop_01_arrow01"));
    RunSeconds(0.3f);
    const auto& second = paints[1];
    ASSERT_EQ(Holding(second->ID), 0);
    Tap(*Find("PaintSelectState", "paintshop_01panel",
              "paintshop_01_panelbtn01/paintshop_01_buy/paintshop_01_buybtn01"));
    RunSeconds(0.3f);
    EXPECT_EQ(Holding(second->ID), 5);
    EXPECT_EQ(data.GetPaintInfoByWeapon(weapon->ID)->ID, second->ID);
    EXPECT_TRUE(
        Find("PaintSelectState", "paintshop_01panel", "paintshop_01_panelbtn01/paintshop_01_recharge")->IsActiveSelf());
}

TEST_F(ShopScreens, AVideoOnTheEnergyDialogOrTheGoldPageGrantsOneUnitAndEnergyVideosStopAtThreeADay) {
    ReachMain();
    SetHolding("item03", 5);
    Open("EnergyState");
    GameObject* energyVideo = Find("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_videobtn");
    ASSERT_NE(energyVideo, nullptr);
    // A video button is switched off through its collider, so this asks whether it takes taps, not
    // whether it is visible.
    const auto touchable = [](GameObject* button) { return button->GetComponent<WidgetCollider>()->IsEnabled(); };
    EXPECT_FALSE(touchable(energyVideo)) << "videos wait until the training missions are behind the player";
    Back();

    GameData& data = GameData::Instance();
    // Completing this mission is what lets energy videos be offered; the change is passed to
    // Update, and the dialog is opened afresh afterwards.
    auto training = data.GetMissionInfo("MissionInfo_itemtutorial_02");
    training->is_done = true;
    data.Update(training);
    // Plays one video to its end and closes the reward dialog, which uncovers the screen that
    // holds the button. Both kinds of video are expected to show the same title and a count of x1.
    const auto watch = [&](GameObject* button) {
        Tap(*button);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "RewardState"; }, 10)) << "the video plays to its end";
        RunSeconds(0.6f);  // The dialog comes in.
        EXPECT_EQ(LabelText("RewardState", "reward_01panel", "reward_01_panel01/reward_01_title"), "VIDEO REWARD");
        EXPECT_EQ(LabelText("RewardState", "reward_01panel", "reward_01_panel01/reward_reward01count"), "x1");
        Back();
    };
    // Two of today's three energy videos are behind the player.
    OrrinAds::SetCurrentCount(OrrinAds::TYPE_ENERGY, 2);
    Open("EnergyState");
    RunSeconds(1.2f);
    ASSERT_TRUE(touchable(energyVideo));
    EXPECT_EQ(energyVideo->FindChild("icon")->GetComponent<Sprite>()->spriteName, "im_energy");
    Picture("energy-video");
    watch(energyVideo);
    EXPECT_EQ(Holding("item03"), 6);
    EXPECT_EQ(LabelText("EnergyState", "energy_01panel", "energy_01_panel01/energy_01_itemtxt2"), "6/12");
    RunSeconds(1.2f);
    EXPECT_FALSE(touchable(energyVideo)) << "three energy videos a day";
    // Tapping the disabled button and waiting four seconds shows that no fourth video pays: energy
    // stays at 6.
    Tap(*energyVideo);
    RunSeconds(4);
    EXPECT_EQ(Holding("item03"), 6);
    Back();

    // The gold video shows on the gold page only, and has no daily limit.
    OrrinAds::SetCurrentCount(OrrinAds::TYPE_GOLD, 10);
    Open("PaymentState", {std::string("item01")});
    GameObject* goldVideo = Find("PaymentState", "buckgoldshoppanel", "buckgoldshop_videobtn");
    ASSERT_NE(goldVideo, nullptr);
    EXPECT_FALSE(goldVideo->IsActiveInHierarchy());
    Tap(*Find("PaymentState", "buckgoldshoptabpanel", "tabs/buckgoldshop_btn06_golds"));
    RunSeconds(1.2f);
    ASSERT_TRUE(goldVideo->IsActiveInHierarchy());
    Picture("shop-gold-video");
    const int gold = Holding("item02");
    watch(goldVideo);
    EXPECT_EQ(Holding("item02"), gold + 1);
    RunSeconds(1.2f);
    // The count was set to 10 and one more was watched, yet the button still takes taps.
    EXPECT_TRUE(touchable(goldVideo));
    EXPECT_THAT(Errors(), IsEmpty());
}
