/*
 * Fills and answers two dialogs that sit on top of another screen. RewardState::Reset unpacks its
 * messages into a title, a list of items and a line of text, and SetRewardInfos lays the items out
 * and notes whether a weapon or a paint is among them. Those notes pick both the OK button's label
 * and the screen that OnClick opens, so they must be set before a click arrives. RechargeState
 * looks up the paint of the weapon it is given and on a click either leads to the paint screen or
 * turns the paint's renewal off.
 */
#include "screens/result/RewardState.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "screens/bases/Screens.h"
#include "ui/styles/WidgetRes.h"

namespace {

// Ends in a slash so that child names can be appended directly.
constexpr const char* kWindow = "reward_01_panel01/";

// Slot 2 with the suffix "count" gives reward_01_panel01/reward_reward02count, and an empty suffix
// names the icon itself. The fixed 0 before the number suits single digits only.
std::string SlotPath(int number, const char* suffix) {
    return std::string(kWindow) + "reward_reward0" + std::to_string(number) + suffix;
}

// A null object, or one without an anchor, is left alone, so callers can pass the result of
// FindChild unchecked.
void SetAnchorX(engine::GameObject* object, float x) {
    if (auto* anchor = object ? object->GetComponent<engine::Anchor>() : nullptr) anchor->relativeOffset.x = x;
}

void SetWidth(engine::GameObject* object, float width) {
    if (auto* stretch = object ? object->GetComponent<engine::Stretch>() : nullptr) stretch->relativeSize.x = width;
}

}  // namespace

// The row is centred on 0.5 whatever its length: three slots stand at 0.35, 0.5 and 0.65, two at
// 0.425 and 0.575, and a single one at 0.5.
float RewardState::SlotOffset(int index, int shown) {
    return 0.5f + kSlotSpacing * (float(index) - float(shown - 1) / 2);
}

// A count outside one to three, zero included, takes the widest layout.
RewardState::Frame RewardState::FrameFor(int count) {
    if (count == 1) return {0.69f, 0.3f, 0.3f};
    if (count == 2 || count == 3) return {0.79f, 0.5f, 0.5f};
    return {0.94f, 0.75f, 0.7f};
}

void RewardState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
}

// The messages are read by position: the title, then one item or a vector of items, then the
// optional text. A missing title, or one of another type, leaves the label as it was.
void RewardState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    if (auto* title = panel->GetComponent<engine::Label>(std::string(kWindow) + "reward_01_title");
        title && !messages.empty() && messages[0].Is<std::string>()) {
        title->text = messages[0].As<std::string>();
    }
    // Cleared first, so that messages without items do not show those of an earlier call.
    rewardInfos.clear();
    if (messages.size() > 1) {
        if (messages[1].Is<std::shared_ptr<ItemInfo>>()) {
            rewardInfos.push_back(messages[1].As<std::shared_ptr<ItemInfo>>());
        } else if (messages[1].Is<std::vector<std::shared_ptr<ItemInfo>>>()) {
            rewardInfos = messages[1].As<std::vector<std::shared_ptr<ItemInfo>>>();
        }
    }
    if (auto* content = panel->GetComponent<engine::Label>(std::string(kWindow) + "reward_01_content")) {
        const bool shown = messages.size() > 2 && messages[2].Is<std::string>();
        // The label is hidden when no text is given, which also hides whatever an earlier call
        // wrote to it.
        content->SetEnabled(shown);
        if (shown) content->text = messages[2].As<std::string>();
    }
    SetRewardInfos();
    Screens::PlayEffect("collect_gift");
}

void RewardState::SetRewardInfos() {
    const int n = int(rewardInfos.size());
    const int m = std::min(kSlots, n);
    containsWeapon = containsPaint = false;
    for (int i = 0; i < kSlots; ++i) {
        const int number = i + 1;
        engine::GameObject* icon = panel->go->FindChild(SlotPath(number, ""));
        engine::GameObject* count = panel->go->FindChild(SlotPath(number, "count"));
        engine::GameObject* light1 = panel->go->FindChild(SlotPath(number, "light1"));
        engine::GameObject* light2 = panel->go->FindChild(SlotPath(number, "light2"));
        // A null entry hides its slot but is still counted in m, so the other slots keep their
        // places around the gap.
        const bool shown = i < n && rewardInfos[std::size_t(i)];
        if (icon) icon->SetActive(shown);
        for (engine::GameObject* part : {icon, count, light1, light2}) {
            if (auto* widget = part ? part->GetComponent<engine::Widget>() : nullptr) widget->SetEnabled(shown);
        }
        if (!shown) continue;
        const ItemInfo& item = *rewardInfos[std::size_t(i)];
        // The kind is told from the ID alone, and the weapon test comes first. When several
        // weapons or paints are listed, the last one's ID is kept.
        if (item.ID.find("WeaponInfo") != std::string::npos) {
            containsWeapon = true;
            weaponId = item.ID;
        } else if (item.ID.find("Paint") != std::string::npos) {
            containsPaint = true;
            paintId = item.ID;
        }
        const float x = SlotOffset(i, m);
        for (engine::GameObject* part : {icon, count, light1, light2}) SetAnchorX(part, x);
        if (auto* sprite = icon ? icon->GetComponent<engine::Sprite>() : nullptr)
            WidgetRes::SetSprite(sprite, item.icon);
        if (auto* label = count ? count->GetComponent<engine::Label>() : nullptr) {
            label->text = "x" + ItemInfo::GetStr(item.count);
        }
    }
    const Frame frame = FrameFor(n);
    SetAnchorX(panel->go->FindChild(std::string(kWindow) + "reward_01_close"), frame.closeX);
    for (const char* name : {"reward_01_frame01", "reward_01_frame02", "reward_01_frame03"}) {
        SetWidth(panel->go->FindChild(std::string(kWindow) + name), frame.framesWidth);
    }
    SetWidth(panel->go->FindChild(std::string(kWindow) + "reward_01_okbtn"), frame.okWidth);
    if (auto* ok = panel->GetComponent<engine::Label>(std::string(kWindow) + "reward_01_okbtn/reward_01_oklabel")) {
        // A weapon goes before a paint here and in OnClick alike; the two orders must match, or
        // the button would promise a different screen from the one that opens.
        ok->text = containsWeapon ? "VIEW" : containsPaint ? "PAINT" : "COLLECT";
    }
}

void RewardState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name != "reward_01_close" && name != "reward_01_okbtn") return;
    // The dialog is closed before the next screen is opened. With neither a weapon nor a paint
    // this is all that happens.
    Screens::Last();
    GameData& data = GameData::Instance();
    if (containsWeapon) {
        Screens::Next("WeaponUpgradeState", {data.GetWeaponInfo(weaponId)});
    } else if (containsPaint) {
        auto paint = data.GetPaintInfo(paintId);
        // The paint screen is opened for the weapon the paint belongs to, so the paint's record is
        // looked up first.
        Screens::Next("PaintSelectState", {paint ? data.GetWeaponInfo(paint->weapon_id) : nullptr});
    }
}

void RechargeState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.52f}, {1, 1});
    AddCompHolder(panel);
}

// Goes from the weapon to its paint and from the paint's ID to the item that holds the icon. A gap
// in that chain leaves the picture as it was.
void RechargeState::Reset(const UIMessages& messages) {
    AbsRoduzaDialogState::Reset(messages);
    // Messages without a weapon record leave both the fields and the picture unchanged.
    if (messages.empty() || !messages[0].Is<std::shared_ptr<WeaponInfo>>()) return;
    weaponInfo = messages[0].As<std::shared_ptr<WeaponInfo>>();
    GameData& data = GameData::Instance();
    paintInfo = weaponInfo ? data.GetPaintInfoByWeapon(weaponInfo->ID) : nullptr;
    auto item = paintInfo ? data.GetItemInfo(paintInfo->ID) : nullptr;
    if (auto* sprite = panel->GetComponent<engine::Sprite>("recharge_01_panel01/recharge_recommend02");
        sprite && item) {
        WidgetRes::SetSprite(sprite, item->icon);
    }
}

void RechargeState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "recharge_01_close") {
        Screens::Last();
    } else if (name == "recharge_01_rechargebtn") {
        Screens::Last();
        Screens::Next("PaintSelectState", {weaponInfo});
    } else if (name == "recharge_01_laterbtn") {
        Screens::Last();
        if (paintInfo) {
            // Only this button turns the renewal off; closing the dialog leaves the flag as it is.
            // The changed record has to be handed back to GameData.
            paintInfo->recharge = false;
            GameData::Instance().Update(paintInfo);
        }
    }
}
