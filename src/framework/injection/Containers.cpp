/*
 * Keeps instances in two maps, one by type alone and one by type and then key, with an empty key
 * selecting the first.
 */
#include "framework/injection/Containers.h"

void ContainerDefault::Store(std::type_index type, const std::string& key, engine::Value instance) {
    if (key.empty()) {
        instanceDict[type] = std::move(instance);
    } else {
        GetKeyDict(type)[key] = std::move(instance);
    }
}

void ContainerDefault::Erase(std::type_index type, const std::string& key) {
    if (key.empty()) {
        instanceDict.erase(type);
    } else if (const auto keyed = keyInstanceDict.find(type); keyed != keyInstanceDict.end()) {
        // The type's inner map stays even when its last key goes; a later fetch then fails on the
        // key.
        keyed->second.erase(key);
    }
}

engine::Value ContainerDefault::Fetch(std::type_index type, const std::string& key) const {
    if (key.empty()) {
        const auto found = instanceDict.find(type);
        if (found == instanceDict.end()) throw std::out_of_range("no instance is registered for this type");
        return found->second;
    }
    const auto keyed = keyInstanceDict.find(type);
    // The placeholder iterator is never compared, because the next test checks the outer lookup
    // first.
    const auto found = keyed == keyInstanceDict.end() ? decltype(keyed->second.end()){} : keyed->second.find(key);
    if (keyed == keyInstanceDict.end() || found == keyed->second.end()) {
        throw std::out_of_range("no instance is registered under the key " + key);
    }
    return found->second;
}
