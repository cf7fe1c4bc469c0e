/*
 * Checks the helper that builds SQL from lists of names and values and runs it over one
 * connection. Database errors do not reach the caller as exceptions: they are logged, counted, and
 * kept as the last failure with their SQL and code. Lists that do not fit together do throw,
 * before anything runs. The directory for database files is a static setting, so the fixture sets
 * it before each test, and a log sink gathers the error lines for comparison.
 */
#include "data/db/FenraSqliteHelper.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Texts = std::vector<std::string>;

// Collects the error lines that the helper logs.
class ErrorLog {
public:
    ErrorLog() {
        // The sink is global and holds a pointer to this object, so the destructor has to clear
        // it. Each line is cut before its source position, which would change with edits to the
        // code. A line without one is kept whole, since find then gives npos.
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line.substr(0, line.find(",\n File:")));
        });
    }
    ~ErrorLog() { engine::SetLogSink({}); }

    std::vector<std::string> lines;
};

class FenraSqliteHelperTest : public testing::Test {
protected:
    // Members are built before this body runs, so the directory already exists and the log already
    // listens when a test makes its helper.
    FenraSqliteHelperTest() { FenraSqliteHelper::SetDataPath(dir.Path()); }

    TempDir dir;
    ErrorLog log;
};

TEST_F(FenraSqliteHelperTest, BuildsTheGamesStatementsAsLiteralText) {
    // Over a connection that is not open every statement fails, and the failure keeps its exact text.
    FenraSqliteHelper helper;
    // A full path given here is opened as it stands. Its directory does not exist, so opening
    // fails and leaves the helper without a connection, which the test needs.
    helper.OpenConnection((dir.Path() / "missing" / "game.db").string());
    ASSERT_FALSE(helper.IsConnectionOpen());

    const Texts golds = {"id", "price_dollars", "count", "icon", "adfree", "vip_point"};
    // The texts are compared to the last space, including the uneven ones in Update, where the
    // first pair reads "a = 1" and later ones "b =2". Values go in as written, so callers quote
    // their own texts. Select is different: it quotes each value and doubles inner quotes, turning
    // O'Neil into 'O''Neil' and 2 into '2'.
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {[&] {
             helper.CreateTable("Golds", golds, Texts{"TEXT", "TEXT", "INTEGER", "TEXT", "TEXT", "INTEGER"},
                                Texts{"PRIMARY KEY", "", "", "", "", ""});
         },
         "CREATE TABLE if not exists Golds (id TEXT PRIMARY KEY, price_dollars TEXT , count INTEGER , icon TEXT , "
         "adfree TEXT , vip_point INTEGER )"},
        {[&] { helper.Update("T", Texts{"a", "b", "c"}, Texts{"1", "2", "3"}, "id", "'x'"); },
         "UPDATE T SET a = 1, b =2, c =3 WHERE id = 'x' "},
        {[&] { helper.Delete("T", Texts{"a", "b"}, Texts{"1", "'z'"}); }, "DELETE FROM T WHERE a = 1 or b = 'z'"},
        {[&] { helper.Replace("T", Texts{"a", "b"}, Texts{"1", "'z'"}); }, "REPLACE INTO T(a, b) VALUES (1, 'z')"},
        {[&] { helper.Insert("T", Texts{"a", "b"}, Texts{"1", "'z'"}); }, "INSERT INTO T(a, b) VALUES (1, 'z')"},
        {[&] { helper.Insert("T", Texts{"1", "'z'"}); }, "INSERT INTO T VALUES (1, 'z')"},
        {[&] { helper.Select("T", Texts{"a", "b"}, Texts{"name", "n"}, Texts{"=", ">"}, Texts{"O'Neil", "2"}); },
         "SELECT a, b FROM T WHERE name='O''Neil'  AND n>'2' "},
        {[&] { helper.DropTable("T"); }, "DROP TABLE IF EXISTS T"},
        {[&] { helper.DeleteAll("T"); }, "DELETE FROM T"},
        {[&] { helper.SelectAll("T"); }, "SELECT * FROM T"},
        {[&] { helper.IsTableExist("T"); }, "SELECT count(*)  FROM sqlite_master WHERE type='table' AND name='T'"},
        {[&] { helper.IsColumnExist("T", "a"); }, "PRAGMA table_info('T')"},
    };
    for (const auto& [build, sql] : cases) {
        build();
        ASSERT_TRUE(helper.LastFailure());
        EXPECT_EQ(helper.LastFailure()->sql, sql);
        EXPECT_EQ(helper.LastFailure()->code, -1);
    }
    // Each call counts as exactly one failure, including the two that only ask whether a table or
    // column exists.
    EXPECT_EQ(helper.FailureCount(), std::ssize(cases));
}

TEST_F(FenraSqliteHelperTest, ListsThatDoNotMatchThrowAndRunNothing) {
    FenraSqliteHelper helper("game.db");
    EXPECT_THROW(helper.CreateTable("T", Texts{"a", "b", "c"}, Texts{"TEXT", "TEXT"}, Texts{"", "", ""}),
                 FenraSqliteException);
    EXPECT_THROW(helper.Replace("T", Texts{"a"}, Texts{"1", "2"}), FenraSqliteException);
    // These two lists match in length but are empty, which is refused too: there would be nothing
    // to set.
    EXPECT_THROW(helper.Update("T", Texts{}, Texts{}, "id", "1"), FenraSqliteException);
    try {
        helper.BulkInsert("T", std::vector<Texts>{{"a"}}, std::vector<Texts>{});
        FAIL();
    } catch (const FenraSqliteException& error) {
        EXPECT_STREQ(error.what(), "columns.Length != values.Length");
        EXPECT_EQ(error.ErrorCode(), 0);
    }
    // The refused CreateTable left no table behind, and refused arguments do not count as
    // failures, which are kept for statements that were run.
    EXPECT_FALSE(helper.IsTableExist("T"));
    EXPECT_EQ(helper.FailureCount(), 0);
}

TEST_F(FenraSqliteHelperTest, WriteThatFailsWhileSteppingIsLoggedAndCountedButNotThrown) {
    FenraSqliteHelper helper("game.db");
    helper.CreateTable("T", Texts{"id", "count"}, Texts{"TEXT", "INTEGER"}, Texts{"PRIMARY KEY", "NOT NULL"});
    ASSERT_EQ(helper.FailureCount(), 0);

    // A result is still returned, just without rows. Having one therefore does not show that the
    // write worked; the failure count does.
    const std::optional<FenraQueryResult> result = helper.Replace("T", Texts{"id", "count"}, Texts{"'a'", "NULL"});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Rows.empty());
    EXPECT_EQ(helper.FailureCount(), 1);
    EXPECT_EQ(helper.LastFailure()->code, 19);
    EXPECT_EQ(helper.LastFailure()->sql, "REPLACE INTO T(id, count) VALUES ('a', NULL)");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], testing::StartsWith("REPLACE INTO T(id, count) VALUES ('a', NULL):"));
    EXPECT_THAT(log.lines[0], HasSubstr("(ErrorCode:19)"));

    helper.ExecuteNonQuery("INSERT INTO T VALUES ('b', 1)");
    // The first row with key 'b' is stored and the second breaks the primary key. The count goes
    // up by one, from 1 to 2.
    helper.ExecuteNonQuery("INSERT INTO T VALUES ('b', 2)");
    EXPECT_EQ(helper.FailureCount(), 2);
    EXPECT_EQ(helper.LastFailure()->code, 19);
}

TEST_F(FenraSqliteHelperTest, AnswersAboutTablesAndColumns) {
    FenraSqliteHelper helper("game.db");
    EXPECT_FALSE(helper.IsTableExist("Golds"));
    helper.CreateTable("Golds", Texts{"id", "count"}, Texts{"TEXT", "INTEGER"}, Texts{"PRIMARY KEY", ""});
    EXPECT_TRUE(helper.IsTableExist("Golds"));
    EXPECT_TRUE(helper.IsColumnExist("Golds", "count"));
    // Column names are compared with letter case, although SQL itself would accept Count for
    // count.
    EXPECT_FALSE(helper.IsColumnExist("Golds", "Count"));
    EXPECT_FALSE(helper.IsColumnExist("Missing", "count"));

    // Each row brings its own list of columns, paired by position with its list of values.
    helper.BulkInsert("Golds", std::vector<Texts>{{"id", "count"}, {"id", "count"}},
                      std::vector<Texts>{{"'Golds_01'", "50"}, {"'Golds_02'", "120"}});
    EXPECT_EQ(helper.ExecuteScalar("SELECT count FROM Golds WHERE id = 'Golds_02'"), FenraCell(std::int64_t(120)));
    // The value has no quotes of its own because Select adds them. Quoted as in BulkInsert, it
    // would match nothing.
    const auto found = helper.Select("Golds", Texts{"count"}, Texts{"id"}, Texts{"="}, Texts{"Golds_01"});
    ASSERT_TRUE(found);
    EXPECT_THAT(found->Rows, ElementsAre(ElementsAre(FenraCell(std::int64_t(50)))));
    EXPECT_EQ(helper.FailureCount(), 0);

    // No row matches, so the result is an empty cell. The log line is what tells this apart from a
    // stored NULL.
    EXPECT_EQ(helper.ExecuteScalar("SELECT count FROM Golds WHERE id = 'none'"), FenraCell());
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("the statement gave no value")));
}

TEST_F(FenraSqliteHelperTest, OpensTheFileInTheStorageDirectoryMakingTheDirectory) {
    // Replaces the path set by the fixture with one whose directories do not exist yet. Building
    // the helper has to make both levels, or opening would fail.
    FenraSqliteHelper::SetDataPath(dir.Path() / "saves" / "player");
    EXPECT_EQ(FenraSqliteHelper::GetConnectionString("game.db"), (dir.Path() / "saves/player/game.db").string());
    FenraSqliteHelper helper("game.db");
    EXPECT_TRUE(helper.IsConnectionOpen());
    EXPECT_TRUE(helper.OpenError().empty());
    helper.CreateTable("T", Texts{"n"}, Texts{"INTEGER"}, Texts{""});
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "saves/player/game.db"));
}

TEST_F(FenraSqliteHelperTest, DamagedFileIsReportedAndNeverWritten) {
    const std::string garbage = "Roduza progress that is not a database at all";
    engine::WriteFile(dir.Path() / "game.db", garbage);
    FenraSqliteHelper helper("game.db");
    EXPECT_FALSE(helper.IsConnectionOpen());
    EXPECT_THAT(helper.OpenError(), HasSubstr((dir.Path() / "game.db").string()));
    EXPECT_THAT(helper.OpenError(), HasSubstr("(ErrorCode:26)"));
    // Exactly one line is logged, with the same text that OpenError keeps for the caller.
    EXPECT_THAT(log.lines, ElementsAre(helper.OpenError()));

    // Writes after a failed opening neither throw nor reach the file. The false for the table then
    // means only that there is no connection to ask.
    helper.CreateTable("T", Texts{"n"}, Texts{"INTEGER"}, Texts{""});
    helper.ExecuteNonQuery("INSERT INTO T VALUES (1)");
    EXPECT_FALSE(helper.IsTableExist("T"));
    // The bytes must be unchanged, so opening must not replace a damaged file with a new database.
    EXPECT_EQ(engine::ReadFile(dir.Path() / "game.db"), garbage);
}

}  // namespace
