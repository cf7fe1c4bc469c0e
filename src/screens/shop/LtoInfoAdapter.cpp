/*
 * Fills the rows of an offer list in two passes. ResetView writes what stays fixed while a row
 * stands, such as its texts, price, icon and click payload, and OnFrame rewrites the countdowns.
 * Rows and offers are matched by index alone.
 */
#include "screens/shop/LtoInfoAdapter.h"

#include <fmt/format.h>

#include "core/Logger.h"
#include "data/GameData.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "screens/bases/Screens.h"
#include "screens/shop/AdapterViews.h"
#include "ui/click/WidgetClick.h"
#include "ui/styles/WidgetRes.h"

void LtoInfoAdapter::Reflect(engine::TypeBuilder<LtoInfoAdapter>& type) {
    type.Base<engine::Script>()
        .Field("views", AdapterViews<LtoInfoAdapter>())
        .Field("rootTrans", &LtoInfoAdapter::rootTrans)
        .Field("uiTable", &LtoInfoAdapter::uiTable);
}

engine::Transform* LtoInfoAdapter::GetRowParent() const {
    // Without a configured root the rows hang below the adapter's own transform.
    return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
}

void LtoInfoAdapter::Reset() {
    AbsListAdapter::Reset();
    // The table lays its rows out every frame, in the order of the rows, so a rebuilt list needs no resort.
}

void LtoInfoAdapter::ResetView(int index, engine::GameObject& view) {
    const std::shared_ptr<LtoInfo> offer = GetItem(index);
    if (!offer) return;
    offer->Init();
    GameData& data = GameData::Instance();
    if (auto* l = GetChild<engine::Label>(view, "shop_packgetitle01")) l->text = offer->name;
    if (auto* l = GetChild<engine::Label>(view, "shop_details")) l->text = offer->description;
    if (auto* l = GetChild<engine::Label>(view, "shop_panelsale01/shop_sale01")) l->text = offer->discount;
    auto* price = GetChild<engine::Label>(view, "shop_nub03");
    auto* currency = GetChild<engine::Sprite>(view, "shop_gold");
    // The price field holds the id of a currency and price_count the amount: 5 with ID_USD reads
    // "$5" without an icon, while 5 with another id reads "5" beside that currency's icon.
    if (offer->price == GameData::ID_USD) {
        if (price) price->text = "$" + fmt::format("{}", offer->price_count);
        if (currency) currency->SetEnabled(false);
    } else {
        if (price) price->text = fmt::format("{}", offer->price_count);
        if (currency) {
            // Undoes the hiding above, in case this view last showed a dollar offer.
            currency->SetEnabled(true);
            if (auto item = data.GetItemInfo(offer->price)) WidgetRes::SetSprite(currency, item->icon);
        }
    }
    if (auto* click = GetChild<WidgetClick>(view, "shop_goldbtn03")) click->obj = engine::Value(offer);
    WidgetRes::SetSprite(GetChild<engine::Sprite>(view, "shop_packge01"), offer->icon);
    if (auto* l = GetChild<engine::Label>(view, "shop_vip01")) l->SetEnabled(false);
    if (auto* s = GetChild<engine::Sprite>(view, "shop_vipbg")) s->SetEnabled(false);
}

void LtoInfoAdapter::OnFrame() {
    // Bounded by both counts, since there may be fewer views than offers or the reverse.
    for (int i = 0; i < GetItemCount() && i < GetViewCount(); ++i) {
        // Caught per row, so one failing offer is logged and the rows after it still count down.
        try {
            engine::GameObject* view = GetView(i);
            const std::shared_ptr<LtoInfo> offer = GetItem(i);
            if (!view || !offer) continue;
            const std::string left = offer->GetTimeStr();
            auto* time = GetChild<engine::Label>(*view, "shop_time");
            auto* timeBg = GetChild<engine::Sprite>(*view, "shop_timebg");
            // An empty time string hides the label together with its background.
            if (time) time->SetEnabled(!left.empty());
            if (timeBg) timeBg->SetEnabled(!left.empty());
            if (time && !left.empty()) time->text = "TIME LEFT:  " + left;
        } catch (const std::exception& error) {
            Logger::E(error);
        }
    }
}
