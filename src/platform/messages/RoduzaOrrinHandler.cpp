#include "platform/messages/RoduzaOrrinHandler.h"

#include <cmath>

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

/// A pack of currency bought for real money: its count times the VIP factor, in single precision and cut toward
/// zero, and its VIP points.
template <class Pack>
void GrantPack(int index, const char* item) {
    GameData& data = GameData::Instance();
    const auto& packs = data.template SelectAll<Pack>();
    if (index < 0 || std::size_t(index) >= packs.size()) {
        Logger::E(std::string("no pack ") + std::to_string(index) + " to grant for " + item);
        return;
    }
    const auto& pack = packs[std::size_t(index)];
    const auto vip = data.GetCurrentVipInfo();
    const float factor = vip ? vip->diamond_extra : 1.0f;
    const int amount = int(std::trunc(factor * float(pack->count)));
    data.UpdateItemInfo(item, amount, true);
    GameContext& context = GameContext::Instance();
    context.st_vippoint(context.st_vippoint() + pack->vip_point);
    RefreshPayment(item);
}

void GrantOffer() {
    GameData& data = GameData::Instance();
    const std::string key = engine::PlayerPrefs::GetString(GameData::PREF_PURCHASE_LTO_KEY, "");
    const auto offer = data.GetLtoInfoByKey(key);
    if (!offer) {
        Logger::E("the paid-for offer \"" + key + "\" is no offer; nothing is granted");
        return;
    }
    data.UpdateLtoInfo(offer);
    RefreshPayment("Package");
    if (const auto granted = data.GetLtoInfoByKey(key)) {
        Args messages{engine::Value(granted->name), engine::Value(data.GetItemInfos(*granted))};
        PellamVantor::Instance().UINext("RewardState", &messages);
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
    if (pending >= 0) OnPurchaseSuccess(pending);
}

void RoduzaOrrinHandler::OnDestroyed() {
    Subscribe(false);
}

void RoduzaOrrinHandler::OnPurchaseSuccess(int id) {
    // The grant is not the handler's to cancel: it goes on when this object has gone.
    Handler::Instance().HandleDelay(Handler::Action([id] { Grant(id); }), kGrantDelaySeconds, true);
}

void RoduzaOrrinHandler::Grant(int id) {
    try {
        if (id >= 0 && id <= 5) {
            GrantPack<Bucks>(id, "item01");
        } else if (id >= 6 && id <= 11) {
            GrantPack<Golds>(id - 6, "item02");
        } else if (id >= 12 && id <= kLastProduct) {
            GrantOffer();
        }
    } catch (const std::exception& error) {
        Logger::E(error);
    }
    engine::PlayerPrefs::DeleteKey(kPendingPurchaseKey);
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
