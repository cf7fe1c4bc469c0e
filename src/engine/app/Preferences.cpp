#include "engine/app/Preferences.h"

#include "engine/app/StartupError.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// One key is written every second during play. Write-ahead logging makes that an append to the log with no
// flush to the device: a killed process loses nothing that was committed, and only a power cut can take the
// last few writes.
constexpr const char* kSetUp = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";
// Only another program writing the file makes a write wait, and the game should not stall long for it.
constexpr int kBusyTimeoutMs = 250;

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

/// What SQLite said of its last failure, in the player's words when the disk itself refused: a full disk is
/// otherwise an input/output error, from the log beside the file that cannot grow.
std::string Reason(sqlite3* database) {
    if (sqlite3_extended_errcode(database) == SQLITE_FULL) return "the disk is full";
    switch (sqlite3_system_errno(database)) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the disk is read-only";
        default: return sqlite3_errmsg(database);
    }
}

}  // namespace

struct Preferences::State {
    std::filesystem::path file;
    Database database;
    Statement write;
    Statement erase;
    Statement eraseAll;

    // Readers take only the values' lock, so a worker thread never waits for the disk. Writers hold the disk's
    // lock across both steps, so that the file sees the writes in the order the memory did.
    /// This start made the file, which a refusal takes back.
    bool created = false;

    mutable std::shared_mutex valuesMutex;
    std::unordered_map<std::string, Value, TextHash, std::equal_to<>> values;
    std::mutex diskMutex;
    // A disk that refuses writes is reported once, not at every write, until it takes one again.
    bool failing = false;

    void Open(const std::filesystem::path& dataDir);
    /// Turns what SQLite said into the one line a player sees, naming the file. A file this start made is
    /// removed with its log, so that the folder is left as it was; any other is left as it is.
    [[noreturn]] void Refuse(std::string_view reason);
    bool Check();
    void ReadAll();
    Statement Prepare(const char* sql);
    void Put(std::string_view key, Value value);
    /// Steps a write; `key` is none for one on every key.
    void Run(sqlite3_stmt* statement, std::string_view what, std::optional<std::string_view> key);

    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        const std::shared_lock lock(valuesMutex);
        const auto found = values.find(key);
        if (found == values.end()) return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : defaultValue;
    }
};

void Preferences::State::Open(const std::filesystem::path& dataDir) {
    file = dataDir / kFileName;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    const bool exists = std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status)) Refuse("it is not a file");

    // Never create over something that is there: a file that cannot be opened is reported, not replaced.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    created = !exists;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    database.reset(opened);
    if (result != SQLITE_OK) Refuse(opened ? Reason(opened) : sqlite3_errstr(result));
    if (sqlite3_db_readonly(database.get(), "main") == 1) Refuse("it is read-only");
    sqlite3_busy_timeout(database.get(), kBusyTimeoutMs);
    sqlite3_extended_result_codes(database.get(), 1);

    if (Check()) ReadAll();
    if (sqlite3_exec(database.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(database.get(), kSetUp, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Refuse(Reason(database.get()));
    }
    write = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    erase = Prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll = Prepare("DELETE FROM prefs");
}

void Preferences::State::Refuse(std::string_view reason) {
    write.reset();
    erase.reset();
    eraseAll.reset();
    database.reset();
    if (created) {
        std::error_code error;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, error);
        throw StartupError(fmt::format("cannot create the preferences file {}: {}", file.string(), reason));
    }
    throw StartupError(
        fmt::format("cannot use the preferences file {}: {}; it was left as it is", file.string(), reason));
}

/// Whether the file already holds the table. The file is checked, and then read, before anything is written to
/// it, so that a damaged or foreign file is refused untouched.
bool Preferences::State::Check() {
    const Statement check = Prepare("PRAGMA quick_check");
    if (sqlite3_step(check.get()) != SQLITE_ROW) Refuse(Reason(database.get()));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") Refuse("the database is damaged");

    // A file without the table may take it only when it is empty; anything else belongs to another program.
    const Statement tables = Prepare("SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema");
    if (sqlite3_step(tables.get()) != SQLITE_ROW) Refuse(Reason(database.get()));
    const bool hasTable = sqlite3_column_int(tables.get(), 1) > 0;
    if (!hasTable && sqlite3_column_int(tables.get(), 0) > 0) Refuse("it is a database of another kind");
    return hasTable;
}

void Preferences::State::ReadAll() {
    const Statement rows = Prepare("SELECT key, value FROM prefs");
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        std::string key(text ? text : "", sqlite3_column_bytes(rows.get(), 0));
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                    LogWarning(
                        fmt::format("preference \"{}\" in {} is out of range and was skipped", key, file.string()));
                } else {
                    values.emplace(std::move(key), int(number));
                }
                break;
            }
            case SQLITE_FLOAT: values.emplace(std::move(key), float(sqlite3_column_double(rows.get(), 1))); break;
            case SQLITE_TEXT: {
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
                values.emplace(std::move(key), std::string(value, sqlite3_column_bytes(rows.get(), 1)));
                break;
            }
            // SQLite stores a NaN as NULL, and only a float can be NaN.
            case SQLITE_NULL: values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN()); break;
            default:
                LogWarning(
                    fmt::format("preference \"{}\" in {} is not a number or text and was skipped", key, file.string()));
        }
    }
    if (result != SQLITE_DONE) Refuse(Reason(database.get()));
}

Statement Preferences::State::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Refuse(Reason(database.get()));
    }
    return Statement(statement);
}

void Preferences::State::Put(std::string_view key, Value value) {
    const std::lock_guard diskLock(diskMutex);
    sqlite3_stmt* statement = write.get();
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    {
        const std::unique_lock lock(valuesMutex);
        values.insert_or_assign(std::string(key), std::move(value));
    }
    Run(statement, "save", key);
}

void Preferences::State::Run(sqlite3_stmt* statement, std::string_view what, std::optional<std::string_view> key) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done && !failing) {
        LogError(fmt::format("cannot {} {} in {}: {}; changes last only until the game ends", what,
                             key ? fmt::format("the preference \"{}\"", *key) : "the preferences", file.string(),
                             Reason(database.get())));
    }
    failing = !done;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

Preferences::Preferences(const std::filesystem::path& dataDir) : state(std::make_unique<State>()) {
    state->Open(dataDir);
}

Preferences::~Preferences() = default;

const std::filesystem::path& Preferences::File() const {
    return state->file;
}

bool Preferences::HasKey(std::string_view key) const {
    const std::shared_lock lock(state->valuesMutex);
    return state->values.find(key) != state->values.end();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return state->Get(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return state->Get(key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::shared_lock lock(state->valuesMutex);
    const auto found = state->values.find(key);
    if (found != state->values.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    }
    return std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    state->Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    state->Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    state->Put(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const std::lock_guard diskLock(state->diskMutex);
    {
        const std::unique_lock lock(state->valuesMutex);
        const auto found = state->values.find(key);
        if (found != state->values.end()) state->values.erase(found);
    }
    sqlite3_bind_text(state->erase.get(), 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    state->Run(state->erase.get(), "delete", key);
}

void Preferences::DeleteAll() {
    const std::lock_guard diskLock(state->diskMutex);
    {
        const std::unique_lock lock(state->valuesMutex);
        state->values.clear();
    }
    state->Run(state->eraseAll.get(), "delete", std::nullopt);
}

}  // namespace engine
