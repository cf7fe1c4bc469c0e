/*
 * Exercises Preferences against real SQLite files in temporary directories. Most tests write
 * through one object and read through another on the same directory, which shows what reached the
 * disk and not just memory. Others prepare an unusable file, kill the writing process, read from a
 * second thread or lock the database from outside.
 */
#include "engine/app/Preferences.h"

#include "engine/app/StartupError.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <limits>
#include <thread>

using engine::Preferences;

namespace {

std::filesystem::path FileIn(const TempDir& dir) {
    return dir.Path() / Preferences::kFileName;
}

/// Runs statements on a database file of the test's own making.
void MakeDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* database = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

}  // namespace

TEST(Preferences, ValuesAndTheirTypesSurviveAReopen) {
    const TempDir dir;
    // The explicit length keeps the bytes after the NUL; built from the literal alone, the string
    // would end after "a".
    const std::string withNul("a\0b", 3);
    {
        // The inner block destroys this object before the next one opens, so the values checked
        // below have to come from the file.
        Preferences prefs(dir.Path());
        prefs.SetInt("TMP_OPEN", -7);
        prefs.SetInt("big", std::numeric_limits<int>::max());
        prefs.SetFloat("sensitivity", 0.1f);
        // This is below the smallest normal float, about 1.18e-38, so it would come back as zero
        // if subnormal values were flushed.
        prefs.SetFloat("tiny", 1e-38f);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("DAILY_WEAPON", "Roduza \"M-1\" ✓");
        prefs.SetString("empty", "");
        prefs.SetString("binary", withNul);
        // The quotes and the SQL must come back as plain text, in the key as well as in the value.
        prefs.SetString("it's", "O'Brien'); DROP TABLE prefs; --");
    }
    const Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("TMP_OPEN"), -7);
    EXPECT_EQ(prefs.GetInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("sensitivity"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1e-38f);
    // NaN is unequal even to itself, hence isnan. The default of 1 tells a stored NaN from a lost
    // key.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1)));
    EXPECT_EQ(prefs.GetString("DAILY_WEAPON"), "Roduza \"M-1\" ✓");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("binary"), withNul);
    EXPECT_EQ(prefs.GetString("it's"), "O'Brien'); DROP TABLE prefs; --");
    EXPECT_FALSE(prefs.HasKey("never"));
}

TEST(Preferences, ReadUnderAnotherTypeGivesTheDefault) {
    const TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("int", 2);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("text", "2");

    // Nothing is converted between types: 2.5 is not cut to 2 and the text "2" is not parsed, so
    // each mismatched read returns its default.
    EXPECT_EQ(prefs.GetInt("float", 9), 9);
    EXPECT_EQ(prefs.GetInt("text", 9), 9);
    EXPECT_EQ(prefs.GetFloat("int", 9), 9);
    EXPECT_EQ(prefs.GetFloat("text", 9), 9);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("missing", 4), 4);

    // A write replaces the type along with the value, in memory and on disk.
    prefs.SetString("int", "now text");
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    // This opens a second object while the first is still open, so it sees the new type only if
    // the write has already reached the file.
    EXPECT_EQ(Preferences(dir.Path()).GetInt("int", -1), -1);
}

TEST(Preferences, DeletionsAreKeptAcrossAReopen) {
    const TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("gone", 1);
        prefs.SetInt("kept", 2);
        prefs.DeleteKey("gone");
        // Deleting an absent key has to be harmless.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("gone"));
    }
    {
        Preferences prefs(dir.Path());
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetInt("kept"), 2);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("kept"));
        // A write after DeleteAll must survive the reopen while the older keys stay gone.
        prefs.SetInt("after", 3);
    }
    const Preferences prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("kept"));
    EXPECT_EQ(prefs.GetInt("after"), 3);
}

TEST(Preferences, WritesSurviveAKilledProcess) {
    const TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor runs: the process dies the way a crash or `kill -9` ends the game.
        try {
            Preferences prefs(dir.Path());
            for (int second = 0; second < 300; ++second) prefs.SetInt("st_time_played", second);
            prefs.SetString("TMP_MISSION", "mission_12");
            // SIGKILL cannot be caught, so nothing gets a chance to flush; whatever the parent
            // finds was stored by the setters themselves.
            raise(SIGKILL);
        } catch (...) {
        }
        // Reached if Preferences threw. Leaving through _exit keeps the child from returning into
        // the test runner and from running the TempDir destructor on the parent's directory.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit means that the child failed before its kill, and then the values below
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("st_time_played"), 299);
    EXPECT_EQ(prefs.GetString("TMP_MISSION"), "mission_12");
}

TEST(Preferences, UnusableFileIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not a database", [](const auto& file) { engine::WriteFile(file, "setting_music=1\nsetting_sound=0\n"); }},
        {"another program's database",
         [](const auto& file) {
             MakeDatabase(file, "CREATE TABLE missions(id INTEGER); INSERT INTO missions VALUES(1)");
         }},
        {"a table without values",
         [](const auto& file) { MakeDatabase(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY)"); }},
        {"damaged pages",
         [](const auto& file) {
             MakeDatabase(file,
                          "PRAGMA page_size = 512; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                          "INSERT INTO prefs SELECT 'key' || i, i FROM n");
             std::string bytes = *engine::ReadFile(file);
             // With 512-byte pages this overwrites pages 3 to 8, counted from 1. The file header
             // and the schema at the start stay intact, so the file still looks like a database
             // with the right table.
             for (std::size_t at = 1024; at < 4096; ++at) bytes[at] = char(0xA5);
             engine::WriteFile(file, bytes);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TempDir dir;
        test.make(FileIn(dir));
        // The copy is taken before the open, so even a rewrite that keeps the file valid would
        // show in the comparison below.
        const std::string before = *engine::ReadFile(FileIn(dir));
        try {
            Preferences prefs(dir.Path());
            ADD_FAILURE() << "opened";
        } catch (const engine::StartupError& error) {
            EXPECT_NE(std::string(error.what()).find(FileIn(dir).string()), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
        EXPECT_EQ(*engine::ReadFile(FileIn(dir)), before);
        // SQLite keeps its write-ahead log under this suffix; a refused open must not leave one
        // beside the file.
        EXPECT_FALSE(std::filesystem::exists(FileIn(dir).string() + "-wal"));
    }
}

TEST(Preferences, AFolderInThePlaceOfTheFileIsRefused) {
    const TempDir dir;
    std::filesystem::create_directory(FileIn(dir));
    EXPECT_THROW(Preferences{dir.Path()}, engine::StartupError);
    EXPECT_TRUE(std::filesystem::is_empty(FileIn(dir)));
}

TEST(Preferences, AReaderThreadSeesOnlyWholeValues) {
    const TempDir dir;
    Preferences prefs(dir.Path());
    // The two values differ in every character, so a mixture of old and new text matches neither
    // and counts as torn.
    const std::string first(200, 'a'), second(200, 'b');
    prefs.SetString("name", first);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const std::string value = prefs.GetString("name");
            if (value != first && value != second) ++torn;
            // The results are ignored; these calls make the reader look up a key while the writer
            // is adding, changing and deleting it.
            prefs.HasKey("count");
            prefs.GetInt("count");
        }
    });
    for (int i = 0; i < 300; ++i) {
        prefs.SetString("name", i % 2 ? first : second);
        prefs.SetInt("count", i);
        if (i % 50 == 0) prefs.DeleteKey("count");
    }
    // The flag must be set before the join, or the reader would loop forever.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST(Preferences, ARefusedWriteIsReportedOnceAndKeptForTheRun) {
    const TempDir dir;
    Preferences prefs(dir.Path());
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector, so it has to be replaced before the test
    // returns.
    engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });

    // Another program holds the file for writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(FileIn(dir).c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps other connections from writing, so the three writes below
    // cannot reach the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int second = 1; second <= 3; ++second) prefs.SetInt("st_time_played", second);
    // Memory keeps the latest value even though the disk refused it, and the three failures give a
    // single error.
    EXPECT_EQ(prefs.GetInt("st_time_played"), 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("st_time_played"), std::string::npos) << errors[0];

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, a new write reaches the file again, as the fresh object below confirms
    // by reading 4.
    prefs.SetInt("st_time_played", 4);
    engine::SetLogSink({});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("st_time_played"), 4);
}
