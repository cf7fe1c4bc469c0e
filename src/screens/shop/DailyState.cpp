/*
 * Shows the login rewards as rows and pays them out. Reset hands the reward records to the row
 * adapter, which asks Daily for the state of each day and picks the look; a click on a claim
 * button then goes to ClaimDay or ClaimVip. Both change the saved state first and call Reset
 * again, so the rows are redrawn from that state and not patched by hand. The saved VIP flag links
 * the two halves: ClaimVip sets it, and ResetView reads it to decide whether the last claimed day
 * still offers the extra.
 */
#include "screens/shop/DailyState.h"

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "missions/daily/Daily.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/shop/PlayerInfoState.h"
#include "screens/shop/ShopWidgets.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"

namespace {

// Days are counted from 0 here, so this is the seventh.
constexpr int kLastDay = 6;
constexpr const char* kWeaponName = "Roduza Rifle SVD";

engine::Label* LabelOf(engine::GameObject& view, const char* path) {
    engine::GameObject* child = view.FindChild(path);
    return child ? child->GetComponent<engine::Label>() : nullptr;
}

engine::Sprite* SpriteOf(engine::GameObject& view, const char* path) {
    engine::GameObject* child = view.FindChild(path);
    return child ? child->GetComponent<engine::Sprite>() : nullptr;
}

void Show(engine::GameObject& view, const char* path, bool shown) {
    if (engine::GameObject* child = view.FindChild(path)) child->SetActive(shown);
}

// Switches the label component alone; the object and its other components stay active, unlike with
// Show.
void Enable(engine::GameObject& view, const char* path, bool enabled) {
    if (auto* label = LabelOf(view, path)) label->SetEnabled(enabled);
}

// An unknown id gives an empty icon name instead of failing.
std::string IconOf(const std::string& id) {
    const auto item = GameData::Instance().GetItemInfo(id);
    return item ? item->icon : std::string();
}

/// The row frame for a day to claim, and for the others.
void SetLook(engine::GameObject& view, bool claim, bool rewarded) {
    // `claim` outranks `rewarded`: the done mark and its frame need a day that is rewarded and has
    // nothing to claim. With both false the row shows a plain day without a mark. The day and
    // count labels swap their two text colours between the looks, to suit the changed backgrounds.
    UIStyleManager& style = UIStyleManager::Instance();
    Show(view, "dailybonus_01_done", !claim && rewarded);
    Enable(view, "dailybonus_01_claim", claim);
    Show(view, "dailybonus_01_claimbtn91", claim);
    Show(view, "dailybonus_01_frame02", !claim);
    Show(view, "dailybonus_01_frame03", claim);
    Show(view, "dailybonus_01_frame04", !claim && rewarded);
    WidgetRes::SetSprite(SpriteOf(view, "dailybonus_01_frame01"),
                         claim ? "UI/2_all_01.frame_buckgoldshop_02" : "UI/2_all_01.frame_mission_01");
    WidgetRes::SetSprite(SpriteOf(view, "dailybonus_01_nub1bg"),
                         claim ? "UI/2_all_01.bn_yellow_01_P" : "UI/2_all_01.bar_mission_01_di");
    if (auto* day = LabelOf(view, "dailybonus_01_day1"))
        day->color = style.GetColor(claim ? "Color_Text_02" : "Color_Text_01");
    if (auto* count = LabelOf(view, "dailybonus_01_nub1")) {
        count->color = style.GetColor(claim ? "Color_Text_01" : "Color_Text_02");
    }
}

}  // namespace

void DailyRewardAdapter::SetInfo(engine::GameObject& view, const DailyRewardInfo& item, int index) {
    // Both tests are needed: a weapon on an earlier day, or another reward on the last one, gets
    // the ordinary picture.
    const bool weapon = index == kLastDay && item.GetRewardId().find("Weapon") != std::string::npos;
    Show(view, "dailybonus_01_gifticon01", !weapon);
    // Hidden for the plain row because ResetView turns it on for the VIP extra; a view filled
    // again would otherwise keep it.
    Show(view, "dailybonus_01_goldicon1", false);
    Show(view, "dailybonus_01_gifticon02", weapon);
    Show(view, "dailybonus_01_nub1", true);
    WidgetRes::SetSprite(SpriteOf(view, weapon ? "dailybonus_01_gifticon02" : "dailybonus_01_gifticon01"),
                         item.GetRewardIcon());
    if (weapon) {
        // Replaces the count that ResetView wrote just before, so this call has to come after that
        // one.
        if (auto* count = LabelOf(view, "dailybonus_01_nub1")) count->text = kWeaponName;
    }
}

void DailyRewardAdapter::ResetView(int index, engine::GameObject& view) {
    const auto item = GetItem(index);
    if (!item) return;
    // The row is first written as an ordinary day, and the VIP branch below then overwrites parts
    // of it. Index 0 reads "Day 1".
    if (auto* day = LabelOf(view, "dailybonus_01_day1")) day->text = "Day " + std::to_string(index + 1);
    if (auto* count = LabelOf(view, "dailybonus_01_nub1")) count->text = ItemInfo::GetStr(item->GetRewardCount());
    SetInfo(view, *item, index);
    Daily& daily = Daily::Current();
    const AbsDaily::DailyState state = daily.GetDailyState(index);
    const bool vipClaimed = GameContext::Instance().GetKvPref<bool>(DailyState::kVipRewarded);
    if (state == AbsDaily::DailyState::Available) {
        SetLook(view, true, false);
    } else if (index != daily.GetLastRewardedDay() || vipClaimed) {
        SetLook(view, false, state == AbsDaily::DailyState::Rewarded);
    } else {
        // The day claimed last: its row offers the VIP level's extra of the day.
        GameData& data = GameData::Instance();
        const auto vip = data.GetCurrentVipInfo();
        SetLook(view, true, false);
        if (auto* day = LabelOf(view, "dailybonus_01_day1")) day->text = "VIP";
        if (auto* claim = LabelOf(view, "dailybonus_01_claim")) {
            // Zero points, or no VIP record, turns the button into an invitation. ClaimVip makes
            // the same split on vip_point.
            claim->text = vip && vip->vip_point > 0 ? "CLAIM" : "JOIN VIP";
        }
        // Without a VIP record the row keeps the day's own count and icons under the "VIP"
        // heading.
        if (!vip) return;
        if (auto* count = LabelOf(view, "dailybonus_01_nub1")) count->text = std::to_string(vip->daily_extra_count);
        const std::string icon = IconOf(vip->daily_extra_id);
        for (const char* path : {"dailybonus_01_gifticon01", "dailybonus_01_goldicon1"}) {
            Show(view, path, true);
            WidgetRes::SetSprite(SpriteOf(view, path), icon);
        }
        // On the last day the weapon picture may be the one showing, so it gets the extra's icon
        // as well.
        if (index == kLastDay) WidgetRes::SetSprite(SpriteOf(view, "dailybonus_01_gifticon02"), icon);
    }
}

void DailyState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
}

void DailyState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    auto* adapter = panel->go->GetComponent<DailyRewardAdapter>();
    if (!adapter) {
        Logger::E(std::string(kPanel) + ": no DailyRewardAdapter on its root");
        return;
    }
    adapter->SetItems(GameData::Instance().SelectAll<DailyRewardInfo>());
    adapter->Reset();
    // Clicks are routed after the adapter's reset, once the rows are in place under their parent.
    // As claims call Reset too, the routing is renewed each time.
    ShopWidgets::RouteClicks(*this, *adapter->GetRowParent()->GetGameObject());
}

void DailyState::ShowReward(const std::string& id, int count) {
    // A fresh record is built because its count must be the amount just won, not the amount the
    // player holds.
    auto shown = std::make_shared<ItemInfo>();
    shown->ID = id;
    shown->icon = IconOf(id);
    shown->count = count;
    Screens::Next("RewardState",
                  {engine::Value(std::string("REWARD")), engine::Value(std::vector<std::shared_ptr<ItemInfo>>{shown})});
}

void DailyState::ClaimDay(engine::GameObject& button) {
    GameData& data = GameData::Instance();
    GameContext& context = GameContext::Instance();
    // The day counter and the first-reward flag change before the claim is tried, so they move on
    // even if it is refused.
    context.st_game_day(context.st_game_day() + 1);
    context.st_first_dailyreward(true);
    engine::Transform* parent = button.GetTransform()->GetParent();
    // The name is copied, since the reset below redraws the rows and the name is still needed for
    // the report at the end.
    const std::string row = parent ? parent->GetGameObject()->GetName() : std::string();
    int index = -1;
    for (int day = 0; day <= kLastDay; ++day) {
        // The day is found by building each row's name and comparing: a parent named
        // "DailyRewardInfo003" gives index 3. With no match the index stays -1 and nothing is
        // claimed.
        if (row == ListRowName<std::shared_ptr<DailyRewardInfo>>(day)) index = day;
    }
    std::string id;
    int count = 0;
    bool claimed = false;
    if (index >= 0) {
        if (const auto reward = data.GetDailyRewardInfo(index)) {
            id = reward->GetRewardId();
            count = reward->GetRewardCount();
            claimed = Daily::Current().RewardOne(index);
        }
    }
    // Starts a random daily offer unless one is running, whether or not the claim went through.
    if (!data.IsOffering(LtoInfo::TYPE_DAILY)) {
        if (const auto offer = data.RandomLtoInfo(LtoInfo::TYPE_DAILY)) offer->Offering(true);
    }
    // A refused claim ends here, with no redraw, no reward screen and no report.
    if (!claimed) return;
    Reset({});
    // A weapon closes this dialog and opens the weapon's own page; other rewards are shown by
    // RewardState.
    if (id.find("WeaponInfo") != std::string::npos) {
        Screens::Last();
        Screens::Next("WeaponSelectState", {engine::Value(data.GetWeaponInfo(id))});
    } else {
        ShowReward(id, count);
    }
    AnalyticsLogger::Instance().Daily_Reward(row);
}

void DailyState::ClaimVip() {
    GameData& data = GameData::Instance();
    GameContext& context = GameContext::Instance();
    const auto vip = data.GetCurrentVipInfo();
    if (vip && vip->vip_point == 0) {
        // The cast gives null if the main screen is not there or is of another type, and the lock
        // is then skipped.
        if (auto main =
                std::dynamic_pointer_cast<AbsRoduzaPanelState>(WidgetManager::Instance().GetState("MainState"))) {
            main->lockCheckGuideInfo = true;
        }
        Screens::Last();
        Screens::Next("PlayerInfoState", {engine::Value(PlayerInfoState::PageInfo::Vip)});
    } else if (vip && !context.GetKvPref<bool>(kVipRewarded)) {
        // The flag is set before the redraw, as ResetView reads it to drop the offer. It also
        // makes a second press grant nothing.
        context.SetKvPref<bool>(kVipRewarded, true);
        data.VipReward();
        Reset({});
        ShowReward(vip->daily_extra_id, vip->daily_extra_count);
    }
    // Reported for every outcome, the visit to the VIP page included, with an empty name when
    // there is no VIP record.
    AnalyticsLogger::Instance().Daily_Reward(vip ? vip->name : std::string());
}

void DailyState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "dailybonus_01_close") {
        Screens::Last();
    } else if (name == "dailybonus_01_gifticon02") {
        Screens::Last();
        Screens::Next("WeaponSelectState", {engine::Value(GameData::Instance().GetWeaponInfo(kDay7Weapon))});
    } else if (name == "dailybonus_01_claimbtn91") {
        // Day rows and the VIP offer share this button name, so the number of days still available
        // decides which claim runs, not the look of the row pressed.
        if (Daily::Current().GetAvailableDayCount() > 0)
            ClaimDay(*go);
        else
            ClaimVip();
    } else if (name == "dailybonus_01_claimbtn_vip") {
        ClaimVip();
    }
}
