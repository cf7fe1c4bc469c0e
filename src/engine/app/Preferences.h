#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The player's persistent key-value store: one int, float or text per key. Values live in memory and every
/// change is written through to `prefs.db` in the data directory at once, so nothing needs saving at exit
/// and a write survives the process being killed right after it returns. The main loop owns the one
/// instance; any thread may read and write it.
///
/// A read under another type than the one stored gives the read's default, so a key can be probed for its
/// type. A write replaces the value and its type.
class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    /// Opens `prefs.db` in an existing data directory, creating it when absent, and reads it into memory.
    /// Throws `StartupError` when the file cannot be read or written, or is not a preferences database;
    /// such a file is left exactly as it was.
    explicit Preferences(const std::filesystem::path& dataDir);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    const std::filesystem::path& File() const;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A write that the disk refuses is logged as an error; the value stays in memory for this run.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine
