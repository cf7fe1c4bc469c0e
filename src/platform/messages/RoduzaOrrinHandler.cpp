#include "platform/messages/RoduzaOrrinHandler.h"

#include <cmath>
#include <optional>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "framework/PellamVantor.h"
#include "missions/daily/Daily.h"
#include "ui/manager/WidgetManager.h"
#include "ui/states/WidgetState.h"

namespace {

constexpr const char* kPendingPurchaseKey = "AAA";
constexpr int kLastProduct = 15;

std::function<Daily*()>& DailySource() {
    static std::function<Daily*()> source;
    return source;
}

std::function<bool()>& MainPlayDone() {
    static std::function<bool()> done;
    return done;
}

/// Refreshes the payment screen on a tab when it is the one showing.
void RefreshPayment(const std::string& tab) {
    auto* widgets = WidgetManager::TryInstance();
    if (!widgets || widgets->CurrentStateKey() != "PaymentState") return;
    if (auto state = std::dynamic_pointer_cast<AbsWidgetState>(widgets->CurrentState())) {
        state->Reset({engine::Value(tab)});
    }
}

/// The record in game.db of a purchase granted while its pending mark in the preferences still stands.
constexpr const char* kPurchaseGrant = "purchase";

/// A pack of currency bought for real money: its count times the VIP factor, in single precision and cut toward
/// zero. Returns its VIP points, or none without such a pack.
template <class Pack>
std::optional<int> GrantPack(int index, const char* item) {
    GameData& data = GameData::Instance();
    const auto& packs = data.template SelectAll<Pack>();
    if (index < 0 || std::size_t(index) >= packs.size()) {
        Logger::E(std::string("no pack ") + std::to_string(index) + " to grant for " + item);
        return std::nullopt;
    }
    const auto& pack = packs[std::size_t(index)];
    const auto vip = data.GetCurrentVipInfo();
    const float factor = vip ? vip->diamond_extra : 1.0f;
    const int amount = int(std::trunc(factor * float(pack->count)));
    data.UpdateItemInfo(item, amount, true);
    return pack->vip_point;
}

/// The paid-for offer, by the key its purchase stored.
std::shared_ptr<LtoInfo> PaidOffer() {
    const std::string key = engine::PlayerPrefs::GetString(GameData::PREF_PURCHASE_LTO_KEY, "");
    auto offer = GameData::Instance().GetLtoInfoByKey(key);
    if (!offer) Logger::E("the paid-for offer \"" + key + "\" is no offer; nothing is granted");
    return offer;
}

/// What a product grants in game.db; its VIP points, or none when it grants nothing.
std::optional<int> GrantProduct(int id) {
    if (id >= 0 && id <= 5) return GrantPack<Bucks>(id, "item01");
    if (id >= 6 && id <= 11) return GrantPack<Golds>(id - 6, "item02");
    if (id >= 12 && id <= kLastProduct) {
        if (const auto offer = PaidOffer()) return GameData::Instance().PayLtoInfo(offer);
    }
    return std::nullopt;
}

/// What the player is shown of a granted product.
void ShowGranted(int id) {
    if (id >= 0 && id <= 5) {
        RefreshPayment("item01");
    } else if (id >= 6 && id <= 11) {
        RefreshPayment("item02");
    } else if (id >= 12 && id <= kLastProduct) {
        RefreshPayment("Package");
        GameData& data = GameData::Instance();
        if (const auto granted =
                data.GetLtoInfoByKey(engine::PlayerPrefs::GetString(GameData::PREF_PURCHASE_LTO_KEY, ""))) {
            Args messages{engine::Value(granted->name), engine::Value(data.GetItemInfos(*granted))};
            PellamVantor::Instance().UINext("RewardState", &messages);
        }
    }
}

}  // namespace

void RoduzaOrrinHandler::SetDaily(std::function<Daily*()> source) {
    DailySource() = std::move(source);
}

void RoduzaOrrinHandler::SetMainPlayDone(std::function<bool()> done) {
    MainPlayDone() = std::move(done);
}

void RoduzaOrrinHandler::Subscribe(bool on) {
    OrrinHandler* handler = on ? &OrrinHandler::Instance() : OrrinHandler::TryInstance();
    if (!handler) return;
    const engine::Delegate<void(OrrinHandler::Message)> handle(this, &RoduzaOrrinHandler::OnHandle);
    const engine::Delegate<void(int)> purchase(this, &RoduzaOrrinHandler::OnPurchaseSuccess);
    const engine::Delegate<void(std::int64_t)> time(this, &RoduzaOrrinHandler::OnGetServerTime);
    if (on) {
        handler->onHandle += handle;
        handler->onPurchaseSuccess += purchase;
        handler->onGetServerTime += time;
    } else {
        handler->onHandle -= handle;
        handler->onPurchaseSuccess -= purchase;
        handler->onGetServerTime -= time;
    }
}

void RoduzaOrrinHandler::OnCreate() {
    Subscribe(true);
    StartRoutine(ReplayC());
}

engine::Routine RoduzaOrrinHandler::ReplayC() {
    // A purchase the host reported but the game never granted, for instance because it ended meanwhile. It
    // waits for the game data, which a first start is still building.
    while (!GameData::TryInstance()) co_yield nullptr;
    co_yield nullptr;
    const int pending = engine::PlayerPrefs::GetInt(kPendingPurchaseKey, -1);
    if (pending >= 0) {
        OnPurchaseSuccess(pending);
    } else {
        // Granted and its mark gone; only the record was left when the game ended.
        GameData::Instance().CloseGrant(kPurchaseGrant);
    }
}

void RoduzaOrrinHandler::OnDestroyed() {
    Subscribe(false);
}

void RoduzaOrrinHandler::OnPurchaseSuccess(int id) {
    // The grant is not the handler's to cancel: it goes on when this object has gone.
    Handler::Instance().HandleDelay(Handler::Action([id] { Grant(id); }), kGrantDelaySeconds, true);
}

void RoduzaOrrinHandler::Grant(int id) {
    // The grant lives in game.db, the pending mark and the VIP points in the preferences. The grant and its
    // record go in one transaction; the points are then set to what the record holds and the mark goes, so a
    // crash at any step leaves a purchase that is finished at the next start and granted once.
    try {
        GameData& data = GameData::Instance();
        GameContext& context = GameContext::Instance();
        bool granted = bool(data.GetGrant(kPurchaseGrant));
        if (!granted) {
            data.GrantOnce(kPurchaseGrant, std::to_string(id), [&] {
                const std::optional<int> points = GrantProduct(id);
                granted = points.has_value();
                return context.st_vippoint() + points.value_or(0);
            });
        }
        if (const auto made = data.GetGrant(kPurchaseGrant); made && made->value != context.st_vippoint())
            context.st_vippoint(made->value);
        engine::PlayerPrefs::DeleteKey(kPendingPurchaseKey);
        data.CloseGrant(kPurchaseGrant);
        if (granted) ShowGranted(id);
    } catch (const std::exception& error) {
        Logger::E(error);
        engine::PlayerPrefs::DeleteKey(kPendingPurchaseKey);
    }
}

void RoduzaOrrinHandler::OnGetServerTime(std::int64_t seconds) {
    Daily* daily = DailySource() ? DailySource()() : nullptr;
    if (!daily || !daily->FromServer(seconds)) return;
    Handler::Instance().HandleDelay(Handler::Action([] {
                                        WidgetManager& widgets = WidgetManager::Instance();
                                        widgets.SetLocked(false);
                                        const bool tutorialPast = MainPlayDone() && MainPlayDone()();
                                        if (widgets.CurrentStateKey() == "MainState" && tutorialPast) {
                                            PellamVantor::Instance().UINext("DailyState");
                                        }
                                    }),
                                    1, true);
}

void RoduzaOrrinHandler::OnHandle(OrrinHandler::Message message) {
    if (message != OrrinHandler::Message::onFullScreenClosed) return;
    auto* widgets = WidgetManager::TryInstance();
    if (widgets && widgets->CurrentStateKey() == "QuitState") PellamVantor::Instance().UILast();
}
