#pragma once

#include <string>
#include <string_view>

namespace engine {

class Preferences;

/// The game's way to its preference store: the store that the main loop opened, or, while none is open (in
/// tests), one kept in memory. Reads under the wrong type give the default.
class PlayerPrefs {
public:
    /// Makes `store` the one used; none goes back to memory.
    static void Use(Preferences* store);

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
