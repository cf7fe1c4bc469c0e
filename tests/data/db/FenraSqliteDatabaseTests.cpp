/*
 * Checks the thin layer over SQLite with real files in a temporary directory. One connection is
 * opened at a time, statements run as plain SQL, and failures surface as an exception with a code:
 * -1 and -2 are the layer's own, for no connection and a second one, while positive codes are
 * SQLite's. A query that fails while stepping is the exception to this, since it returns its error
 * inside the result. Files that cannot be read as a database must be refused without changing a
 * byte.
 */
#include "data/db/FenraSqliteDatabase.h"

#include "engine/base/Files.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class FenraSqliteDatabaseTest : public testing::Test {
protected:
    std::string Path(std::string_view name = "game.db") const { return (dir.Path() / name).string(); }

    // Runs a call that must throw and returns its error.
    template <class Call>
    static FenraSqliteException ErrorOf(Call call) {
        try {
            call();
        } catch (const FenraSqliteException& error) {
            return error;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a placeholder error has to
        // be returned. An exception of another type passes through to the test framework.
        ADD_FAILURE() << "nothing was thrown";
        return FenraSqliteException("");
    }

    // Members are destroyed in reverse order, so the connection goes before the directory that
    // holds its file.
    TempDir dir;
    FenraSqliteDatabase db;
};

TEST_F(FenraSqliteDatabaseTest, OpeningTwiceFailsAndKeepsTheFirstConnection) {
    db.Open(Path());
    const FenraSqliteException error = ErrorOf([&] { db.Open(Path("other.db")); });
    EXPECT_EQ(error.ErrorCode(), -2);
    EXPECT_STREQ(error.what(), "There is already an open connection(ErrorCode:-2)");
    EXPECT_EQ(db.ExecuteNonQuery("CREATE TABLE T (id INTEGER)"), 0);
}

TEST_F(FenraSqliteDatabaseTest, ClosedConnectionRefusesEveryStatement) {
    // The first round meets a connection that was never opened, the second one that was opened and
    // closed. Both must give the same error, and Close must leave the object fit to be opened
    // again.
    for (int round = 0; round < 2; ++round) {
        const FenraSqliteException error = ErrorOf([&] { db.ExecuteQuery("SELECT 1"); });
        EXPECT_EQ(error.ErrorCode(), -1);
        EXPECT_STREQ(error.what(), "SQLite database is not open.(ErrorCode:-1)");
        EXPECT_EQ(ErrorOf([&] { db.ExecuteNonQuery("SELECT 1"); }).ErrorCode(), -1);
        db.Open(Path());
        db.Close();
    }
}

TEST_F(FenraSqliteDatabaseTest, CellsKeepTheTypeOfEachStoredValue) {
    db.Open(Path());
    db.ExecuteNonQuery("CREATE TABLE T (n INTEGER, name TEXT, blob BLOB)");
    // Column names come from the statement, so they are there even without rows.
    EXPECT_EQ(db.ExecuteQuery("SELECT * FROM T").Columns, (std::vector<std::string>{"n", "name", "blob"}));
    EXPECT_TRUE(db.ExecuteQuery("SELECT * FROM T").Rows.empty());

    // The 3.5 goes into an INTEGER column, where SQLite keeps it as a real because it cannot
    // convert it without loss. The blob comes back as an empty cell, just like NULL.
    db.ExecuteNonQuery("INSERT INTO T VALUES (7, 'Roduza', x'00ff'), (3.5, NULL, NULL)");
    const FenraQueryResult result = db.ExecuteQuery("SELECT * FROM T");
    EXPECT_THAT(result.Rows, ElementsAre(ElementsAre(FenraCell(std::int64_t(7)), FenraCell("Roduza"), FenraCell()),
                                         ElementsAre(FenraCell(3.5), FenraCell(), FenraCell())));
    EXPECT_FALSE(result.stepError);
}

TEST_F(FenraSqliteDatabaseTest, NonQueryCountsChangesAndRefusesRows) {
    db.Open(Path());
    db.ExecuteNonQuery("CREATE TABLE T (n INTEGER)");
    db.ExecuteNonQuery("INSERT INTO T VALUES (1), (2), (3)");
    // A statement without rows gives its count of changed rows as the scalar: 2 and 3 are above 1,
    // so the answer is 2.
    EXPECT_EQ(db.ExecuteScalar("UPDATE T SET n = 0 WHERE n > 1"), FenraCell(std::int64_t(2)));
    const FenraSqliteException error = ErrorOf([&] { db.ExecuteNonQuery("SELECT n FROM T"); });
    // 100 is SQLITE_ROW: the statement itself worked, but stepping it produced a row where none is
    // allowed.
    EXPECT_EQ(error.ErrorCode(), 100);
    EXPECT_STREQ(error.what(), "SELECT n FROM T Could not execute SQL statement.ErrorCode:100(ErrorCode:100)");
    EXPECT_EQ(ErrorOf([&] { db.ExecuteQuery("SELECT * FROM Missing"); }).ErrorCode(), 1);
}

TEST_F(FenraSqliteDatabaseTest, QueryOfAFailingWriteGivesNoRowsAndSaysWhy) {
    db.Open(Path());
    db.ExecuteNonQuery("CREATE TABLE T (id TEXT PRIMARY KEY, count INTEGER NOT NULL)");
    // The statement compiles and fails only when stepped, so the query returns instead of
    // throwing. A missing table fails earlier, at compiling, and does throw. Code 19 is
    // SQLITE_CONSTRAINT.
    const FenraQueryResult result = db.ExecuteQuery("REPLACE INTO T(id, count) VALUES ('a', NULL)");
    EXPECT_TRUE(result.Rows.empty());
    ASSERT_TRUE(result.stepError);
    EXPECT_EQ(result.stepError->ErrorCode(), 19);
    EXPECT_THAT(result.stepError->what(), testing::HasSubstr("NOT NULL"));
}

TEST_F(FenraSqliteDatabaseTest, ScriptRunsEachNonBlankPiece) {
    db.Open(Path());
    db.ExecuteScript("CREATE TABLE T (n INTEGER);  \n ;INSERT INTO T VALUES (1)");
    EXPECT_EQ(db.ExecuteQuery("SELECT n FROM T").Rows.size(), 1u);
    // Pieces run one by one with no rollback. The 2 is stored, the bad piece throws and the 3 is
    // never reached, which makes two rows with the 1 from before.
    EXPECT_THROW(db.ExecuteScript("INSERT INTO T VALUES (2); bad; INSERT INTO T VALUES (3)"), FenraSqliteException);
    EXPECT_EQ(db.ExecuteQuery("SELECT n FROM T").Rows.size(), 2u);
}

TEST_F(FenraSqliteDatabaseTest, FileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
    const std::string garbage(8192, 'x');
    engine::WriteFile(Path(), garbage);
    // SQLite puts off reading a file until it is first used, so getting code 26, SQLITE_NOTADB,
    // here means that Open reads it.
    const FenraSqliteException error = ErrorOf([&] { db.Open(Path()); });
    EXPECT_EQ(error.ErrorCode(), 26);
    EXPECT_THAT(error.what(), testing::HasSubstr(Path()));
    EXPECT_FALSE(db.IsConnectionOpen());
    EXPECT_EQ(engine::ReadFile(Path()), garbage);
}

TEST_F(FenraSqliteDatabaseTest, DamagedTableIsRefusedAndLeftAsItWas) {
    db.Open(Path());
    db.ExecuteNonQuery("CREATE TABLE T (id INTEGER PRIMARY KEY, name TEXT)");
    // Two thousand rows spread the table over several pages, so that one can be damaged while the
    // first page stays whole.
    db.ExecuteNonQuery(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO T SELECT i, 'row ' || i FROM n");
    db.Close();
    std::string bytes = *engine::ReadFile(Path());
    // Guards the fill below, which reaches up to byte 12288.
    ASSERT_GT(bytes.size(), 3u * 4096);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xff');  // A page of the table.
    engine::WriteFile(Path(), bytes);

    // The header is still valid, so this is code 11, SQLITE_CORRUPT, and not 26. Finding it takes
    // a look at the table's pages while opening.
    EXPECT_EQ(ErrorOf([&] { db.Open(Path()); }).ErrorCode(), 11);
    EXPECT_FALSE(db.IsConnectionOpen());
    EXPECT_EQ(engine::ReadFile(Path()), bytes);
}

TEST_F(FenraSqliteDatabaseTest, EmptyFileOpensAsANewDatabase) {
    // A file of zero bytes is a valid empty database to SQLite, unlike the garbage above.
    engine::WriteFile(Path(), "");
    db.Open(Path());
    EXPECT_EQ(db.ExecuteNonQuery("CREATE TABLE T (n INTEGER)"), 0);
}

TEST_F(FenraSqliteDatabaseTest, MissingDirectoryCannotBeOpened) {
    // SQLite creates a missing file but not a missing directory, which gives code 14,
    // SQLITE_CANTOPEN.
    const FenraSqliteException error = ErrorOf([&] { db.Open(Path("missing/game.db")); });
    EXPECT_EQ(error.ErrorCode(), 14);
    EXPECT_THAT(error.what(), testing::StartsWith("Could not open database file: " + Path("missing/game.db")));
}

}  // namespace
