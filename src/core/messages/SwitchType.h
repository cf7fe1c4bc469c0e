#pragma once

#include <type_traits>

#include "core/messages/CaseFit.h"

/// Dispatches an argument array alone, by its shape, to the first case whose argument count and types fit;
/// framework actions that accept several argument shapes pick theirs with it. The fit rules are those of
/// `SwitchMessage`. A handler that returns another type than `TResult` has its result converted: numbers
/// between numeric types, text that reads as a number; a result with no conversion throws
/// `engine::BadValueCast` once the case has fired.
template <class TResult = int>
class SwitchType {
public:
    explicit SwitchType(const Args* messages) : messages(messages) {}
    explicit SwitchType(const Args& messages) : SwitchType(&messages) {}
    /// A switch with an int result.
    static SwitchType<int> On(const Args* values) { return SwitchType<int>(values); }
    template <class T>
    static SwitchType<T> On(const Args* values) {
        return SwitchType<T>(values);
    }

    template <class... P, class F>
    SwitchType& Case(F&& handler) {
        using Params = switches::ParamsOf<F, P...>;
        static_assert(std::tuple_size_v<Params> >= 1 && std::tuple_size_v<Params> <= 4,
                      "a type case takes one to four arguments");
        if (handled || !switches::Fits(messages, static_cast<Params*>(nullptr))) return *this;
        handled = true;
        Fire<Params>(handler);
        return *this;
    }

    template <class F>
    SwitchType& Default(F&& handler) {
        if (handled) return *this;
        handled = true;
        Fire<std::tuple<>>(handler);
        return *this;
    }

    bool handled = false;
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
            result = switches::Convert<TResult>(engine::Value(switches::Call<Params>(handler, messages)));
        }
    }
};

/// The argument switch over handlers that return a routine, kept unstarted in `coroutine`.
class SwitchTypeC {
public:
    explicit SwitchTypeC(const Args* messages) : messages(messages) {}
    explicit SwitchTypeC(const Args& messages) : SwitchTypeC(&messages) {}
    static SwitchTypeC On(const Args* values) { return SwitchTypeC(values); }

    template <class... P, class F>
    SwitchTypeC& Case(F&& handler) {
        using Params = switches::ParamsOf<F, P...>;
        static_assert(std::tuple_size_v<Params> <= 4, "a case takes at most four arguments");
        if (handled || !switches::Fits(messages, static_cast<Params*>(nullptr))) return *this;
        handled = true;
        coroutine = switches::Call<Params>(handler, messages);
        return *this;
    }

    template <class F>
    SwitchTypeC& Default(F&& handler) {
        if (handled) return *this;
        handled = true;
        coroutine = switches::Call<std::tuple<>>(handler, messages);
        return *this;
    }

    bool handled = false;
    const Args* messages = nullptr;
    engine::Routine coroutine;
};
