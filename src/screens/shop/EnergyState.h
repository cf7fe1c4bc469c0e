#pragma once

#include <memory>
#include <optional>

#include "core/timers/TimeProvider.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class ItemInfo;

namespace engine {
class Label;
}

/// The energy dialog: the energy held against its limit, the countdown to the next free unit, and a button
/// that fills energy up at once for gold. Short of gold, it closes and the gold page of the shop opens.
class EnergyState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<EnergyState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "energy_01panel";
    /// How long the interface stays locked between the dialog closing and the shop opening, in real seconds.
    static constexpr float kShopDelay = 0.7f;

    std::optional<TimeProvider::BgTimer> energyTimer;
    engine::Ref<engine::Label> timeLabel;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void Destroy() override;

    void OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo);
    void OnBgTimer(const TimeProvider::BgTimer& bgTimer);
    /// The countdown, every frame from creation to destruction.
    void UpdateTime();

private:
    void Subscribe(bool on);

    std::shared_ptr<WidgetCompHolder> panel;
};
