/*
 * Opens the menu dialogs in a running game, taps their buttons and checks the labels, settings and
 * screens that follow. Each test first brings up the main screen, then reaches a dialog either by
 * tapping its way there or by asking for it by key. Controls are named by screen, holder and path,
 * and game time is run after each action so that the next check sees the result. Tests that
 * replace the host or a service put the former one back at their end, since their recorders live
 * on the test's stack.
 */
#include <gmock/gmock.h>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "framework/PellamVantor.h"
#include "host/HostOverlay.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "screens/dialogs/GuideState.h"
#include "screens/dialogs/RateState.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

namespace {

/// The desktop host, but with an exit advert loaded; it records the advert calls.
class ExitAdvertHost : public Host {
public:
    // The wrapped host is not owned: it has to outlive this one, and the test reads it back from
    // here to restore it.
    explicit ExitAdvertHost(Host* inner) : inner(inner) {}
    // Only the readiness question is answered here. Showing and hiding are noted and still passed
    // on, as is every other call.
    Value Call(std::string_view method, std::span<const Value> arguments) override {
        if (method == "isFullScreenSmallIsReady") return Value(true);
        if (method == "showExitAds" || method == "hideExitAds") calls.emplace_back(method);
        return inner->Call(method, arguments);
    }
    Host* inner;
    std::vector<std::string> calls;
};

}  // namespace

// Helpers shared by the dialog tests. A failed ASSERT inside one of them ends only that helper;
// the test that called it carries on with the failure recorded.
class DialogTest : public MenuTest {
protected:
    /// A returning player's main screen: the first lesson, which covers the menu until PLAY is pressed, is done.
    void ReachMain() {
        StartGame({1280, 720}, [] { PlayerPrefs::SetInt("T_MainPlay", 1); });
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "MainState"; }));
        RunSeconds(2);
    }
    void Open(const std::string& key, const UIMessages& messages = {}) {
        // Goes to the screen directly, without the button that leads there. The key must change
        // within 2 seconds, and another half second then passes before anything is tapped.
        Screens::Next(key, messages);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == key; }, 2));
        RunSeconds(0.5f);
    }
    void TapAndSettle(const std::string& screen, const std::string& holder, const std::string& path) {
        GameObject* button = Find(screen, holder, path);
        // Checked before the tap, so that a missing or hidden control is reported by its path.
        ASSERT_TRUE(button && button->IsActiveInHierarchy()) << path;
        Tap(*button);
        RunSeconds(0.6f);
    }
    bool Shown(const std::string& screen, const std::string& holder, const std::string& path) {
        GameObject* object = Find(screen, holder, path);
        // A path that does not exist gives false just as a hidden object does, so a check for
        // false is best paired with one for true on the same path.
        return object && object->IsActiveInHierarchy();
    }
    void PressBack() {
        // Press and release go in separate frames, so the game meets the key held down before it
        // comes up.
        Input::Post(KeyEvent{Key::Escape, true});
        game->RunFrame();
        Input::Post(KeyEvent{Key::Escape, false});
        game->RunFrame();
        RunSeconds(0.6f);
    }
};

TEST_F(DialogTest, EachSettingsSwitchFlipsItsSettingAndFollowsChangesMadeElsewhere) {
    ReachMain();
    // Counted once the main screen is in, so that the comparison at the end covers only errors
    // logged while the settings are used.
    const std::size_t errors = Errors().size();
    TapAndSettle("MainState", "main_topbar", "main_backpanel/main_backbutton");
    ASSERT_EQ(CurrentKey(), "SettingState");
    const std::string holder = "setting_01panel";
    const std::string window = "setting_01_window/";
    // One row of the settings: the preference it changes, its panel, and the part that is tapped.
    // The rows take turns between the frame and the knob, so both are shown to take taps.
    struct Case {
        const char* key;
        const char* panel;
        const char* pressed;
    };
    GameContext& context = GameContext::Instance();
    for (const Case c : {Case{"setting_music", "setting_01_ltpanel01", "setting_01_frameLT01"},
                         Case{"setting_sound", "setting_01_ltpanel02", "setting_01_ononbtn1"},
                         Case{"setting_blood", "setting_01_ltpanel03", "setting_01_frameLT01"},
                         Case{"setting_notify", "setting_01_ltpanel04", "setting_01_ononbtn1"}}) {
        SCOPED_TRACE(c.key);
        // Ends in a slash so that part names can be appended: the sound row's tap goes to
        // setting_01_window/setting_01_ltpanel02/setting_01_ononbtn1.
        const std::string row = window + c.panel + "/";
        EXPECT_TRUE(context.GetKvPref<bool>(c.key)) << "on for a new player";
        EXPECT_TRUE(Shown("SettingState", holder, row + "setting_01_ononbtn1"));
        EXPECT_FALSE(Shown("SettingState", holder, row + "setting_01_onoffbtn1"));
        TapAndSettle("SettingState", holder, row + c.pressed);
        EXPECT_FALSE(context.GetKvPref<bool>(c.key));
        EXPECT_FALSE(Shown("SettingState", holder, row + "setting_01_ononbtn1")) << "a hidden knob takes no taps";
        EXPECT_TRUE(Shown("SettingState", holder, row + "setting_01_onoffbtn1"));
    }
    Picture("settings-off");
    // A write from elsewhere turns the switch as well.
    context.setting_blood(true);
    // No frame runs between the write and this check, so the switch has to follow the change at
    // once.
    EXPECT_TRUE(Shown("SettingState", holder, window + "setting_01_ltpanel03/setting_01_ononbtn1"));
    // The loop only turns settings off; this covers the way back on, through the other knob.
    TapAndSettle("SettingState", holder, window + "setting_01_ltpanel01/setting_01_onoffbtn1");
    EXPECT_TRUE(context.setting_music());
    EXPECT_EQ(Errors().size(), errors) << testing::PrintToString(Errors());
}

TEST_F(DialogTest, TheCreditsOpenFromTheSettingsAndCloseBackToThem) {
    ReachMain();
    Open("SettingState");
    TapAndSettle("SettingState", "setting_01panel", "setting_01_window/setting_01_btncredits");
    ASSERT_EQ(CurrentKey(), "CreditsState");
    EXPECT_THAT(LabelText("CreditsState", "creditspanel", "credits_window/credits_libraries"),
                testing::HasSubstr("SQLite"));
    // Each close steps back one screen: from the credits to the settings, then from the settings
    // to the main screen.
    TapAndSettle("CreditsState", "creditspanel", "credits_window/credits_close");
    EXPECT_EQ(CurrentKey(), "SettingState");
    EXPECT_TRUE(Shown("SettingState", "setting_01panel", "setting_01_window"));
    TapAndSettle("SettingState", "setting_01panel", "setting_01_window/setting_01_close");
    EXPECT_EQ(CurrentKey(), "MainState");
}

TEST_F(DialogTest, BackOnTheMainScreenAsksToQuitAndEveryWayOutLeadsToTheMainScreen) {
    ReachMain();
    PressBack();
    ASSERT_EQ(CurrentKey(), "QuitState");
    // No exit advert on this host: the question and the buttons stand over and under the middle.
    auto anchorY = [&](const char* path) {
        return Find("QuitState", "quitpanel", path)->GetComponent<Anchor>()->relativeOffset.y;
    };
    EXPECT_FLOAT_EQ(anchorY("quit_quit01"), 0.6f);
    for (const char* row : {"quit_panelyes", "quit_panelno", "quit_panelmoregames"})
        EXPECT_FLOAT_EQ(anchorY(row), 0.4f);
    TapAndSettle("QuitState", "quitpanel", "quit_panelno/quit_no01");
    EXPECT_EQ(CurrentKey(), "MainState");

    // Opened from elsewhere, going back still lands on the main screen.
    Open("FestivalState", {GameData::Instance().SelectAll<FestivalInfo>().front()});
    RunSeconds(1);
    // The dialog now lies over FestivalState, so a plain step back would show that screen and fail
    // the check below.
    Open("QuitState");
    PressBack();
    EXPECT_EQ(CurrentKey(), "MainState");

    Open("QuitState");
    // This button also closes the dialog; the desktop host has no store to open, so a toast is
    // what remains to be seen.
    TapAndSettle("QuitState", "quitpanel", "quit_panelmoregames/quit_moregames01");
    EXPECT_EQ(CurrentKey(), "MainState");
    EXPECT_EQ(HostOverlay::Instance().CurrentToast(), "There is no store here.");

    Open("QuitState");
    // Checked before the tap as well, so that the true below can only come from the yes button.
    // This way out is tried last because the game wants to quit from then on.
    EXPECT_FALSE(game->ShouldQuit());
    TapAndSettle("QuitState", "quitpanel", "quit_panelyes/quit_yes01");
    EXPECT_TRUE(game->ShouldQuit());
}

TEST_F(DialogTest, TheRateDialogShowsTheRateTextAndClosesWhateverTheStoreDoes) {
    ReachMain();
    Open("RateState");
    // Compared with the text held by the context instead of a literal, so the wording can change
    // without breaking the test.
    EXPECT_EQ(LabelText("RateState", "ratepanel", "rate_window/rate_content01"),
              GameContext::Instance().txt_rate_content());
    Picture("rate");
    TapAndSettle("RateState", "ratepanel", "rate_window/rate_rate01");
    EXPECT_EQ(CurrentKey(), "MainState");
    EXPECT_EQ(HostOverlay::Instance().CurrentToast(), "There is no store here.");
    Open("RateState");
    // The second way out of the dialog: it leads to the same screen but is not expected to raise a
    // toast of its own.
    TapAndSettle("RateState", "ratepanel", "rate_window/rate_later01");
    EXPECT_EQ(CurrentKey(), "MainState");
}

TEST_F(DialogTest, AGuideTipShowsItsRowAndItsActionRestartsItsOffer) {
    menuLessons = true;  // The tip asks for the lesson that leads to the shop; the main screen's is done.
    ReachMain();
    std::vector<std::string> tutorials;
    // A copy, taken so that the live services can be changed and put back at the end. The
    // replacement refers to a local list and must not stay in place after the test.
    Screens::Services saved = Screens::GetServices();
    Screens::GetServices().startTutorial = [&](const std::string& step) { tutorials.push_back(step); };
    std::vector<std::pair<std::string, AnalyticsLogger::Parameters>> events;
    // What this returns is handed back to SetService at the end, because the recorder too refers
    // to a local list.
    auto service =
        AnalyticsLogger::SetService([&](const std::string& name, const AnalyticsLogger::Parameters& parameters) {
            events.emplace_back(name, parameters);
        });

    GameData& data = GameData::Instance();
    std::shared_ptr<GuideInfo> tip;
    // There is no break, so the last row with this title would be used if there were several.
    for (const auto& row : data.SelectAll<GuideInfo>()) {
        if (row->title == "Newbie Pack") tip = row;
    }
    ASSERT_TRUE(tip);
    Screens::Next("GuideState", {tip});
    // A single frame, because the lock is short: it has to be seen here, before the next half
    // second releases it.
    game->RunFrame();
    EXPECT_TRUE(WidgetManager::Instance().IsLocked()) << "the first tip holds the interface for its tutorial";
    RunSeconds(0.5f);
    EXPECT_FALSE(WidgetManager::Instance().IsLocked());
    // Compares the whole list, so the step must have been started exactly once and no other step
    // with it.
    EXPECT_EQ(tutorials, std::vector<std::string>{GuideState::kBuyWeaponStep});
    const std::string window = "guide_01_panel01/";
    EXPECT_EQ(LabelText("GuideState", "guide_01panel", window + "guide_01_title01"), "Newbie Pack");
    EXPECT_EQ(LabelText("GuideState", "guide_01panel", window + "guide_01_action/guide_01_action"), "CHECK IT");
    EXPECT_EQ(LabelText("GuideState", "guide_01panel", window + "guide_01_content01"), tip->describe);

    TapAndSettle("GuideState", "guide_01panel", window + "guide_01_action/guide_01_action01");
    // The tip's btn_action is the key of the offer that its button restarts.
    auto offer = data.GetLtoInfoByKey(tip->btn_action);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->is_offering);
    EXPECT_TRUE(TimeProvider::Instance().GetBgTimer(offer->TimerKey())) << "a fresh countdown";
    // Guards the calls to back() below, which need at least one event.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "GuideInfo");
    // The id is the tip's title, an underscore and the name of the button pressed.
    EXPECT_EQ(events.back().second, (AnalyticsLogger::Parameters{{"id", "Newbie Pack_guide_01_action01"},
                                                                 {"button_type", "guide_01_action01"}}));

    AnalyticsLogger::SetService(service);
    Screens::GetServices() = saved;
}

TEST_F(DialogTest, WithAnExitAdvertTheQuitDialogShowsItAndMakesRoomAboveAndBelow) {
    ReachMain();
    ExitAdvertHost host(CurrentHost());
    // The host is changed before the dialog opens, so that the dialog already finds an advert
    // ready when it lays itself out.
    SetHost(&host);
    Open("QuitState");
    auto anchorY = [&](const char* path) {
        return Find("QuitState", "quitpanel", path)->GetComponent<Anchor>()->relativeOffset.y;
    };
    // Without an advert these offsets are 0.6 and 0.4. Here they move apart to 0.9 and 0.08, which
    // widens the gap between question and buttons from 0.2 to 0.82.
    EXPECT_FLOAT_EQ(anchorY("quit_quit01"), 0.9f);
    for (const char* row : {"quit_panelyes", "quit_panelno", "quit_panelmoregames"})
        EXPECT_FLOAT_EQ(anchorY(row), 0.08f);
    // Nothing has been hidden yet; the exact list also shows that the advert was asked for only
    // once.
    EXPECT_EQ(host.calls, std::vector<std::string>{"showExitAds"});
    Picture("quit-with-advert");
    TapAndSettle("QuitState", "quitpanel", "quit_window/quit_close");
    EXPECT_EQ(CurrentKey(), "MainState");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"showExitAds", "hideExitAds"})) << "hidden once the tween ends";
    // The replacement is a local object, so the former host must be back before the test returns.
    SetHost(host.inner);
}

TEST_F(DialogTest, TheOneTimeOfferAsksBeforeItGoesAndShortOfGoldComesBackFromTheCurrencyShop) {
    ReachMain();
    GameData& data = GameData::Instance();
    std::shared_ptr<GuideInfo> tip;
    for (const auto& row : data.SelectAll<GuideInfo>()) {
        // Takes the first row of this pack type; later ones are passed over once tip is set.
        if (row->pack_type == 4 && !tip) tip = row;
    }
    const auto weapon = data.GetWeaponInfo("WeaponInfo_05");
    ASSERT_TRUE(tip && weapon);
    const auto item = data.GetItemInfo(weapon->ID);
    // The price has to be above zero, or a player without gold could pay it and the way through
    // the shop would not be reached.
    ASSERT_TRUE(item && item->price2_count > 0);
    // The expected label: a second price of 155 gives 46.5, which the cast cuts to 46.
    const std::string price = std::to_string(int((1.0f - 0.7f) * float(item->price2_count)));
    const std::string offer = "onetimeoffer_01panel", window = "onetimeoffer_01_panel01/";
    const std::string choice = "onetimeofferchoice_01panel", buttons = "onetimeofferchoice_01_panel01/";

    Open("OneTimeOfferState", {tip, weapon});
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_content1"),
              weapon->name + " RODUZA RIFLE");
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_content2"), tip->describe);
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_okbtn/onetimeoffer_01_oklabel"), price)
        << "about 30 % of the second price, cut towards zero";

    // Closing asks first; going on comes back to the same weapon at the same price.
    TapAndSettle("OneTimeOfferState", offer, window + "onetimeoffer_01_close");
    ASSERT_EQ(CurrentKey(), "OneTimeOfferChoiceState");
    TapAndSettle("OneTimeOfferChoiceState", choice, buttons + "onetimeofferchoice_01_continuebtn");
    ASSERT_EQ(CurrentKey(), "OneTimeOfferState");
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_content1"),
              weapon->name + " RODUZA RIFLE");
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_okbtn/onetimeoffer_01_oklabel"), price);

    // A new player has no gold: nothing is paid, the shop opens on the gold page, and back on the main screen the
    // offer comes again.
    const int gold = data.GetItemInfo(GameData::ID_GOLDS)->count;
    TapAndSettle("OneTimeOfferState", offer, window + "onetimeoffer_01_okbtn");
    // The tap on the offer does not change the screen at once, so the shop is given up to 3 more
    // seconds.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "PaymentState"; }, 3));
    RunSeconds(1);
    // Neither count may have moved: no gold was spent and the weapon was not handed over.
    EXPECT_EQ(data.GetItemInfo(GameData::ID_GOLDS)->count, gold);
    EXPECT_EQ(data.GetItemInfo(weapon->ID)->count, 0);
    Screens::Last();
    // The test only leaves the shop; the game itself has to bring the offer back, for which it
    // gets 4 seconds. On failure the message names the screen it stopped at.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == "OneTimeOfferState"; }, 4)) << CurrentKey();
    RunSeconds(0.5f);
    // The returned offer has to take taps again, since the steps below close it by its buttons.
    EXPECT_FALSE(WidgetManager::Instance().IsLocked());
    EXPECT_EQ(LabelText("OneTimeOfferState", offer, window + "onetimeoffer_01_okbtn/onetimeoffer_01_oklabel"), price);

    // Leaving goes back past the offer to the screen both were over, and the offer does not come again.
    TapAndSettle("OneTimeOfferState", offer, window + "onetimeoffer_01_close");
    TapAndSettle("OneTimeOfferChoiceState", choice, buttons + "onetimeofferchoice_01_leavebtn");
    // Gives an offer that wrongly came back the time to appear; checked straight after the tap,
    // the main screen could pass too early.
    RunSeconds(1);
    EXPECT_EQ(CurrentKey(), "MainState");
}
