#pragma once

#include <memory>
#include <string>

#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class LtoInfoAdapter;
class TopBarHolder;

/// The currency shop: a page of cash packs and a page of gold packs, which are bought for real money through
/// the host, and a page of the running offers, bought with a currency or through the host. The page comes
/// from the one message: "item01", "item02", or anything else (or nothing) for the offers. The currency of a
/// real-money purchase arrives later from the host's answer, which also refreshes this shop.
class PaymentState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PaymentState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* TYPE_PACKAGE = "Package";
    /// The host's product ids: the cash packs from 0, the gold packs from 6.
    static constexpr int kFirstGoldProduct = 6;
    static constexpr int kPackRows = 6;
    /// The gold page's rewarded-video button, shown on that page only.
    static constexpr const char* kGoldVideo = "buckgoldshop_videobtn";

    /// The page shown.
    std::string type = TYPE_PACKAGE;
    RecordList<Bucks> bucks;
    RecordList<Golds> golds;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void Destroy() override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Asks the host to sell the pack at `index` of the page's table.
    static void Payment(const std::string& paymentType, int index);
    /// A running offer changed: the offers page is redrawn, while the shop is on screen.
    void OnLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo);

private:
    template <class Pack>
    void FillPacks(const RecordList<Pack>& packs);
    void FillPack(engine::GameObject& row, const CurrencyPack& pack);
    void ShowOffers();
    void BuyOffer(const std::shared_ptr<LtoInfo>& offer);
    void Subscribe(bool on);

    std::shared_ptr<WidgetCompHolder> tabs;
    std::shared_ptr<WidgetCompHolder> packPanel;
    std::shared_ptr<WidgetCompHolder> salePanel;
    std::shared_ptr<TopBarHolder> topBar;
};
