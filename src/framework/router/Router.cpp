/*
 * Keeps the providers in a list searched from front to back, and a map of the actions already
 * found. Lookups by provider name fail loudly, while a lookup by action key gives null and leaves
 * the reaction to the routing call.
 */
#include "framework/router/Router.h"

#include <algorithm>

#include "core/Logger.h"

void IRouter::NotFound(const std::string& actionName) {
    Logger::W("No Action Found:" + actionName);
}

void AbsRouter::RegisterProvider(const std::string& providerName, IProvider* provider) {
    for (const auto& [name, registered] : providers) {
        // Thrown before the list is touched.
        if (name == providerName) throw ArgumentError("a provider is registered already as " + name, "providerName");
    }
    providers.emplace_back(providerName, provider);
}

void AbsRouter::UnregisterProvider(const std::string& providerName) {
    std::erase_if(providers, [&](const auto& entry) { return entry.first == providerName; });
}

void AbsRouter::ForgetProvider(const IProvider& provider) {
    // Compares addresses, so a provider registered under two names loses both entries.
    std::erase_if(providers, [&](const auto& entry) { return entry.second == &provider; });
}

IProvider* AbsRouter::GetProvider(const std::string& providerName) const {
    for (const auto& [name, provider] : providers) {
        if (name == providerName) return provider;
    }
    throw ArgumentError("no provider is registered as " + providerName, "providerName");
}

std::shared_ptr<IAction> AbsRouter::GetAction(const std::string& actionName) {
    if (const auto it = cachedActions.find(actionName); it != cachedActions.end()) return it->second;
    for (const auto& [name, provider] : providers) {
        // If two providers hold the same key, the one registered earlier answers and its action is
        // the one cached.
        if (std::shared_ptr<IAction> action = provider->GetAction(actionName)) {
            cachedActions.emplace(actionName, action);
            return action;
        }
    }
    return nullptr;
}
