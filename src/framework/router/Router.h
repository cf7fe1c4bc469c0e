#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "framework/router/Providers.h"

/// Runs actions by key: finds the action among the registered providers, in the order they were registered,
/// and runs it with the caller's arguments. An unknown key is logged as a warning and gives the default; the
/// wrong kind of action for the form is an `InvalidCastError`; what an action raises reaches the caller.
class IRouter {
public:
    virtual ~IRouter() = default;

    /// Runs a void action; `T...` are the type arguments of a generic one.
    template <class... T>
    void Route(const std::string& actionName, const Args& data = {}) {
        static_assert(sizeof...(T) <= 4, "an action takes at most four type arguments");
        const std::shared_ptr<IAction> action = GetAction(actionName);
        if (!action) return NotFound(actionName);
        auto* typed = dynamic_cast<IAction_Void<int(sizeof...(T))>*>(action.get());
        if (!typed) throw InvalidCastError("action " + actionName + " is not of the routed kind");
        if constexpr (sizeof...(T) == 0) {
            typed->Act(data);
        } else {
            typed->Act(TypeArgsOf<T...>(), data);
        }
    }

    /// Runs an action with a result and gives it as a `TResult`: an empty result is the default of a pointer,
    /// a shared pointer, a text or a `Value`, and an error for any other type, as is a result of another type.
    template <class TResult, class... T>
    TResult RouteWithResult(const std::string& actionName, const Args& data = {}) {
        static_assert(sizeof...(T) <= 4, "an action takes at most four type arguments");
        const std::shared_ptr<IAction> action = GetAction(actionName);
        if (!action) {
            NotFound(actionName);
            return TResult{};
        }
        auto* typed = dynamic_cast<IAction_ResultN<int(sizeof...(T))>*>(action.get());
        if (!typed) throw InvalidCastError("action " + actionName + " is not of the routed kind");
        engine::Value result;
        if constexpr (sizeof...(T) == 0) {
            result = typed->ActWithResult(data);
        } else {
            result = typed->ActWithResult(TypeArgsOf<T...>(), data);
        }
        if constexpr (std::is_same_v<TResult, engine::Value>) {
            return result;
        } else {
            if (result.IsEmpty()) {
                if constexpr (std::is_pointer_v<TResult> || IsShared<TResult>::value ||
                              std::is_same_v<TResult, std::string>) {
                    return TResult{};
                }
                throw InvalidCastError("action " + actionName + " gave no value");
            }
            if (!result.Is<TResult>()) throw InvalidCastError("action " + actionName + " gave another type");
            return result.As<TResult>();
        }
    }

    /// Registers a provider, which its creator keeps alive as long as the router; a name in use already is an
    /// `ArgumentError`, and the first provider stays.
    virtual void RegisterProvider(const std::string& providerName, IProvider* provider) = 0;
    virtual void UnregisterProvider(const std::string& providerName) = 0;
    /// Unregisters every name under which this provider is registered, for a provider that is going.
    virtual void ForgetProvider(const IProvider& provider) = 0;
    /// The provider of that name; an unknown name is an `ArgumentError`.
    virtual IProvider* GetProvider(const std::string& providerName) const = 0;
    /// The action for a key, or none.
    virtual std::shared_ptr<IAction> GetAction(const std::string& actionName) = 0;

private:
    template <class X>
    struct IsShared : std::false_type {};
    template <class X>
    struct IsShared<std::shared_ptr<X>> : std::true_type {};

    static void NotFound(const std::string& actionName);
};

/// The router's provider list and its cache of found actions. A key found once keeps reaching the same action,
/// whatever is registered or unregistered later; a miss is not cached, so a key becomes routable as soon as its
/// provider is registered.
class AbsRouter : public IRouter {
public:
    void RegisterProvider(const std::string& providerName, IProvider* provider) override;
    void UnregisterProvider(const std::string& providerName) override;
    void ForgetProvider(const IProvider& provider) override;
    IProvider* GetProvider(const std::string& providerName) const override;
    std::shared_ptr<IAction> GetAction(const std::string& actionName) override;

protected:
    /// Registers the first providers; a subclass calls it from its own constructor.
    virtual void Init() = 0;

private:
    std::vector<std::pair<std::string, IProvider*>> providers;  // In registration order; not owned.
    std::unordered_map<std::string, std::shared_ptr<IAction>> cachedActions;
};
