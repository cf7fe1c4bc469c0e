#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reflection/ClassHelper.h"
#include "engine/base/Value.h"

/// The handlers of an object's events, kept by event name; each handler is a boxed delegate. An object offers
/// its list to `DelegateExtensions` through a registered property "Events" holding a
/// `std::shared_ptr<EventHandlerList>`.
class EventHandlerList {
public:
    void AddHandler(const std::string& key, engine::Value handler) { handlers[key].push_back(std::move(handler)); }
    /// Removes the first handler equal to `handler` under the key.
    void RemoveHandler(const std::string& key, const engine::Value& handler) {
        const auto found = handlers.find(key);
        if (found == handlers.end()) return;
        std::vector<engine::Value>& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == handler) {
                list.erase(it);
                break;
            }
        }
        if (list.empty()) handlers.erase(found);
    }
    /// The handlers stored under the key, one by one; none when nothing is stored.
    std::optional<std::vector<engine::Value>> Get(const std::string& key) const {
        const auto found = handlers.find(key);
        if (found == handlers.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::vector<engine::Value>> handlers;
};

/// Withdraws every handler of a named event from an object that keeps its handlers in an `EventHandlerList`.
class DelegateExtensions {
public:
    /// The handlers of the event `eventName` of `t`; none when `t` offers no handler list or nothing is stored
    /// under that name.
    template <class T>
    static std::optional<std::vector<engine::Value>> GetObjectEventList(const T* t, const std::string& eventName) {
        const std::shared_ptr<EventHandlerList> list = ListOf(t);
        if (!list) return std::nullopt;
        return list->Get(eventName);
    }

    /// Removes each handler of the event `eventName` from `t`; nothing when `t` is none or has no such list.
    template <class T>
    static void RemoveEvent(const T* t, const std::string& eventName) {
        const std::shared_ptr<EventHandlerList> list = ListOf(t);
        if (!list) return;
        const auto handlers = list->Get(eventName);
        if (!handlers) return;
        for (const engine::Value& handler : *handlers) list->RemoveHandler(eventName, handler);
    }

private:
    template <class T>
    static std::shared_ptr<EventHandlerList> ListOf(const T* t) {
        if (!t) return nullptr;
        const engine::TypeInfo* info = reflection::ClassOf(*t);
        const engine::FieldInfo* events = info ? info->FindField("Events") : nullptr;
        if (!events) return nullptr;
        const engine::Value value = info->GetValue(reflection::Start(*t), *events);
        const auto* list = value.Get<std::shared_ptr<EventHandlerList>>();
        return list ? *list : nullptr;
    }
};
