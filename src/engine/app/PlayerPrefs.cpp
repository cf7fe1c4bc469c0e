/*
 * Sends each preference call to the store last given to Use, or to a mutex-guarded map in memory
 * while that pointer is null. The two never exchange values: what was set in memory is not copied
 * into a store, and shows again once Use gets null.
 */
#include "engine/app/PlayerPrefs.h"

#include <atomic>
#include <map>
#include <mutex>
#include <variant>

#include "engine/app/Preferences.h"

namespace engine {
namespace {

// Not owned. Each call loads it once into a local, so a concurrent Use cannot make it null between
// the test and the call, but a store must outlive the calls already inside it.
std::atomic<Preferences*> sStore{nullptr};

/// The stand-in while no file is open.
struct MemoryStore {
    // Not recursive: Get and Set lock it themselves, so callers that already hold it must work on
    // values directly.
    std::mutex mutex;
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;

    template <class T>
    T Get(std::string_view key, T fallback) {
        const std::lock_guard lock(mutex);
        const auto it = values.find(key);
        if (it == values.end()) return fallback;
        // Null when the key holds another type: after SetInt("a", 3), GetFloat("a", 1) gives 1.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }
    template <class T>
    void Set(std::string_view key, T value) {
        const std::lock_guard lock(mutex);
        values.insert_or_assign(std::string(key), std::move(value));
    }
};

MemoryStore& Memory() {
    static MemoryStore store;
    return store;
}

}  // namespace

void PlayerPrefs::Use(Preferences* store) {
    sStore = store;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    if (Preferences* p = sStore) return p->HasKey(key);
    const std::lock_guard lock(Memory().mutex);
    return Memory().values.contains(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    if (Preferences* p = sStore) return p->GetInt(key, defaultValue);
    return Memory().Get<int>(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    if (Preferences* p = sStore) return p->GetFloat(key, defaultValue);
    return Memory().Get<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (Preferences* p = sStore) return p->GetString(key, defaultValue);
    return Memory().Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (Preferences* p = sStore) return p->SetInt(key, value);
    Memory().Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (Preferences* p = sStore) return p->SetFloat(key, value);
    Memory().Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (Preferences* p = sStore) return p->SetString(key, value);
    // The copy gives Set a std::string, which the variant can hold, and outlives the caller's
    // view.
    Memory().Set(key, std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Preferences* p = sStore) return p->DeleteKey(key);
    const std::lock_guard lock(Memory().mutex);
    // Erasing by iterator avoids building a std::string key; an absent key changes nothing.
    if (const auto it = Memory().values.find(key); it != Memory().values.end()) Memory().values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    if (Preferences* p = sStore) return p->DeleteAll();
    const std::lock_guard lock(Memory().mutex);
    Memory().values.clear();
}

}  // namespace engine
