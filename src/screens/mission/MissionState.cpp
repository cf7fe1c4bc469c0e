/*
 * Lets the player browse missions by region, type and position, and starts the chosen one. Those
 * three selectors are the screen's state: a click changes them and calls Reset, which looks up the
 * mission, its region and the equipped weapon and then redraws the panels from them. A mission
 * passed in as a message sets the selectors instead. UpdateUI polls a running download and keeps
 * the daily label current between refreshes. MissionStart walks through its conditions in order
 * and leaves at the first that fails, often by opening the screen where the player can meet it.
 */
#include "screens/mission/MissionState.h"

#include <algorithm>

#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"
#include "ui/tweens/UITweens.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};
const engine::Color kYellow{1, 0.9216f, 0.0157f, 1};
/// A replayed mission pays a third of its reward.
constexpr float kReplayShare = 0.33f;

/// One row of the type panel: its paths inside "missionpanel", its type and its unlock key.
struct TypeRow {
    int type;
    const char* key;  // Empty: always open.
    const char* button;
    const char* tl;
    const char* br;
    const char* count;
    const char* name;
    const char* progress;
    // Null in the row that has no lock. SetTypePanel tests this field alone before it uses lockBg
    // and key, so the two paths must be set or left null together.
    const char* lock;
    const char* lockBg;
};

// The rows do not stand in order of type, as 5 comes before 4, so a row has to be found by its
// type field and not by its position.
constexpr TypeRow kTypeRows[] = {
    {1, "", "mission_roduzapanel/mission_roduzabutton", "mission_roduzapanel/mission_roduza_tl",
     "mission_roduzapanel/mission_roduza_br", "mission_roduzapanel/mission_roduzacount",
     "mission_roduzapanel/mission_roduzalabel", "mission_roduzapanel/mission_progress", nullptr, nullptr},
    {2, "assault", "mission_assaultpanel/mission_assaultbutton", "mission_assaultpanel/mission_assault_tl",
     "mission_assaultpanel/mission_assault_br", "mission_assaultpanel/mission_assaultcount",
     "mission_assaultpanel/mission_assaultlabel", "mission_assaultpanel/mission_progress",
     "mission_assaultpanel/mission_assaultlock", "mission_assaultpanel/mission_assaultlockbg"},
    {3, "pistol", "mission_pistolpanel/mission_pistolbutton", "mission_pistolpanel/mission_pistol_tl",
     "mission_pistolpanel/mission_pistol_br", "mission_pistolpanel/mission_pistolcount",
     "mission_pistolpanel/mission_pistollabel", "mission_pistolpanel/mission_progress",
     "mission_pistolpanel/mission_pistollock", "mission_pistolpanel/mission_pistollockbg"},
    {5, "bop", "mission_main_mission/mission_blackopspanel/mission_blackopsbutton",
     "mission_main_mission/mission_blackopspanel/mission_blackops_tl",
     "mission_main_mission/mission_blackopspanel/mission_blackops_br",
     "mission_main_mission/mission_blackopspanel/mission_blackopscount",
     "mission_main_mission/mission_blackopspanel/mission_blackopslabel", "mission_main_mission/mission_progress",
     "mission_main_mission/mission_blackopslock", "mission_main_mission/mission_blackopslockbg"},
    {4, "daily", "extrapanel/mission_dailypanel/mission_dailybutton", "extrapanel/mission_dailypanel/mission_daily_tl",
     "extrapanel/mission_dailypanel/mission_daily_br", "extrapanel/mission_dailypanel/mission_dailycount",
     "extrapanel/mission_dailypanel/mission_dailylabel", "extrapanel/mission_dailypanel/mission_progress",
     "extrapanel/mission_dailypanel/mission_dailylock", "extrapanel/mission_dailypanel/mission_dailylockbg"},
};

// Both prefixes end in a slash, so a widget's name can be appended as it is.
constexpr const char* kDetail = "mission_detail/mission_panelmission/";
constexpr const char* kStart = "mission_detail/mission_startpanel/";

const char* StatSprite(const std::string& key) {
    if (key == "KEY_DAMAGE") return "gunstyle_05";
    if (key == "KEY_RELOAD") return "gunstyle_03";
    if (key == "KEY_ZOOM") return "gunstyle_02";
    if (key == "KEY_STABILITY") return "gunstyle_04";
    if (key == "KEY_CART") return "gunstyle_01";
    return nullptr;
}

int ReplayShare(int value) {
    return int(float(value) * kReplayShare);
}

}  // namespace

void MissionState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    dailyWeaponGo =
        engine::Ref<engine::GameObject>(&panel->GetChild("extrapanel/mission_dailypanel/mission_dailysale01"));
    // The same label is the daily row's name in kTypeRows: SetTypePanel sets its colour, while
    // UpdateUI writes its text.
    dailyWeaponLabel = engine::Ref<engine::Label>(
        panel->GetComponent<engine::Label>("extrapanel/mission_dailypanel/mission_dailylabel"));
    // The type has to be settled before the index, because ResetIndex looks for the next mission
    // within the region and type chosen here.
    ResetType();
    ResetIndex();
    auto self = std::static_pointer_cast<MissionState>(shared_from_this());
    Handler::Instance().AddUpdateAction({self, &MissionState::UpdateUI});
}

void MissionState::Destroy() {
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<MissionState>(shared_from_this());
        handler->RemoveUpdateAction({self, &MissionState::UpdateUI});
    }
    AbsRoduzaPanelState::Destroy();
}

// Picks where the screen opens. The last unlocked region in the data's order wins, or the first
// region if none is unlocked, and its first mission not yet done gives the type. If nothing there
// is open, the selectors keep their former values. An open daily mission then overrides the type
// but leaves the region alone.
void MissionState::ResetType() {
    GameData& data = GameData::Instance();
    std::shared_ptr<MissionGroup> region;
    for (const auto& group : data.SelectAll<MissionGroup>()) {
        if (data.IsMissionUnlock(group->ID)) region = group;
    }
    if (!region) region = data.GetMissionGroup(0);
    if (region && region->mission_group < MissionInfo::GROUP_DAILY) {
        for (const auto& mission : data.GetMissionInfos()) {
            if (mission->is_done || mission->mission_group != region->mission_group) continue;
            // Regions count from 1 in the mission data and from 0 in this screen: a mission of
            // group 2 gives index 1. Calls that take a region number add the 1 back, while
            // GetMissionGroup takes the index as it is.
            missionGroupIndex = mission->mission_group - 1;
            missionType = mission->type;
            break;
        }
    }
    auto daily = data.GetDailyMission();
    if (daily && !daily->is_done && data.IsMissionUnlock("daily")) missionType = MissionInfo::TYPE_DAILY;
}

void MissionState::ResetIndex() {
    currentMissionIndex = GameData::Instance().GetNextMissionInfoIndex(missionGroupIndex, missionType);
}

std::shared_ptr<IUIState> MissionState::GetLastState() const {
    return WidgetManager::Instance().GetState("MainState");
}

void MissionState::OnShowAds() {
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM_LEFT);
}

void MissionState::OnHideAds() {
    PellamPlatform::HideFeatureview();
}

// The guide check comes after the yield so that it runs once the entry is over. The feature view
// is asked for here on a pop only; a push passes false.
engine::Routine MissionState::EnterThenGuideC(std::shared_ptr<IUIState> state, UIMessages messages, bool pop) {
    co_yield EnterC(std::move(state), std::move(messages));
    CheckGuideInfo();
    if (pop) OnShowAds();
}

engine::Routine MissionState::PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterThenGuideC(std::move(state), std::move(messages), false);
}

engine::Routine MissionState::PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterThenGuideC(std::move(state), std::move(messages), true);
}

void MissionState::Reset(const UIMessages& messages) {
    GameData& data = GameData::Instance();
    topBar->Reset(messages);
    // The last test turns away a message that holds a null mission. Such a message, or none at
    // all, falls to the other branch, which keeps the selectors and looks the mission up by them.
    // This is why the clicks can change a selector and simply pass an empty list.
    if (messages.size() == 1 && messages[0].Is<std::shared_ptr<MissionInfo>>() &&
        messages[0].As<std::shared_ptr<MissionInfo>>()) {
        missionInfo = messages[0].As<std::shared_ptr<MissionInfo>>();
        missionType = missionInfo->type;
        // A daily mission is taken from the data afresh, in place of the one passed in, and can
        // come back null. It has no place among the regions, so both indices go to 0.
        if (missionType == MissionInfo::TYPE_DAILY) {
            missionInfo = data.GetDailyMission();
            missionGroupIndex = 0;
            currentMissionIndex = 0;
        } else {
            missionGroupIndex = missionInfo->mission_group - 1;
            currentMissionIndex = data.GetIndex(*missionInfo);
        }
    } else {
        missionInfo = data.GetMissionInfo(missionGroupIndex + 1, missionType, currentMissionIndex);
    }
    missionGroup = data.GetMissionGroup(missionGroupIndex);
    // Cleared first so that no weapon from an earlier mission stays behind. Without one, the
    // requirements are drawn as met, and MissionStart skips its checks on stats and paint.
    weaponInfo.reset();
    if (missionInfo) {
        if (auto equipped = data.GetEquipedWeaponInfo(missionInfo->weapon_type)) {
            data.WeaponInfoCalc(*equipped);
            weaponInfo = equipped;
        }
    }
    // Both counts must be set before SetMissionInfo, which needs them for the position label and
    // the region arrows. OnClick later uses them as the limits for its clamps.
    missionCountByType = data.GetMissionCount(missionGroupIndex + 1, missionType);
    missionGroupCount = int(data.GetMissionGroups(SysInfoManager::IsSysLevelHigh()).size());
    SetDownload();
    SetMissionInfo();
    SetRecommendInfos();
    SetFestival();
    CheckRecommendPackage();
}

void MissionState::SetDownload() {
    auto* caption = panel->GetComponent<engine::Label>(std::string(kStart) + "mission_startlabel");
    auto* download = panel->GetComponent<engine::Label>(std::string(kStart) + "mission_downloadlabel");
    auto* progress = panel->GetComponent<engine::Sprite>(std::string(kStart) + "mission_progress");
    auto* progressBg = panel->GetComponent<engine::Sprite>(std::string(kStart) + "mission_progress_background");
    auto* energy = panel->GetComponent<engine::Sprite>(std::string(kStart) + "mission_startenergy");
    auto* energyCount = panel->GetComponent<engine::Label>(std::string(kStart) + "mission_startenergycount");
    // The start button is drawn as a whole or not at all: one missing part leaves the others as
    // they were.
    if (!caption || !download || !progress || !progressBg || !energy || !energyCount) return;
    // At most one of the two flags is true. With neither, as for a null mission, the caption stays
    // visible while the progress and the energy cost are hidden.
    const bool downloaded = missionInfo && missionInfo->IsDownloaded();
    const bool downloading = missionInfo && !downloaded && missionInfo->IsDownloading();
    caption->SetEnabled(!downloading);
    download->SetEnabled(downloading);
    progress->SetEnabled(downloading);
    progressBg->SetEnabled(downloading);
    energy->SetEnabled(downloaded);
    energyCount->SetEnabled(downloaded);
    if (downloading) {
        download->text = "DOWNLOADING";
        progress->fillAmount = missionInfo->GetDownloadProgress();
    } else if (!downloaded) {
        download->text = "DOWNLOAD";
    }
}

void MissionState::SetMissionInfo() {
    GameData& data = GameData::Instance();
    const int region = missionGroupIndex + 1;
    // The lock panel and the start panel are opposites, so a locked region offers no start button.
    // MissionStart tests the same unlock again for itself.
    const bool regionOpen = missionGroup && data.IsMissionUnlock(missionGroup->ID);
    panel->GetChild("lockpanel/mission_lock").SetActiveRecursively(!regionOpen);
    panel->GetChild("lockpanel/mission_lockbg").SetActiveRecursively(!regionOpen);
    panel->GetChild("mission_detail/mission_startpanel").SetActiveRecursively(regionOpen);
    if (!regionOpen && missionGroup) {
        auto unlock = data.GetMissionUnlock(missionGroup->ID);
        if (auto* lock = panel->GetComponent<engine::Label>("lockpanel/mission_lock"); lock && unlock) {
            lock->text = unlock->lock_describe;
        }
    }
    SetTypePanel(region);
    if (auto* label = panel->GetComponent<engine::Label>("mission_region"); label && missionGroup) {
        label->text = missionGroup->group_title;
    }
    if (auto* label = panel->GetComponent<engine::Label>("mission_detail/mission_selectmission/mission_missionnub")) {
        label->text = std::to_string(currentMissionIndex + 1) + "/" + std::to_string(missionCountByType);
    }
    if (auto* arrow =
            panel->GetComponent<engine::Sprite>("mission_detail/mission_selectmission/mission_missionright")) {
        // This question can also change data: IsNextLocked clears locks that are due to open, so
        // drawing the arrow is what opens the next mission after a win.
        arrow->color = IsNextLocked() ? kGray : kWhite;
    }
    if (auto* arrow = panel->GetComponent<engine::Sprite>("lockpanel/mission_arrowleft_inv/mission_arrowleft")) {
        arrow->color = missionGroupIndex == 0 ? kGray : kWhite;
    }
    if (auto* arrow = panel->GetComponent<engine::Sprite>("lockpanel/mission_arrowright")) {
        // With 3 regions the arrow turns grey at index 2, since 2 + 1 equals the count. The grey
        // is only a look; the clamp in OnClick does the stopping.
        arrow->color = missionGroupIndex + 1 == missionGroupCount ? kGray : kWhite;
    }
    if (auto weapon = data.GetWeaponInfo(GameContext::Instance().GetKvPref<std::string>("DAILY_WEAPON", ""))) {
        static constexpr const char* kGuns[] = {"ic_roduza01", "ic_assault01", "ic_pistol01"};
        auto* gun = panel->GetComponent<engine::Sprite>("extrapanel/mission_dailypanel/mission_dailymissongun");
        // Types start at 1 and the array at 0, so type 3 takes the last name. The range test keeps
        // any other type from reading outside the array.
        if (gun && weapon->type >= 1 && weapon->type <= 3) gun->spriteName = kGuns[weapon->type - 1];
    }
    // The pictures alternate by region: index 0 takes the 01 set, index 1 the 02 set, index 2 the
    // 01 set again.
    const bool odd = missionGroupIndex % 2 == 1;
    if (auto* icon =
            panel->GetComponent<engine::Sprite>("mission_main_mission/mission_blackopspanel/mission_blackopsicon")) {
        icon->spriteName = odd ? "im_blackops_02" : "im_blackops_01";
    }
    if (auto* icon = panel->GetComponent<engine::Sprite>("mission_roduzapanel/mission_roduzamissonicon")) {
        icon->spriteName = odd ? "im_roduza_02" : "im_roduza_01";
    }
    SetDetail();
}

void MissionState::SetTypePanel(int region) {
    GameData& data = GameData::Instance();
    for (const TypeRow& row : kTypeRows) {
        if (row.lock) {
            const bool open = data.IsMissionUnlock(row.key);
            panel->GetChild(row.lock).SetActiveRecursively(!open);
            panel->GetChild(row.lockBg).SetActiveRecursively(!open);
        }
        if (auto* progress = panel->GetComponent<engine::Sprite>(row.progress)) {
            progress->fillAmount = data.GetMissionInfoProgress(region, row.type);
        }
        if (auto* count = panel->GetComponent<engine::Label>(row.count)) {
            count->text = data.GetMissionInfoProgressStr(region, row.type);
        }
    }
    // Locks and progress are already drawn by now; a type outside the rows only leaves the
    // highlight as it was.
    if (missionType < 1 || missionType > 5) return;
    for (const TypeRow& row : kTypeRows) {
        const bool selected = row.type == missionType;
        if (auto* s = panel->GetComponent<engine::Sprite>(row.button))
            s->spriteName = selected ? "frame_mission_02" : "frame_mission_01";
        if (auto* s = panel->GetComponent<engine::Sprite>(row.tl))
            s->spriteName = selected ? "bar_mission_02_top" : "bar_mission_01_op";
        if (auto* s = panel->GetComponent<engine::Sprite>(row.br))
            s->spriteName = selected ? "bar_mission_02_di" : "bar_mission_01_di";
        if (auto* l = panel->GetComponent<engine::Label>(row.count)) l->color = selected ? kWhite : kGray;
        if (auto* l = panel->GetComponent<engine::Label>(row.name)) l->color = selected ? kWhite : kGray;
        if (selected) {
            // Replaces the progress text written in the first loop, so that the selected row shows
            // the position instead: index 4 of 10 missions reads "5/10". The order of the two
            // loops matters for this.
            if (auto* l = panel->GetComponent<engine::Label>(row.count)) {
                l->text = std::to_string(currentMissionIndex + 1) + "/" +
                          std::to_string(data.GetMissionCount(region, missionType));
            }
        }
    }
}

void MissionState::SetDetail() {
    // The texts of the mission drawn before stay in place when there is no mission to show.
    if (!missionInfo) return;
    GameData& data = GameData::Instance();
    const std::string detail = kDetail;
    const MissionInfo& mission = *missionInfo;
    if (auto* l = panel->GetComponent<engine::Label>(std::string(kStart) + "mission_startenergycount")) {
        l->text = "-" + std::to_string(mission.energy_cost);
    }
    if (auto* l = panel->GetComponent<engine::Label>(detail + "mission_title")) l->text = mission.name;
    if (auto* l = panel->GetComponent<engine::Label>(detail + "mission_missoninfo")) l->text = mission.description;
    if (auto item = data.GetItemInfo(mission.reward_type)) {
        if (auto* s = panel->GetComponent<engine::Sprite>(detail + "mission_rewardicon01")) {
            s->spriteName = WidgetRes::GetSpriteName(item->icon);
        }
    }
    if (auto* s = panel->GetComponent<engine::Sprite>(detail + "mission_done")) s->SetEnabled(mission.is_done);
    if (auto* l = panel->GetComponent<engine::Label>(detail + "mission_money01")) {
        l->text = std::to_string(mission.is_done ? ReplayShare(mission.reward_num) : mission.reward_num);
    }
    if (auto* l = panel->GetComponent<engine::Label>(detail + "mission_exp01")) {
        l->text = std::to_string(mission.is_done ? ReplayShare(mission.exp) : mission.exp);
    }
}

void MissionState::SetRecommendInfos() {
    recommendInfos = missionInfo ? missionInfo->GetRecommendInfos() : std::vector<MissionInfo::RecommendInfo>{};
    GameData& data = GameData::Instance();
    const std::string detail = kDetail;
    const engine::Color red = UIStyleManager::Instance().GetColor("Color_Red_01");
    // For example, slot(2, "count") gives
    // "mission_detail/mission_panelmission/mission_recommend02count", and an empty suffix names
    // the slot's icon.
    auto slot = [&](int n, const char* suffix) { return detail + "mission_recommend0" + std::to_string(n) + suffix; };
    // Switches a slot's parts together, the "ok" mark included. The mark is therefore on after
    // show(n, true) until colour sets it by whether the requirement is met, so colour has to be
    // called after show.
    auto show = [&](int n, bool on) {
        for (const char* part : {"", "ok", "bg"}) {
            if (engine::GameObject* o = panel->go->FindChild(slot(n, part))) {
                if (auto* s = o->GetComponent<engine::Sprite>()) s->SetEnabled(on);
            }
        }
        if (auto* l = panel->GetComponent<engine::Label>(slot(n, "count"))) l->SetEnabled(on);
        panel->GetChild(slot(n, "btn")).SetActive(on);
    };
    auto colour = [&](int n, engine::Color c, bool met) {
        if (auto* l = panel->GetComponent<engine::Label>(slot(n, "count"))) l->color = c;
        if (auto* ok = panel->GetComponent<engine::Sprite>(slot(n, "ok"))) ok->SetEnabled(met);
    };
    const MissionInfo::RecommendInfo* powerUp = nullptr;
    for (int n = 1; n <= 5; ++n) {
        const auto* entry = std::size_t(n - 1) < recommendInfos.size() ? &recommendInfos[std::size_t(n - 1)] : nullptr;
        // A key without "KEY_" is not a weapon stat but names an item. It is kept for the third
        // slot, whatever its place in the list, and its own slot is hidden. If there are several,
        // the last one wins.
        if (!entry || entry->key.find("KEY_") == std::string::npos) {
            if (entry) powerUp = entry;
            show(n, false);
            continue;
        }
        show(n, true);
        if (auto* icon = panel->GetComponent<engine::Sprite>(slot(n, ""))) icon->spriteName = StatSprite(entry->key);
        if (auto* l = panel->GetComponent<engine::Label>(slot(n, "count"))) l->text = std::to_string(entry->value);
        // 0 means met, 1 yellow, 2 red. The red test comes first, so a stat that fails both shows
        // red. Only 0 leaves the "ok" mark on; yellow takes it off as well.
        int check = 0;
        if (weaponInfo) {
            if (!weaponInfo->CheckRed(entry->key, entry->value).empty())
                check = 2;
            else if (!weaponInfo->CheckYellow(entry->key, entry->value).empty())
                check = 1;
        }
        colour(n, check == 0 ? kWhite : check == 1 ? kYellow : red, check == 0);
    }
    // The third slot is the power-up's: a third stat never shows there.
    show(3, false);
    if (auto* ok = panel->GetComponent<engine::Sprite>(slot(3, "ok"))) ok->SetEnabled(false);
    if (powerUp) {
        show(3, true);
        auto item = data.GetItemInfo(powerUp->key);
        if (item) WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(slot(3, "")), item->icon);
        if (auto* l = panel->GetComponent<engine::Label>(slot(3, "count"))) l->text = "1";
        // An item that the data does not know counts as not held, which turns the slot red in the
        // same way as too small a stock.
        const bool held = item && item->count >= powerUp->value;
        colour(3, held ? kWhite : red, held);
        if (auto* bg = panel->GetComponent<engine::Sprite>(slot(3, "bg"))) bg->SetEnabled(true);
    }
}

void MissionState::SetFestival() {
    festivalInfo = Screens::AvailableFestival();
    // The entry also needs the daily missions unlocked, so a running festival alone does not show
    // it. The daily panel's tween follows the same condition.
    const bool shown = festivalInfo && GameData::Instance().IsMissionUnlock("daily");
    panel->GetChild("extrapanel/mission_eventpanel").SetActiveRecursively(shown);
    if (auto* tween = panel->GetChild("extrapanel/mission_dailypanel").GetComponent<TweenAnchor>())
        tween->SetEnabled(shown);
    if (!shown) return;
    if (auto* l = panel->GetComponent<engine::Label>("extrapanel/mission_eventpanel/mission_eventlabel"))
        l->text = festivalInfo->name;
    WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>("extrapanel/mission_eventpanel/mission_eventmissonicon"),
                         festivalInfo->icon1);
}

// Stores what UpdateUI needs for the daily label, so that the data is not searched on each tick.
// The recommended weapon also decides where a click on the daily button leads.
void MissionState::CheckRecommendPackage() {
    GameData& data = GameData::Instance();
    dailyMission = data.GetDailyMission();
    recommendWeaponId = GameContext::Instance().GetKvPref<std::string>("DAILY_WEAPON", "");
    recommendWeaponInfo = data.GetWeaponInfo(recommendWeaponId);
    weaponLtoInfo = data.GetLtoInfoByKey(recommendWeaponId);
}

// Tells whether the step to the right is barred, and opens locks on the way: a mission that is
// done unlocks its successor, and the mission shown is itself unlocked. Each change is written
// back through Update. An empty list counts as locked, which also keeps the clamps below from
// getting an upper limit of -1.
bool MissionState::IsNextLocked() {
    GameData& data = GameData::Instance();
    auto list = data.GetMissionInfos(missionGroupIndex + 1, missionType);
    if (list.empty()) return true;
    const int last = int(list.size()) - 1;
    auto shown = list[std::size_t(std::clamp(currentMissionIndex, 0, last))];
    // On the last mission the clamp makes next the same mission as shown. With 10 missions, index
    // 9 stays 9, its lock is cleared and the answer is false.
    auto next = list[std::size_t(std::clamp(currentMissionIndex + 1, 0, last))];
    if (shown->is_done && next->is_locked) {
        next->is_locked = false;
        data.Update(next);
    }
    if (shown->is_locked) {
        shown->is_locked = false;
        data.Update(shown);
    }
    return next->is_locked;
}

void MissionState::UpdateUI() {
    // The action goes on being called while another screen is in front, so this test keeps a
    // hidden panel from doing any work.
    if (!go || !missionInfo || !panel || !panel->go || !panel->go->IsActiveInHierarchy()) return;
    const float now = engine::Time::RealTime();
    // Real time is used for the spacing, and the work below runs only when more than
    // kUpdateSpacing has passed since the last run.
    if (now - lastUpdateTime <= kUpdateSpacing) return;
    lastUpdateTime = now;
    if (missionInfo->IsAllDownloaderCompleted()) {
        auto self = std::static_pointer_cast<MissionState>(shared_from_this());
        // The captured shared pointer keeps the screen alive until the callback has run. The empty
        // message list makes Reset stay on the mission shown and redraw it with its new download
        // state.
        Screens::DelayReal([self] { self->Reset({}); }, 0.1f);
    } else if (missionInfo->downloading) {
        SetDownload();
    }
    if (dailyWeaponGo) dailyWeaponGo->SetActive(false);
    if (!dailyWeaponLabel) return;
    // A running offer on the recommended weapon takes the label for its countdown. Otherwise it
    // reads "DAILY" while today's mission is open, and "SALE" once that is done or if there is
    // none.
    if (recommendWeaponInfo && weaponLtoInfo && weaponLtoInfo->is_offering) {
        const auto timer = TimeProvider::Instance().GetBgTimer(weaponLtoInfo->TimerKey());
        dailyWeaponLabel->text = timer ? timer->GetTimeStr() : std::string();
    } else {
        dailyWeaponLabel->text = !dailyMission || dailyMission->is_done ? "SALE" : "DAILY";
    }
}

// The region stays and the position does not: the index is looked up again for the new type, since
// an index from one type means nothing in another.
void MissionState::SelectType(int type) {
    missionType = type;
    currentMissionIndex = GameData::Instance().GetNextMissionInfoIndex(missionGroupIndex, type);
    Reset({});
}

void MissionState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    GameData& data = GameData::Instance();
    GameContext& context = GameContext::Instance();
    const std::string name = go->GetName();
    // Both limits are held at 0 or above, because std::clamp is undefined when its upper limit
    // lies below the lower one, as an empty list would make it with -1.
    const int lastGroup = std::max(missionGroupCount - 1, 0);
    const int lastMission = std::max(missionCountByType - 1, 0);
    if (name == "mission_roduzabutton" || name == "mission_roduzamissonicon") {
        SelectType(MissionInfo::TYPE_RODUZA);
    } else if (name == "mission_assaultbutton" || name == "mission_assaultmissonicon") {
        SelectType(MissionInfo::TYPE_ASSAULT);
    } else if (name == "mission_pistolbutton" || name == "mission_pistolmissonicon") {
        SelectType(MissionInfo::TYPE_PISTOL);
    } else if (name == "mission_blackopsbutton" || name == "mission_blackopsicon") {
        SelectType(MissionInfo::TYPE_BLACKOPS);
    } else if (name == "mission_dailybutton" || name == "mission_dailymissonicon") {
        // Once the daily mission is done, the button leads to the recommended weapon; without such
        // a weapon it still selects the daily type.
        if (data.IsDailyMissionDone() && recommendWeaponInfo)
            Screens::Next("WeaponSelectState", {recommendWeaponInfo});
        else
            SelectType(MissionInfo::TYPE_DAILY);
    } else if (name == "mission_arrowleft" || name == "mission_arrowright") {
        // At either end the clamp leaves the index where it is. The type is kept, so ResetIndex
        // finds the next mission of the same type in the new region.
        missionGroupIndex = std::clamp(missionGroupIndex + (name == "mission_arrowleft" ? -1 : 1), 0, lastGroup);
        ResetIndex();
        Reset({});
    } else if (name == "mission_missionleft") {
        currentMissionIndex = std::clamp(currentMissionIndex - 1, 0, lastMission);
        Reset({});
    } else if (name == "mission_missionright") {
        // On the last mission IsNextLocked may answer false, so the index can step past the end:
        // with 10 missions, 9 becomes 10 and the clamp below brings it back to 9.
        if (!IsNextLocked()) ++currentMissionIndex;
        currentMissionIndex = std::clamp(currentMissionIndex, 0, lastMission);
        Reset({});
    } else if (name == "mission_startbutton") {
        MissionStart(true);
    } else if (name == "mission_eventbutton") {
        // The festival the entry was drawn for; the entry is hidden while none runs.
        if (festivalInfo) Screens::Next("FestivalState", {festivalInfo});
    } else if (name == "mission_frame103") {
        Screens::Next("PowerUpsState");
    } else if (name == "mission_assaultlock") {
        PellamPlatform::ShowToast(context.txt_missionunlock_assault());
    } else if (name == "mission_pistollock") {
        PellamPlatform::ShowToast(context.txt_missionunlock_pistol());
    } else if (name == "mission_blackopslock") {
        PellamPlatform::ShowToast(context.txt_missionunlock_bop());
    } else if (name == "mission_dailylock") {
        PellamPlatform::ShowToast(context.txt_missionunlock_daily());
    }
    // Names that no branch handles are logged as well.
    AnalyticsLogger::Instance().btn_Mission(name);
}

// The order of the tests decides what the player sees first: a weapon not owned comes before the
// region's lock, the download, the mission's own lock, the stats and the paint. With check false,
// the recommendations are skipped and the other tests still hold.
void MissionState::MissionStart(bool check) {
    // An empty list leaves nothing to start.
    if (!missionInfo) return;
    GameData& data = GameData::Instance();
    MissionInfo& mission = *missionInfo;
    // Daily missions are exempt from the test of ownership.
    if (mission.type != MissionInfo::TYPE_DAILY) {
        auto equipped = data.GetEquipedWeaponInfo(mission.weapon_type);
        if (equipped && !data.IsOwned(*equipped)) {
            Screens::Next("WeaponSelectState", {equipped});
            return;
        }
    }
    if (mission.IsDownloading()) return;
    if (!missionGroup || !data.IsMissionUnlock(missionGroup->ID)) return;
    // This press only begins the download, and the refresh redraws the button with its progress.
    // Presses during the download end at the test above, so playing takes another press
    // afterwards.
    if (!mission.IsDownloaded()) {
        mission.Download();
        Reset({});
        return;
    }
    if (mission.is_locked) return;
    if (check && weaponInfo) {
        const auto pairs = MissionInfo::RecommendPairs(recommendInfos);
        int checkType = 0;
        // An empty result means that nothing falls short. Otherwise the player is shown the weapon
        // with the recommendations, and nothing has been started yet.
        if (!weaponInfo->Check(pairs, checkType).empty()) {
            Screens::Next("RecommendState", {weaponInfo, recommendInfos});
            return;
        }
    }
    if (weaponInfo) {
        // A paint that needs a recharge and has that switched on is bought for right here. Only if
        // the purchase fails does the recharge screen open and the start end. This comes after the
        // tests above so that nothing is bought for a start that they would stop.
        if (auto paint = data.GetPaintInfoByWeapon(weaponInfo->ID);
            paint && paint->IsNeedRecharge() && paint->recharge) {
            if (!data.BuyItemInfoPack(paint->ID, 5)) {
                Screens::Next("RechargeState", {weaponInfo});
                return;
            }
        }
    }
    Screens::PayAndPlay(missionInfo);
}
