/*
 * Draws a four-page panel and pays out finished goals. ShowPage is the centre: it remembers the
 * page, leaves just that page's panel active, fills it, moves the tab and sets the advert to suit.
 * Reset reaches it with the page asked for or the remembered one, while the tab buttons call it
 * directly. A claim goes from OnClick through Claim, which filters it, to Grant, which stores the
 * reward, redraws the page and opens the reward screen. The VIP page also depends on `vipOffset`,
 * which the arrows move and Init sets.
 */
#include "screens/shop/PlayerInfoState.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "core/Logger.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/shop/ClaimRows.h"
#include "screens/shop/ShopWidgets.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"

namespace {

using PageInfo = PlayerInfoState::PageInfo;

// Indexed by weapon type minus one. ShowProfile writes the names with it and OnClick finds the
// tapped type with it, so the order has to suit both.
constexpr const char* kWeaponPanels[] = {"playerinfo_panelweapon01", "playerinfo_panelweapon02",
                                         "playerinfo_panelweapon03"};
// Horizontal offsets of the "VIP_next" view: centred when it stands alone at the top level, to the
// side when the current level is shown too.
constexpr float kNextCentred = 0.5f;
constexpr float kNextBeside = 0.75f;

/// The report texts are the player's preferences: one that does not format is shown as it stands.
std::string Report(const std::string& format, const std::vector<int>& values) {
    // The values are only known at run time, hence the dynamic store. "{} of {}" with 3 and 9
    // gives "3 of 9".
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (int value : values) args.push_back(value);
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& error) {
        Logger::W("a mission report text does not format (" + std::string(error.what()) + ")");
        return format;
    }
}

// A plain number is clamped to the enum's range, so 7 opens the VIP page and -1 the profile. Any
// other payload gives nothing, and Reset falls back to the last page.
std::optional<PageInfo> PageOf(const engine::Value& message) {
    if (message.Is<PageInfo>()) return message.As<PageInfo>();
    if (message.Is<int>()) return PageInfo(std::clamp(message.As<int>(), 0, 3));
    return std::nullopt;
}

void SetLocked(bool locked) {
    WidgetManager::Instance().SetLocked(locked);
}

}  // namespace

void PlayerInfoState::Init() {
    tabs = WidgetCompHolder::Make("playerinfotabpanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(tabs);
    profile = WidgetCompHolder::Make("playerinfopanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(profile);
    achievements = WidgetCompHolder::Make("achievepanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(achievements);
    challenges = WidgetCompHolder::Make("dailychallengepanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(challenges);
    vip = WidgetCompHolder::Make("VIPpanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(vip);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    Subscribe(true);
    GameData& data = GameData::Instance();
    // Read once here. The list's size bounds the arrows in OnClick, and the offset starts at the
    // player's own level.
    vipInfos = data.GetVipInfos();
    vipOffset = data.GetCurrentVipInfoIndex();
}

// Relies on shared_from_this, so the state must be owned by a shared_ptr both when Init subscribes
// and when Destroy unsubscribes.
void PlayerInfoState::Subscribe(bool on) {
    auto self = std::static_pointer_cast<PlayerInfoState>(shared_from_this());
    const IBus::Action<std::shared_ptr<VipInfo>> listener{self, &PlayerInfoState::OnVipInfo};
    if (on)
        PellamVantor::Instance().EventRegister(listener);
    else
        PellamVantor::Instance().EventUnregister(listener);
}

void PlayerInfoState::Destroy() {
    AbsRoduzaPanelState::Destroy();
    Subscribe(false);
}

void PlayerInfoState::Reset(const UIMessages& messages) {
    SetLocked(false);
    topBar->Reset(messages);
    const std::optional<PageInfo> asked = messages.empty() ? std::nullopt : PageOf(messages[0]);
    ShowPage(asked.value_or(lastPageInfo));
    // Unlocks a second time after 0.3 real seconds, which also releases a lock set in between. The
    // lambda captures nothing, so it may run after this state is gone.
    Screens::DelayReal([] { SetLocked(false); }, 0.3f);
}

void PlayerInfoState::ShowPage(PageInfo page) {
    // Stored first because OnShowAds, called at the end, reads it, and because a later Reset({})
    // returns to it.
    lastPageInfo = page;
    GameData& data = GameData::Instance();
    if (auto* red = tabs->GetComponent<engine::Sprite>("playerinfo_stylebtn02/playerinfo_red")) {
        red->SetEnabled(data.IsAvailableAchievement());
    }
    if (auto* red = tabs->GetComponent<engine::Sprite>("playerinfo_stylebtn03/playerinfo_red")) {
        red->SetEnabled(data.IsAvailableDailyChallenge());
    }
    // The panels are switched before the page is filled. Activation is recursive, so the parts
    // ShowVip hides would come back if this ran after it.
    vip->go->SetActiveRecursively(page == PageInfo::Vip);
    challenges->go->SetActiveRecursively(page == PageInfo::DailyChallenge);
    achievements->go->SetActiveRecursively(page == PageInfo::Achieve);
    profile->go->SetActiveRecursively(page == PageInfo::PlayerInfo);
    switch (page) {
        case PageInfo::Vip: ShowVip(); break;
        case PageInfo::DailyChallenge:
        case PageInfo::Achieve: ShowList(page); break;
        case PageInfo::PlayerInfo: ShowProfile(); break;
    }
    // The enum value doubles as the tab index, so renumbering PageInfo would light the wrong tab.
    if (auto* tab = tabs->GetComponent<UISwitcher>("_UI/Switch_Tab")) tab->Switch(int(page));
    OnShowAds();
}

void PlayerInfoState::ShowVip() {
    GameData& data = GameData::Instance();
    const int points = GameContext::Instance().st_vippoint();
    const auto next = data.GetNextVipInfo();
    // With no next level `needed` is 0: the label ends in "/0" and the bar is full, which also
    // avoids dividing by zero. Otherwise 30 points of 120 fill a quarter.
    const int needed = next ? next->vip_point : 0;
    ShopWidgets::SetText(*vip->go, "VIP_itempanel01/VIP_levellabel",
                         std::to_string(points) + "/" + std::to_string(needed));
    if (auto* bar = vip->GetComponent<engine::Sprite>("VIP_itempanel01/VIP_progress")) {
        bar->fillAmount = needed > 0 ? std::clamp(float(points) / float(needed), 0.0f, 1.0f) : 1.0f;
    }
    // These follow the level being browsed, while the progress bar above follows the player's own
    // points.
    const auto a = data.GetVipInfoOffset(vipOffset);
    const auto b = data.GetVipInfoOffset(vipOffset + 1);
    // Without both records the two views stay as they were and the visit is not logged.
    if (!a || !b) return;
    // Equal records at neighbouring offsets mean there is no higher level to show. The left view
    // and the arrow are then hidden, and the other view moves to the centre under the title "Max".
    const bool top = *a == *b;
    engine::GameObject& current = vip->GetChild("VIP_current");
    engine::GameObject& following = vip->GetChild("VIP_next");
    SetVipInfo(current, *a, false);
    SetVipInfo(following, *b, top);
    current.SetActive(!top);
    vip->GetChild("arrow").SetActive(!top);
    if (auto* anchor = following.GetComponent<engine::Anchor>()) {
        anchor->relativeOffset.x = top ? kNextCentred : kNextBeside;
    }
    // Logged with the key of the state the player came from, or an empty string. The arrows redraw
    // through Reset, so each press that gets this far logs again.
    const auto last = GetLastState();
    AnalyticsLogger::Instance().open_Vip(last ? last->Key() : std::string());
}

void PlayerInfoState::SetVipInfo(engine::GameObject& view, const VipInfo& vipInfo, bool max) {
    ShopWidgets::SetText(view, "VIP_title", max ? "Max" : vipInfo.name);
    ShopWidgets::SetText(view, "VIP_contents", vipInfo.description);
}

void PlayerInfoState::ShowProfile() {
    GameData& data = GameData::Instance();
    GameContext& c = GameContext::Instance();
    engine::GameObject& page = *profile->go;
    // The placeholders take these values by position, so changing the order here changes what the
    // stored texts report. The same holds for the second text below.
    ShopWidgets::SetText(
        page, "playerinfo_info101",
        Report(c.missionreport_l(),
               {c.st_enemy_killed_total(), c.st_headshot_total(), c.st_explode_killed(), c.st_roduza_killed(),
                c.st_assault_killed(), c.st_pistol_killed(), c.st_quick_killed()}));
    ShopWidgets::SetText(page, "playerinfo_info102",
                         Report(c.missionreport_r(),
                                {c.st_time_played(), c.st_mission_complete(), c.st_bucks_earned(), c.st_weapon_owned(),
                                 c.st_powerup_used(), c.st_gold_spent(), c.st_highest_rating()}));
    // Without a level record the rank is blank and the level reads "LV.1".
    const auto level = data.GetCurrentLevelup();
    ShopWidgets::SetText(page, "playerinfo_playername1", level ? level->rank : std::string());
    ShopWidgets::SetText(page, "playerinfo_levellabel", "LV." + std::to_string(level ? level->level : 1));
    if (auto* bar = profile->GetComponent<engine::Sprite>("playerinfo_progress")) {
        bar->fillAmount = data.GetLevelupProgress();
    }
    const std::string digit = data.GetVipName();
    ShopWidgets::SetText(page, "playerinfo_vip_level", digit);
    ShopWidgets::SetText(page, "playerinfo_vip_level1", "VIP " + digit);
    if (auto* bar = profile->GetComponent<engine::Sprite>("playerinfo_progressvip")) {
        const auto next = data.GetNextVipInfo();
        const int needed = next ? next->vip_point : 0;
        // The same fraction as on the VIP page, full when no next level exists.
        bar->fillAmount = needed > 0 ? std::clamp(float(c.st_vippoint()) / float(needed), 0.0f, 1.0f) : 1.0f;
    }
    for (int type = 1; type <= 3; ++type) {
        const auto weapon = data.GetEquipedWeaponInfo(type);
        // An empty slot writes an empty name, clearing that of a weapon equipped earlier.
        ShopWidgets::SetText(
            page, std::string("playerinfo_panelweapon101/") + kWeaponPanels[type - 1] + "/playerinfo_packgetitle02",
            weapon ? weapon->name : std::string());
    }
}

// Handles both list pages; a page other than DailyChallenge is taken as the achievements. `rows`
// stays null when the adapter is missing, and then no clicks are routed.
void PlayerInfoState::ShowList(PageInfo page) {
    GameData& data = GameData::Instance();
    engine::Transform* rows = nullptr;
    if (page == PageInfo::DailyChallenge) {
        if (auto* adapter = challenges->go->GetComponent<DailyChallengeAdapter>()) {
            adapter->SetItems(data.GetDailyChallenges());
            adapter->Reset();
            rows = adapter->GetRowParent();
        }
    } else if (auto* adapter = achievements->go->GetComponent<AchievementAdapter>()) {
        adapter->SetItems(data.GetAchievementInfos());
        adapter->Reset();
        rows = adapter->GetRowParent();
    }
    if (rows) ShopWidgets::RouteClicks(*this, *rows->GetGameObject());
}

// The VIP page is shown without the advert and the others have it at the bottom. ShowPage calls
// this on every page change, so the advert follows the tabs.
void PlayerInfoState::OnShowAds() {
    if (lastPageInfo == PageInfo::Vip)
        PellamPlatform::HideFeatureview();
    else
        PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
}

void PlayerInfoState::OnHideAds() {
    PellamPlatform::HideFeatureview();
}

// T is the shared pointer to an achievement or a challenge, not the record itself. Both kinds
// carry the reward fields and the flag used here.
template <class T>
void PlayerInfoState::Grant(T& record, PageInfo page) {
    GameData& data = GameData::Instance();
    {
        // The claimed flag and the granted items belong to one batch. The inner braces end it
        // before Reset reads the data for the redraw.
        const GameData::Batch recordedAndGranted(data);
        record->is_rewarded = true;
        data.Update(record);
        data.UpdateItemInfo(record->reward_id, record->reward_count, true);
    }
    Reset({engine::Value(page)});
    // A separate record for the reward screen, so that its count is the amount just won and not
    // the player's holdings. The icon is left unset if the item is unknown.
    auto shown = std::make_shared<ItemInfo>();
    shown->ID = record->reward_id;
    if (auto item = data.GetItemInfo(record->reward_id)) shown->icon = item->icon;
    shown->count = record->reward_count;
    Screens::Next("RewardState",
                  {engine::Value(std::string("REWARD")), engine::Value(std::vector<std::shared_ptr<ItemInfo>>{shown})});
}

void PlayerInfoState::Claim(engine::GameObject& button) {
    const float now = engine::Time::RealTime();
    // After a claim at 10.0 s, a tap at 10.3 is dropped and does not restart the wait, so one at
    // 10.6 passes.
    if (now - lastRewardTime <= kClaimSpacing) return;
    // Noted before the payload is examined, so a tap that grants nothing still starts the wait.
    lastRewardTime = now;
    auto* click = button.GetComponent<WidgetClick>();
    if (!click) return;
    if (click->obj.Is<std::shared_ptr<AchievementInfo>>()) {
        auto achievement = click->obj.As<std::shared_ptr<AchievementInfo>>();
        // The flag set by Grant stops a second payout of the same record once the spacing has
        // passed.
        if (!achievement || achievement->is_rewarded) return;
        Grant(achievement, PageInfo::Achieve);
        AnalyticsLogger::Instance().Achievement(achievement->id);
    } else if (click->obj.Is<std::shared_ptr<DailyChallengeInfo>>()) {
        auto challenge = click->obj.As<std::shared_ptr<DailyChallengeInfo>>();
        if (!challenge || challenge->is_rewarded) return;
        Grant(challenge, PageInfo::DailyChallenge);
        AnalyticsLogger::Instance().Daily_Task(challenge->id);
    }
}

void PlayerInfoState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    // Kept at 0 or more because std::clamp needs its upper bound no lower than its lower one. Four
    // levels give 3, an empty list gives 0.
    const int lastVip = std::max(int(vipInfos.size()) - 1, 0);
    if (name == "playerinfo_btn06") {
        ShowPage(PageInfo::PlayerInfo);
    } else if (name == "playerinfo_btn07") {
        ShowPage(PageInfo::Achieve);
    } else if (name == "playerinfo_btn08") {
        ShowPage(PageInfo::DailyChallenge);
    } else if (name == "playerinfo_btn09") {
        ShowPage(PageInfo::Vip);
    } else if (name == "arrow_left" || name == "arrow_leftbg") {
        // Stops at the first level. The empty Reset then redraws the remembered page with the new
        // offset.
        vipOffset = std::clamp(vipOffset - 1, 0, lastVip);
        Reset({});
    } else if (name == "arrow_right" || name == "arrow_rightbg") {
        vipOffset = std::clamp(vipOffset + 1, 0, lastVip);
        Reset({});
    } else if (name == "VIP_goldbtn03") {
        Screens::Next("PaymentState", {engine::Value(std::string(GameData::ID_GOLDS))});
    } else if (name == "playerinfo_btn10") {
        engine::Transform* parent = go->GetTransform()->GetParent();
        const std::string panel = parent ? parent->GetGameObject()->GetName() : std::string();
        // The button's name is the same in the three weapon panels, so its parent's name tells
        // which type to open: "playerinfo_panelweapon02" is type 2.
        for (int type = 1; type <= 3; ++type) {
            if (panel == kWeaponPanels[type - 1]) {
                Screens::Next("WeaponUpgradeState", {engine::Value(GameData::Instance().GetEquipedWeaponInfo(type))});
            }
        }
    } else if (name == "achieve_goldbtn03") {
        Claim(*go);
    }
}
