#pragma once

#include <memory>

#include "data/orm/SqliteOrmModel.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class ItemInfo;
class TopBarHolder;

/// The power-up shop: the three power-ups of a mission with the number the player holds, each leading to the
/// buy dialog. It follows every change of their counts, also while it is hidden.
class PowerUpsState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PowerUpsState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "powerupshoppanel";

    RecordList<ItemInfo> itemInfos;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Fills the panel `go` from a power-up's row.
    void ResetViewItem(const ItemInfo& item, engine::GameObject& go);
    void OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo);

private:
    /// The power-up of the buy dialog's last opening; none before the first.
    static std::shared_ptr<ItemInfo> LastBought();

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<TopBarHolder> topBar;
};

/// The dialog that buys one power-up for gold in lots of 1, 10 or 50, the larger lots cheaper by the unit.
/// It remembers the power-up of its last opening.
class PowerUpsBuyState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<PowerUpsBuyState>& type) { type.Base<AbsRoduzaDialogState>(); }

    static constexpr const char* kPanel = "buyitem_01panel";
    /// The lots: how many, the share of the full price paid, and the factor of the unit price shown.
    struct Lot {
        int count;
        float discount;
        int shownFactor;
    };
    static constexpr Lot kLots[3] = {{1, 1.0f, 1}, {10, 0.8f, 8}, {50, 0.6f, 30}};

    std::string powerUpId;
    std::shared_ptr<ItemInfo> itemInfo;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    /// Buys `count` of the power-up at `discount` of its price; false when the player cannot pay or no more
    /// fits, in which case nothing changes.
    bool BuyPowerUp(int count, float discount);

    /// What a lot costs: single-precision product, cut towards zero.
    static int Cost(int count, int unitPrice, float discount);

private:
    std::shared_ptr<WidgetCompHolder> panel;
};
