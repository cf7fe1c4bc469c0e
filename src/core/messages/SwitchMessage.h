#pragma once

#include <type_traits>

#include "core/messages/CaseFit.h"

/// Dispatches one message, a kind and an argument array, to the first case whose kind, argument count and
/// argument types fit; the sender reads `result` afterwards. A receiver chains its cases:
///
///     message.Case(MessageType::OnDamage, [&](int damage) { hp -= damage; })
///            .Case(MessageType::IsLastShot, [&](int damage) { return std::make_shared<SWValue<bool>>(damage >= hp);
///            });
///
/// Parameter types come from the handler, or are given: `Case<int>(kind, handler)`. Plain arguments fit only
/// their exact type, so a double 5.0 fits no `float` case and the message passes silently: senders of floats
/// must send floats. Text arguments are `std::string`. A handler may return the switch's own `TResult`, which is
/// stored as it is, or another type, which is stored when it is also a `TResult` and gives an empty result
/// otherwise. At most one case or default fires; the first that fits wins, whatever comes after it.
template <class TMessageType, class TResult = engine::Value>
class SwitchMessage {
public:
    SwitchMessage(TMessageType messageType, const Args* messages) : messageType(messageType), messages(messages) {}
    SwitchMessage(TMessageType messageType, const Args& messages) : SwitchMessage(messageType, &messages) {}
    static SwitchMessage On(TMessageType messageType, const Args* messages) { return {messageType, messages}; }

    /// Fires for this kind when the array holds exactly the handler's arguments (none: an empty array).
    template <class... P, class F>
    SwitchMessage& Case(TMessageType kind, F&& handler) {
        using Params = switches::ParamsOf<F, P...>;
        static_assert(std::tuple_size_v<Params> <= 4, "a case takes at most four arguments");
        if (handled || !(messageType == kind) || !switches::Fits(messages, static_cast<Params*>(nullptr))) {
            return *this;
        }
        handled = true;
        Fire<Params>(handler);
        return *this;
    }

    /// Fires when nothing before it has, whatever the kind and the arguments.
    template <class F>
    SwitchMessage& Default(F&& handler) {
        if (handled) return *this;
        handled = true;
        Fire<std::tuple<>>(handler);
        return *this;
    }

    bool handled = false;
    TMessageType messageType;
    /// The caller's array, not a copy; may be null, which only a default takes.
    const Args* messages = nullptr;
    TResult result{};

private:
    template <class Params, class F>
    void Fire(F& handler) {
        using R = decltype(switches::Call<Params>(handler, messages));
        if constexpr (std::is_void_v<R>) {
            switches::Call<Params>(handler, messages);
        } else if constexpr (std::is_same_v<std::remove_cvref_t<R>, TResult>) {
            result = switches::Call<Params>(handler, messages);
        } else {
            const engine::Value boxed(switches::Call<Params>(handler, messages));
            result = boxed.Is<TResult>() ? boxed.As<TResult>() : TResult{};
        }
    }
};

/// The same switch over handlers that return a routine rather than doing the work; the routine of the case that
/// fired is kept, not started, in `coroutine`.
template <class TMessageType>
class SwitchMessageC {
public:
    SwitchMessageC(TMessageType messageType, const Args* messages) : messageType(messageType), messages(messages) {}
    SwitchMessageC(TMessageType messageType, const Args& messages) : SwitchMessageC(messageType, &messages) {}
    static SwitchMessageC On(TMessageType messageType, const Args* messages) { return {messageType, messages}; }

    template <class... P, class F>
    SwitchMessageC& Case(TMessageType kind, F&& handler) {
        using Params = switches::ParamsOf<F, P...>;
        static_assert(std::tuple_size_v<Params> <= 4, "a case takes at most four arguments");
        if (handled || !(messageType == kind) || !switches::Fits(messages, static_cast<Params*>(nullptr))) {
            return *this;
        }
        handled = true;
        coroutine = switches::Call<Params>(handler, messages);
        return *this;
    }

    template <class F>
    SwitchMessageC& Default(F&& handler) {
        if (handled) return *this;
        handled = true;
        coroutine = switches::Call<std::tuple<>>(handler, messages);
        return *this;
    }

    bool handled = false;
    TMessageType messageType;
    const Args* messages = nullptr;
    engine::Routine coroutine;
};
