#pragma once

#include <memory>

#include "core/timers/TimeProvider.h"
#include "ui/states/WidgetHolder.h"

class ItemInfo;
class VipInfo;

/// The bar across the top of the menu panels: cash, gold and energy, the level with its progress and the VIP
/// level, with buttons to the energy dialog, the currency shop, the player's page and settings or back. Each
/// panel builds its own; every bar follows the item and VIP events for as long as it lives.
class TopBarHolder : public WidgetCompHolder {
public:
    static constexpr const char* kTemplate = "main_topbar";

    /// The bar of a panel; the main screen's has the settings button in place of back.
    static std::shared_ptr<TopBarHolder> Make(bool isMainState);

    bool isMainState = false;

    void Init() override;
    /// Shows the red dot of the level button while a challenge or achievement reward waits.
    void Reset(const UIMessages& messages) override;
    void Destroy() override;
    void OnClick(engine::GameObject* go) override;

    void OnItemInfo(const std::shared_ptr<ItemInfo>& row);
    void OnVipInfo(const std::shared_ptr<VipInfo>& row);
    void OnBgTimer(const TimeProvider::BgTimer& timer);

private:
    void ShowEnergy();
    void Subscribe(bool on);
};
