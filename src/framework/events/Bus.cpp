#include "framework/events/Bus.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Logger.h"

void Bus::Register(const BusListener& listener) {
    if (listener.IsEmpty()) return;
    std::vector<BusListener>& list = GetEventListeners(listener.Type());
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void Bus::Unregister(const BusListener& listener) {
    if (listener.IsEmpty()) return;
    std::vector<BusListener>& list = GetEventListeners(listener.Type());
    if (const auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
}

void Bus::Post(std::type_index type, const void* theEvent) {
    // The list may change under the walk: listeners register, unregister and post. Each index is looked up
    // afresh, and one that removals have left past the end calls nothing.
    const std::size_t count = GetEventListeners(type).size();
    for (std::size_t i = count; i-- > 0;) {
        const auto it = eventsTable.find(type);
        if (it == eventsTable.end() || i >= it->second.size()) {
            Logger::E("a listener of " + std::string(type.name()) + " went during a post; index " + std::to_string(i) +
                      " is gone");
            continue;
        }
        const BusListener listener = it->second[i];  // A copy, so that a listener may remove itself.
        try {
            listener.Call(theEvent);
        } catch (const std::exception& error) {
            Logger::E(error);
        } catch (...) {
            Logger::E(std::current_exception());
        }
    }
}

void Bus::Clear(std::type_index type) {
    GetEventListeners(type).clear();
}

void Bus::ClearAll() {
    eventsTable.clear();
}

std::vector<BusListener>& Bus::GetEventListeners(std::type_index type) {
    return eventsTable[type];
}
