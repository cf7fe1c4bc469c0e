/*
 * Presents a festival: one offer, up to two event cards and tabs for further events. Reset is the
 * centre: a message with a festival reloads the lists and picks the tab, while an empty one
 * redraws from the lists already held. It then fills the offer and the cards and last of all hands
 * out rewards of finished events. The cards store their mission and event in the click components,
 * and OnClick reads them back from there. An update action, registered from Init to Destroy, keeps
 * the offer's countdown current.
 */
#include "screens/festival/FestivalState.h"

#include <cmath>

#include <fmt/format.h>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/reflection/ClassHelper.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/base/Text.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "missions/daily/FestivalManager.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"

namespace {

// SetEvent runs for both cards, including one left without an event. The order of kTabs is the tab
// index.
constexpr const char* kCards[] = {"event_detail01", "event_detail02"};
constexpr const char* kTabs[] = {"event_tab01_button", "event_tab02_button"};
constexpr const char* kPackage = "event_package01/";
constexpr const char* kMission = "mission_panelmission/";

// The standard colours of the recommendation counts: met, nearly met.
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kYellow{1, 0.92f, 0.016f, 1};

FestivalManager::Clock::time_point FestivalNow() {
    // Events are judged by the server's time as the manager holds it, not by the device clock.
    return FestivalManager::Instance().serverNow;
}

const char* StatSprite(const std::string& key) {
    if (key == "KEY_DAMAGE") return "gunstyle_05";
    if (key == "KEY_RELOAD") return "gunstyle_03";
    if (key == "KEY_ZOOM") return "gunstyle_02";
    if (key == "KEY_STABILITY") return "gunstyle_04";
    // Any other key ends up with this picture.
    return "gunstyle_01";
}

int Progress(EventInfo& event) {
    // The count of the event's condition, 0 if never stored. It picks the mission of the card and
    // sets how hard its limits are.
    return GameContext::Instance().GetKvPref<int>(event.GetConditionKey(), 0);
}

/// The payload a click component carries, or an empty value.
engine::Value Payload(engine::GameObject* go) {
    auto* click = go ? go->GetComponent<WidgetClick>() : nullptr;
    // Both a missing object and a missing component give an empty value, so callers test the type
    // with Is before they read it.
    return click ? click->obj : engine::Value();
}

}  // namespace

// A curve over the progress count, cut down to a whole number: 0 gives 18.8, so 18; 10 gives 12 -
// 1.09 + 18.8 = 29.71, so 29. It peaks near x = 55 at 51 and falls after that, because the squared
// term is negative.
int FestivalState::DamageLimit(int x) {
    const float fx = float(x);
    const float value = fx * 1.2f + (fx * -0.0109f) * fx + 18.8f;
    return int(std::trunc(value));
}

// The same shape, but much flatter: 0 gives 29.35, so 29, and 10 gives 6.5 - 0.09 + 29.35 = 35.76,
// so 35. It peaks only near x = 361.
int FestivalState::ReloadLimit(int x) {
    const float fx = float(x);
    const float value = fx * 0.65f + (fx * -0.0009f) * fx + 29.35f;
    return int(std::trunc(value));
}

void FestivalState::Init() {
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    uiHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(uiHolder);
    // Looked up once and kept, since UpdateFrame needs it again and again; that method tests the
    // reference before use.
    packageTime = engine::Ref<engine::Label>(uiHolder->GetComponent<engine::Label>("event_package01/shop_time"));
    auto self = std::static_pointer_cast<FestivalState>(shared_from_this());
    // Destroy must remove this same pair of object and method.
    Handler::Instance().AddUpdateAction({self, &FestivalState::UpdateFrame});
}

void FestivalState::Destroy() {
    // The handler may already be gone when the screen is destroyed, and then there is nothing to
    // remove.
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<FestivalState>(shared_from_this());
        handler->RemoveUpdateAction({self, &FestivalState::UpdateFrame});
    }
    AbsRoduzaPanelState::Destroy();
}

void FestivalState::UpdateFrame() {
    // The action stays registered while another screen is in front, so the work is skipped there.
    if (Screens::CurrentKey() != "FestivalState") return;
    if (ltoInfos.empty() || !packageTime) return;
    packageTime->text = ltoInfos.front()->GetTimeStr();
    // Without a countdown its strip and clock go too, rather than stand empty.
    const bool counting = !packageTime->text.empty();
    for (const char* part : {"event_package01/shop_timebg", "event_package01/shop_clock"}) {
        if (auto* widget = uiHolder->GetComponent<engine::Widget>(part)) widget->SetEnabled(counting);
    }
}

void FestivalState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    topBar->Reset(messages);
    GameData& data = GameData::Instance();
    if (!messages.empty() && messages[0].Is<std::shared_ptr<FestivalInfo>>()) {
        festivalInfo = messages[0].As<std::shared_ptr<FestivalInfo>>();
        // Only a message with a festival gets here. Switching tabs resets with no message and so
        // keeps the lists and the chosen tab; a purchase passes the festival again to have the
        // offers read anew.
        currentEventGroupIndex = 0;
        ltoInfos = data.GetLtoInfos(*festivalInfo);
        weaponInfos = data.GetWeaponInfos(*festivalInfo);
        allEvents = data.GetEventInfos(*festivalInfo);
        const auto now = FestivalNow();
        for (std::size_t i = 0; i < allEvents.size(); ++i) {
            // The last available event wins. With two events to a tab, an available event at index
            // 3 opens tab 3 / 2 = 1.
            if (allEvents[i]->IsAvailable(now)) currentEventGroupIndex = int(i) / kEventsPerTab;
        }
    }
    if (!festivalInfo) return;

    eventInfos.clear();
    // Copies the slice of the open tab. It may come out short or empty, and SetEvent hides the
    // cards that get nothing.
    for (std::size_t i = std::size_t(currentEventGroupIndex) * std::size_t(kEventsPerTab);
         i < allEvents.size() && eventInfos.size() < std::size_t(kEventsPerTab); ++i) {
        eventInfos.push_back(allEvents[i]);
    }

    if (auto* title = uiHolder->GetComponent<engine::Label>("event_title")) title->text = festivalInfo->description;
    // A tab with no event of its own is not offered; a festival of one tab shows no tabs at all.
    const int tabCount = int((allEvents.size() + kEventsPerTab - 1) / kEventsPerTab);
    // The tab count is rounded up: three events at two to a tab make (3 + 2 - 1) / 2 = 2 tabs.
    for (int tab = 0; tab < kTabCount; ++tab) {
        uiHolder->GetChild(kTabs[tab]).SetActiveRecursively(tabCount > 1 && tab < tabCount);
    }
    if (auto* tabs = uiHolder->GetComponent<UISwitcher>("_UI/Switch_Tab")) tabs->Switch(currentEventGroupIndex);

    SetPackage();
    for (std::size_t card = 0; card < std::size(kCards); ++card) {
        SetEvent(kCards[card], card < eventInfos.size() ? eventInfos[card] : nullptr);
    }
    // Comes last, so the finished event is drawn on its card before the interface is locked for
    // the reward.
    GrantFinished();
}

void FestivalState::SetPackage() {
    GameData& data = GameData::Instance();
    engine::GameObject& card = uiHolder->GetChild("event_package01");
    const std::shared_ptr<LtoInfo> package = ltoInfos.empty() ? nullptr : ltoInfos.front();
    // An offer whose weapon the player owns is hidden like a missing one.
    if (!package || package->IsWeaponOwned()) {
        card.SetActiveRecursively(false);
        return;
    }
    card.SetActiveRecursively(true);
    const std::string at = kPackage;
    if (auto* l = uiHolder->GetComponent<engine::Label>(at + "shop_packgetitle01")) l->text = package->name;
    if (auto* l = uiHolder->GetComponent<engine::Label>(at + "shop_details")) l->text = package->description;
    auto* price = uiHolder->GetComponent<engine::Label>(at + "shop_nub03");
    auto* currency = uiHolder->GetComponent<engine::Sprite>(at + "shop_gold");
    // Real money is written with its sign, 5 as "$5", and needs no currency picture. Any other
    // price names an item, whose icon serves as the currency.
    if (package->price == "USD") {
        if (price) price->text = "$" + fmt::format("{}", package->price_count);
        if (currency) currency->SetEnabled(false);
    } else {
        if (price) price->text = fmt::format("{}", package->price_count);
        if (currency) {
            // An earlier offer in real money may have switched the picture off.
            currency->SetEnabled(true);
            if (auto item = data.GetItemInfo(package->price)) WidgetRes::SetSprite(currency, item->icon);
        }
    }
    WidgetRes::SetSprite(uiHolder->GetComponent<engine::Sprite>(at + "shop_packge01"), package->icon);
}

void FestivalState::SetEvent(const std::string& card, const std::shared_ptr<EventInfo>& event) {
    engine::GameObject& cardGo = uiHolder->GetChild(card);
    if (!event) {
        cardGo.SetActiveRecursively(false);
        return;
    }
    if (event->event_type != 1) return;
    // This turns on everything below the card, so it has to come before the calls that hide the
    // parts that do not apply.
    cardGo.SetActiveRecursively(true);
    GameData& data = GameData::Instance();
    const int x = Progress(*event);
    const std::vector<std::string> missions = engine::Split(event->event_params, ',');
    // The progress count walks through the listed missions and starts over after a round. The
    // second remainder keeps the index inside a list shorter than the round: with two missions, a
    // first remainder of 3 picks index 1.
    const auto source = data.GetMissionInfo(missions[std::size_t(x % kMissionsPerEvent) % missions.size()]);
    if (!source) {
        Logger::E("event " + event->ID + ": no mission \"" + event->event_params + "\"");
        cardGo.SetActiveRecursively(false);
        return;
    }
    // The limits are written to a copy; setting them on the source would change the mission record
    // held by GameData.
    std::shared_ptr<MissionInfo> mission = ClassHelper::DeepClone(*source);
    mission->damage_lmt = DamageLimit(x);
    mission->reload_lmt = ReloadLimit(x);

    const auto now = FestivalNow();
    const bool available = event->IsAvailable(now);
    const bool expired = event->IsExpired(now);
    const bool done = event->IsDone();
    const std::string at = card + "/" + kMission;
    if (auto* l = uiHolder->GetComponent<engine::Label>(at + "mission_title")) {
        l->text = event->name + (available ? event->GetProgressStr() : std::string());
    }
    if (auto* l = uiHolder->GetComponent<engine::Label>(at + "mission_missoninfo")) l->text = event->description;
    WidgetRes::SetSprite(uiHolder->GetComponent<engine::Sprite>(at + "event_icon"), event->icon);

    if (auto* start = uiHolder->GetComponent<WidgetClick>(card + "/mission_startpanel/mission_startbutton")) {
        // OnClick reads this pair by position and exact type, mission first and event second, so
        // both places must change together.
        start->obj = engine::Value(UIMessages{engine::Value(mission), engine::Value(event)});
    }
    if (auto* icon = uiHolder->GetComponent<WidgetClick>(at + "event_icon")) icon->obj = engine::Value(event);

    if (auto* l = uiHolder->GetComponent<engine::Label>(at + "mission_time")) {
        // An event still to come shows when it starts, a running one when it ends. The text of an
        // expired one is not seen, as its label is hidden just below.
        l->text = expired || available ? event->GetDeadlineStr() : event->GetStartStr();
    }
    uiHolder->GetChild(at + "mission_time").SetActiveRecursively(!expired);
    uiHolder->GetChild(at + "mission_expired").SetActiveRecursively(expired);

    // Exactly one of the three panels shows: complete if the event is done, otherwise start while
    // it is available and get while it is not.
    uiHolder->GetChild(card + "/mission_startpanel").SetActiveRecursively(available && !done);
    uiHolder->GetChild(card + "/mission_getpanel").SetActiveRecursively(!done && !available);
    uiHolder->GetChild(card + "/mission_completepanel").SetActiveRecursively(done);
    if (!done && !available) {
        if (auto* get = uiHolder->GetComponent<WidgetClick>(card + "/mission_getpanel/mission_getbutton")) {
            get->obj = engine::Value(event);
        }
    }
    if (available && !done) {
        if (auto* l = uiHolder->GetComponent<engine::Label>(card + "/mission_startpanel/mission_startenergycount")) {
            l->text = std::to_string(mission->energy_cost);
        }
    }
    SetRecommendInfos(at, *mission, available);
}

void FestivalState::SetRecommendInfos(const std::string& at, const MissionInfo& mission, bool shown) {
    // The prefix already ends in a slash, so slot(2, "count") gives its path followed by
    // "mission_recommend02count".
    const auto slot = [&](int n, const char* suffix) { return at + "mission_recommend0" + std::to_string(n) + suffix; };
    for (const std::string& path : {at + "mission_recommend1", at + "mission_frame102"}) {
        uiHolder->GetChild(path).SetActiveRecursively(shown);
    }
    for (int n = 1; n <= 3; ++n) {
        uiHolder->GetChild(slot(n, "")).SetActiveRecursively(shown);
        uiHolder->GetChild(slot(n, "count")).SetActiveRecursively(shown);
    }
    // The widgets are hidden by now, so their content can stay as it is.
    if (!shown) return;

    GameData& data = GameData::Instance();
    const std::vector<MissionInfo::RecommendInfo> list = mission.GetRecommendInfos();
    const auto weapon = data.GetEquipedWeaponInfo(mission.weapon_type);
    const engine::Color red = UIStyleManager::Instance().GetColor("Color_Red_01");
    const auto enable = [&](int n, bool on) {
        if (auto* s = uiHolder->GetComponent<engine::Sprite>(slot(n, ""))) s->SetEnabled(on);
        if (auto* l = uiHolder->GetComponent<engine::Label>(slot(n, "count"))) l->SetEnabled(on);
    };
    const MissionInfo::RecommendInfo* powerUp = nullptr;
    for (int n = 1; n <= 3; ++n) {
        const auto* entry = std::size_t(n - 1) < list.size() ? &list[std::size_t(n - 1)] : nullptr;
        if (!entry || entry->key.find("KEY_") == std::string::npos) {
            // An entry without "KEY_" names an item instead of a weapon value. It is set aside and
            // its own slot is switched off; if several come up, the last one is kept.
            if (entry) powerUp = entry;
            enable(n, false);
            continue;
        }
        enable(n, true);
        // The full path, since the power-up may have left the slot on the item atlas.
        WidgetRes::SetSprite(uiHolder->GetComponent<engine::Sprite>(slot(n, "")),
                             std::string("ui/screens.") + StatSprite(entry->key));
        if (auto* l = uiHolder->GetComponent<engine::Label>(slot(n, "count"))) {
            l->text = std::to_string(entry->value);
            // Red is tested before yellow, so the worse result wins. Without an equipped weapon
            // there is nothing to compare, and the count stays green.
            if (weapon && !weapon->CheckRed(entry->key, entry->value).empty())
                l->color = red;
            else if (weapon && !weapon->CheckYellow(entry->key, entry->value).empty())
                l->color = kYellow;
            else
                l->color = kGreen;
        }
    }
    // Placed after the loop, which may have switched slot 3 off. For a damage value followed by an
    // item, slot 1 shows the damage, slot 2 stays empty and slot 3 comes back on with the item.
    if (powerUp) {
        auto item = data.GetItemInfo(powerUp->key);
        if (item) WidgetRes::SetSprite(uiHolder->GetComponent<engine::Sprite>(slot(3, "")), item->icon);
        if (auto* l = uiHolder->GetComponent<engine::Label>(slot(3, "count"))) {
            l->text = "1";
            // Yellow also covers an item that GameData does not know.
            l->color = item && item->count >= powerUp->value ? kGreen : kYellow;
        }
        enable(3, true);
    }
}

void FestivalState::GrantFinished() {
    for (const auto& event : eventInfos) {
        // Reset calls this on each run, so events already rewarded must be passed over. Only those
        // of the open tab are looked at.
        if (!event->IsDone() || event->IsRewarded()) continue;
        std::shared_ptr<ItemInfo> item = event->Reward();
        // The lock comes after this test, because only the delayed action below takes it off
        // again.
        if (!item) continue;
        WidgetManager::Instance().SetLocked(true);
        lockInReset = true;
        Screens::DelayReal(
            [item] {
                WidgetManager::Instance().SetLocked(false);
                GameData& data = GameData::Instance();
                // A reward that is a weapon is equipped before the reward screen opens.
                if (auto weapon = data.GetWeaponInfo(item->ID)) data.SetEquipedWeaponInfo(*weapon);
                Screens::Next("RewardState", {item->name, item});
            },
            kRewardDelay);
    }
}

void FestivalState::BuyPackage() {
    if (ltoInfos.empty()) return;
    GameData& data = GameData::Instance();
    const std::shared_ptr<LtoInfo> package = ltoInfos.front();
    if (!data.BuyLtoInfo(package)) {
        // The festival goes along so that Reset reads the offers again; an empty message would
        // redraw the old list.
        Reset({festivalInfo});
    } else if (package->price != "USD") {
        // Only a price in game items is completed here, with a refresh, the reward screen and the
        // log entry. A successful call for a real-money price does none of this.
        Reset({festivalInfo});
        Screens::Next("RewardState", {package->name, data.GetItemInfos(*package)});
        AnalyticsLogger::Instance().LTO(package->name);
    }
}

void FestivalState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    GameData& data = GameData::Instance();
    const std::string name = go->GetName();
    if (name == "shop_goldbtn03") {
        BuyPackage();
    } else if (name == "mission_startbutton") {
        const engine::Value payload = Payload(go);
        if (payload.Is<UIMessages>()) {
            const UIMessages& pair = payload.As<UIMessages>();
            auto mission = pair[0].As<std::shared_ptr<MissionInfo>>();
            auto event = pair[1].As<std::shared_ptr<EventInfo>>();
            // The key under which Progress finds this event's count, set before the mission can
            // start.
            GameContext::sEventKey = event->GetConditionKey();
            // Must be set before MissionStart, which checks the weapon against this member and not
            // against the mission it is given.
            recommendInfos = mission->GetRecommendInfos();
            lastMissionInfo = mission;
            MissionStart(mission, true);
        }
    } else if (name == "event_icon" || name == "mission_getbutton") {
        const engine::Value payload = Payload(go);
        if (payload.Is<std::shared_ptr<EventInfo>>()) {
            auto event = payload.As<std::shared_ptr<EventInfo>>();
            // The reward weapon is the one to show, and the festival's weapons are the list around
            // it.
            Screens::Next("WeaponSelectState", {data.GetWeaponInfo(event->reward_id), weaponInfos});
        }
    } else if (name == "event_tab01_button" || name == "event_tab02_button") {
        currentEventGroupIndex = name == "event_tab01_button" ? 0 : 1;
        // Empty on purpose: a message with the festival would pick the tab again and override the
        // click.
        Reset({});
    }
    GameContext& context = GameContext::Instance();
    const auto count = [&](int n) {
        return std::to_string(context.GetKvPref<int>(fmt::format("st_soccer_event{}_complete", n), 0));
    };
    // Runs for every click that reaches this screen, also for names not handled above. Counts
    // never stored are logged as 0.
    AnalyticsLogger::Instance().Soccer(name, count(1), count(2), count(3), count(4));
}

void FestivalState::MissionStart(const std::shared_ptr<MissionInfo>& missionInfo, bool check) {
    if (!missionInfo) return;
    MissionInfo& mission = *missionInfo;
    if (mission.IsDownloading()) return;
    if (!mission.IsDownloaded()) {
        // Starts the download and redraws, but does not go on to the mission: the player has to
        // press start again once it is there.
        mission.Download();
        Reset({});
        return;
    }
    if (mission.is_locked) return;
    GameData& data = GameData::Instance();
    const auto weapon = data.GetEquipedWeaponInfo(mission.weapon_type);
    // The weapon check is skipped if the caller does not want it or no weapon of the mission's
    // type is equipped.
    if (check && weapon) {
        const auto pairs = MissionInfo::RecommendPairs(recommendInfos);
        int checkType = 0;
        // Any shortfall found leads to the recommendation screen instead of the mission, so
        // nothing is paid yet.
        if (!weapon->Check(pairs, checkType).empty()) {
            Screens::Next("RecommendState", {weapon, recommendInfos});
            return;
        }
    }
    Screens::PayAndPlay(missionInfo);
}
