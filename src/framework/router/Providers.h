#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/singletons/Singleton.h"
#include "core/singletons/SingletonScript.h"
#include "framework/router/IAction.h"

/// A service's table of actions by key, as the router asks it.
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual void RegisterAction(const std::string& actionName, std::shared_ptr<IAction> action) = 0;
    /// Removes the key when present.
    virtual void UnregisterAction(const std::string& actionName) = 0;
    /// The action for the key, or none.
    virtual std::shared_ptr<IAction> GetAction(const std::string& actionName) const = 0;
};

namespace detail {

/// The action table shared by the provider bases; `replace` says whether a later registration of a key wins.
class ActionTable {
public:
    void Register(const std::string& key, std::shared_ptr<IAction> action, bool replace) {
        if (replace) {
            actions[key] = std::move(action);
        } else {
            actions.try_emplace(key, std::move(action));
        }
    }
    void Unregister(const std::string& key) { actions.erase(key); }
    std::shared_ptr<IAction> Get(const std::string& key) const {
        const auto it = actions.find(key);
        return it == actions.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<IAction>> actions;
};

/// Takes a provider that is going off the game's router, under whatever names it is registered.
void ForgetInGameRouter(const IProvider& provider);

}  // namespace detail

/// A provider whose later registration of a key replaces the earlier one. A subclass registers its actions
/// from its own constructor, once what they need is stored, by calling `RegisterActions`.
class AbsProvider : public IProvider {
public:
    void RegisterAction(const std::string& actionName, std::shared_ptr<IAction> action) override {
        actions.Register(actionName, std::move(action), true);
    }
    void UnregisterAction(const std::string& actionName) override { actions.Unregister(actionName); }
    std::shared_ptr<IAction> GetAction(const std::string& actionName) const override { return actions.Get(actionName); }

protected:
    virtual void RegisterActions() = 0;

private:
    detail::ActionTable actions;
};

/// A provider that is also a process-wide singleton; the first registration of a key wins. Each subclass
/// calls `RegisterActions` at the end of its own constructor.
template <class T>
class AbsSingletonProvider : public Singleton<T>, public IProvider {
public:
    void RegisterAction(const std::string& actionName, std::shared_ptr<IAction> action) override {
        actions.Register(actionName, std::move(action), false);
    }
    void UnregisterAction(const std::string& actionName) override { actions.Unregister(actionName); }
    std::shared_ptr<IAction> GetAction(const std::string& actionName) const override { return actions.Get(actionName); }

protected:
    virtual void RegisterActions() = 0;

private:
    detail::ActionTable actions;
};

/// A provider that is a scene-script singleton, kept across scene loads; a second copy takes its whole object
/// with it. It registers its actions when it is created; the first registration of a key wins. Its object may
/// go before the game's router does (with its game), so it takes itself off the router as it goes.
template <class T>
class AbsSingletonScriptProvider : public SingletonScript<T>, public IProvider {
public:
    void OnCreate() override {
        this->IsDontDestroy = true;
        this->IsDestroyGameObject = true;
        SingletonScript<T>::OnCreate();
        RegisterActions();
    }
    void OnDestroyed() override {
        if (this->IsInstance()) detail::ForgetInGameRouter(*this);
    }

    void RegisterAction(const std::string& actionName, std::shared_ptr<IAction> action) override {
        actions.Register(actionName, std::move(action), false);
    }
    void UnregisterAction(const std::string& actionName) override { actions.Unregister(actionName); }
    std::shared_ptr<IAction> GetAction(const std::string& actionName) const override { return actions.Get(actionName); }

protected:
    virtual void RegisterActions() = 0;

private:
    detail::ActionTable actions;
};
