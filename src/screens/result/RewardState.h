#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/bases/AbsRoduzaPanelState.h"

class ItemInfo;
class PaintInfo;
class WeaponInfo;

/// The dialog that shows what the player has just received: a title, up to five items with their counts and
/// an optional line of text. When a weapon or a paint is among them, closing it leads to that weapon's
/// upgrade screen or paint shop.
class RewardState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RewardState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "reward_01panel";
    static constexpr int kSlots = 5;
    /// The slots' spacing across the screen.
    static constexpr float kSlotSpacing = 0.15f;

    std::vector<std::shared_ptr<ItemInfo>> rewardInfos;
    bool containsWeapon = false;
    std::string weaponId;
    bool containsPaint = false;
    std::string paintId;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void SetRewardInfos();

    /// Where slot `index` of `shown` centred slots stands across the screen.
    static float SlotOffset(int index, int shown);
    /// The close button's place and the width of the frames and of the OK button for `count` items.
    struct Frame {
        float closeX;
        float framesWidth;
        float okWidth;
    };
    static Frame FrameFor(int count);

private:
    std::shared_ptr<WidgetCompHolder> panel;
};

/// The dialog that says the paint on the mission's weapon has run out and could not be renewed; it offers the
/// paint shop, or switching the renewal off.
class RechargeState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RechargeState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "recharge_01panel";

    std::shared_ptr<WeaponInfo> weaponInfo;
    std::shared_ptr<PaintInfo> paintInfo;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;

private:
    std::shared_ptr<WidgetCompHolder> panel;
};
