#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "platform/messages/OrrinHandler.h"

class Daily;

/// The game's listener on the host's messages: it grants what a real-money purchase bought, also one the host
/// reported before the game ended, offers the daily reward when the server's clock turns a day, and closes the
/// quit dialog when the exit advert closes.
class RoduzaOrrinHandler : public engine::Script {
public:
    static constexpr float kGrantDelaySeconds = 0.4f;
    static inline bool sIsShowDaily = false;

    /// The daily login cycle that the server's time steps; none leaves the time unused.
    static void SetDaily(std::function<Daily*()> source);
    /// Whether the first-run tutorial has got past its main-menu step, which the daily dialog waits for.
    static void SetMainPlayDone(std::function<bool()> done);

    void OnHandle(OrrinHandler::Message message);
    void OnPurchaseSuccess(int id);
    void OnGetServerTime(std::int64_t seconds);
    /// Grants product `id` now, then forgets the pending purchase.
    static void Grant(int id);

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<RoduzaOrrinHandler>& type) { type.template Base<engine::Script>(); }

private:
    void Subscribe(bool on);
    engine::Routine ReplayC();
};
