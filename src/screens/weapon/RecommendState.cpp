/*
 * Compares a weapon with a mission's recommendations and offers the ways on. Reset takes the
 * weapon and the list from the messages, lets WeaponInfo::Check name the part to upgrade, then
 * fills the stat slots and sets up the buttons. checkType decides what the weapon button says and
 * does, so SetButtons and OnClick must read it alike. Each way on closes the dialog first and
 * opens the next step after kFollowDelay, with the values it needs copied into the delayed call.
 */
#include "screens/weapon/RecommendState.h"

#include "data/GameData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "screens/bases/Screens.h"
#include "screens/festival/FestivalState.h"
#include "screens/mission/MissionState.h"
#include "screens/weapon/WeaponScreens.h"
#include "ui/manager/WidgetManager.h"

namespace {

constexpr const char* kRoot = "recommend_01_panel01/";
constexpr const char* kWeaponButton = "recommend_01_panel01/recommend_01_weaponbtn";
constexpr const char* kUpgradeButton = "recommend_01_panel01/recommend_01_upgradebtn";
constexpr int kSlots = 3;
constexpr float kSlotStep = 0.2f;
constexpr float kButtonStep = 0.25f;
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kYellow(1, 0.9216f, 0.0157f, 1);
const engine::Color kGreen(0, 1, 0, 1);

// Matches the item number anywhere in the key, so a prefix or suffix round it does not matter.
bool IsPowerUpKey(const std::string& key) {
    return key.find("item04") != std::string::npos || key.find("item05") != std::string::npos ||
           key.find("item06") != std::string::npos;
}

// Slot 2 with the suffix "count" gives "recommend_01_panel01/recommend_recommend02count"; an empty
// suffix gives the slot's icon.
std::string SlotPath(int slot, const char* suffix) {
    return std::string(kRoot) + "recommend_recommend0" + std::to_string(slot) + suffix;
}

// Does nothing for a null object or one without an anchor, so callers need not check.
void SetAnchorX(engine::GameObject* object, float x) {
    if (auto* anchor = object ? object->GetComponent<engine::Anchor>() : nullptr) anchor->relativeOffset.x = x;
}

/// The stats a mission recommends, with their icons.
struct StatKey {
    const char* key;
    WeaponInfo::Stat stat;
    const char* icon;
};
constexpr StatKey kStatKeys[] = {{MissionInfo::KEY_DAMAGE, WeaponInfo::Damage, "gunstyle_05"},
                                 {MissionInfo::KEY_RELOAD, WeaponInfo::Reload, "gunstyle_03"},
                                 {MissionInfo::KEY_ZOOM, WeaponInfo::Zoom, "gunstyle_02"},
                                 {MissionInfo::KEY_STABILITY, WeaponInfo::Stability, "gunstyle_04"},
                                 {MissionInfo::KEY_CART, WeaponInfo::Cart, "gunstyle_01"}};

// The pointer leads into the constant table and stays valid. Null means that the key is not one of
// the weapon stats, and callers must expect it.
const StatKey* FindStat(const std::string& key) {
    for (const StatKey& entry : kStatKeys) {
        if (key == entry.key) return &entry;
    }
    return nullptr;
}

}  // namespace

std::string RecommendState::StatIcon(const std::string& key) {
    const StatKey* entry = FindStat(key);
    return entry ? entry->icon : std::string();
}

void RecommendState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.52f}, {1, 1});
    AddCompHolder(panel);
}

void RecommendState::Reset(const UIMessages& messages) {
    std::shared_ptr<WeaponInfo> weapon;
    std::vector<MissionInfo::RecommendInfo> recommendations;
    // A refresh without messages (an upgrade finishing under the dialog) keeps the weapon and the list.
    if (WeaponScreens::Read(messages, 0, weapon) && weapon) {
        currentWeaponInfo = weapon;
        // Picked only when a weapon arrives, so a refresh does not swap the suggestion while the
        // dialog is open.
        recommendWeaponInfo = GameData::Instance().RandomRecommendWeaponInfo(weapon->type);
        // A message with a weapon but no list leaves the earlier recommendations in place.
        if (WeaponScreens::Read(messages, 1, recommendations)) recommendInfos = recommendations;
    }
    if (!currentWeaponInfo) return;
    // The stats and the parts that could raise them, as they stand now.
    GameData::Instance().WeaponInfoCalc(*currentWeaponInfo);
    // The pairs are built before a power-up entry is dropped from the list, so Check gets the list
    // as it stood on entry to this step.
    const auto pairs = MissionInfo::RecommendPairs(recommendInfos);
    recommendPart = currentWeaponInfo->Check(pairs, checkType);
    // Only the last entry is tested. A power-up has no stat to compare and would otherwise take up
    // one of the slots.
    if (!recommendInfos.empty() && IsPowerUpKey(recommendInfos.back().key)) recommendInfos.pop_back();
    SetRecommendInfos();
    SetButtons();
}

void RecommendState::SetRecommendInfos() {
    // Entries past the third are not drawn. With fewer, the spare slots are switched off and the
    // row is centred on those left.
    const int n = std::min(int(recommendInfos.size()), kSlots);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int i = slot - 1;
        auto* icon = panel->GetComponent<engine::Sprite>(SlotPath(slot, ""));
        auto* label = panel->GetComponent<engine::Label>(SlotPath(slot, "count"));
        if (!icon || !label) continue;
        icon->SetEnabled(i < n);
        label->SetEnabled(i < n);
        if (i >= n) continue;
        const MissionInfo::RecommendInfo& r = recommendInfos[std::size_t(i)];
        // Three entries stand at 0.3, 0.5 and 0.7, two at 0.4 and 0.6, and a single one at 0.5.
        const float x = RowOffset(i, n, kSlotStep);
        SetAnchorX(icon->GetGameObject(), x);
        SetAnchorX(label->GetGameObject(), x);
        // Red is tested first and wins over yellow; a stat that fails neither check is green.
        const int type = !currentWeaponInfo->CheckRed(r.key, r.value).empty()      ? 2
                         : !currentWeaponInfo->CheckYellow(r.key, r.value).empty() ? 1
                                                                                   : 0;
        icon->spriteName = StatIcon(r.key);
        label->color = type == 2 ? kRed : type == 1 ? kYellow : kGreen;
        const StatKey* stat = FindStat(r.key);
        // Current value before the recommended one, as in "12/20". A key without a stat shows "-"
        // in place of the current value.
        label->text = (stat ? std::to_string(currentWeaponInfo->GetCurrent(stat->stat)) : std::string("-")) + "/" +
                      std::to_string(r.value);
    }
}

void RecommendState::SetButtons() {
    // "START MISSION" goes on to the mission, which is a way on whether or not a weapon could be suggested.
    const bool weaponWay = checkType != 2 || recommendWeaponInfo;
    engine::GameObject& weaponButton = panel->GetChild(kWeaponButton);
    engine::GameObject& upgradeButton = panel->GetChild(kUpgradeButton);
    weaponButton.SetActiveRecursively(weaponWay);
    upgradeButton.SetActiveRecursively(!currentWeaponInfo->IsPartsMax());
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* button : {&weaponButton, &upgradeButton}) {
        // Which buttons stand in the row is read back from their active flags, so both flags must
        // be set before this loop.
        if (button->IsActiveSelf()) shown.push_back(button);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        SetAnchorX(shown[i], RowOffset(int(i), int(shown.size()), kButtonStep));
    // The caption follows the same test on checkType as the tap in OnClick; changing one alone
    // would make the button do something other than it says.
    if (auto* caption = panel->GetComponent<engine::Label>(std::string(kWeaponButton) + "/recommend_01_weaponlabel")) {
        caption->text = checkType == 2 ? "NEW WEAPON" : "START MISSION";
    }
}

// With no part to upgrade the dialog just closes. Otherwise weapon and part are copied, so the
// delayed step does not depend on the dialog's fields staying as they are.
void RecommendState::Upgrade() {
    Screens::Last();
    if (recommendPart.empty()) return;
    auto weapon = currentWeaponInfo;
    std::string part = recommendPart;
    Screens::DelayReal([weapon, part] { Screens::Next("WeaponUpgradeState", {weapon, part}); }, kFollowDelay);
}

void RecommendState::StartAnyway() {
    // The state underneath has to be fetched while the dialog is still open, because closing it
    // changes what lies below.
    const std::shared_ptr<IUIState> below = GetLastState();
    Screens::Last();
    if (!below) return;
    const std::string key = below->Key();
    Screens::DelayReal(
        [below, key] {
            // The mission screen is looked up again by name, while the festival screen is the
            // captured one and restarts its own lastMissionInfo. For other screens below, closing
            // the dialog is all that happens.
            if (key == "MissionState") {
                if (auto mission =
                        std::dynamic_pointer_cast<MissionState>(WidgetManager::Instance().GetState("MissionState"))) {
                    mission->MissionStart(false);
                }
            } else if (key == "FestivalState") {
                if (auto festival = std::dynamic_pointer_cast<FestivalState>(below)) {
                    festival->MissionStart(festival->lastMissionInfo, false);
                }
            }
        },
        kFollowDelay);
}

void RecommendState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string name = go->GetName();
    if (name == "recommend_01_close" || name == "recommend_01_powerupbtn") {
        Screens::Last();
    } else if (name == "recommend_01_upgradebtn") {
        Upgrade();
    } else if (name == "recommend_01_weaponbtn") {
        if (checkType == 2) {
            Screens::Last();
            // Without a suggested weapon the tap only closes the dialog.
            if (auto weapon = recommendWeaponInfo) {
                Screens::DelayReal([weapon] { Screens::Next("WeaponSelectState", {weapon}); }, kFollowDelay);
            }
        } else {
            StartAnyway();
        }
    }
}
