/*
 * Checks the path from a reflected class to a SQLite table and back. The first tests use
 * ClassParser in memory: column names and types, values as SQL literals, and cells set into
 * members. The later ones drive SqliteOrmModel through BareModel and open a second model on the
 * same file, because the first one answers from its cache. The last test kills a forked child in
 * the middle of a batch to see what reached the file.
 */
#include "data/orm/ColumnInfo.h"
#include "data/orm/SqliteOrmModel.h"

#include "data/DataFixture.h"
#include "data/records/Records.h"
#include "engine/scene/TypeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A record of every kind of column the mapping knows.
struct Sample {
    std::string id;
    // Not zero, so a cell that was refused (the member stays -5) differs from an empty cell (the
    // member becomes 0).
    int count = -5;
    bool flag = false;
    float ratio = 0;
    double big = 0;
    std::string notStored = "kept";
    std::string text;

    // The order of the Field calls is the column order that the ElementsAre lists expect, so a new
    // field here changes those lists too.
    static void Reflect(engine::TypeBuilder<Sample>& type) {
        type.Field("id", &Sample::id, ColumnAttribute::Key())
            .Field("count", &Sample::count)
            .Field("flag", &Sample::flag)
            .Field("ratio", &Sample::ratio)
            .Field("big", &Sample::big)
            .Field("notStored", &Sample::notStored, ColumnAttribute::NotStored())
            .Field("text", &Sample::text);
    }
};

// A model over the test's database with no built-in tables.
class BareModel : public SqliteOrmModel {
public:
    // Init runs here, once the base and the generator member are built, so virtual calls made from
    // it reach the two overrides below.
    BareModel() { Init(); }
    std::string GetDbName() override { return "orm.db"; }
    Generator& NewGenerator() override { return generator; }

private:
    // Reports success without creating a table, so each test has to create the Sample table itself
    // before it writes.
    struct Nothing : Generator {
        bool Generate(FenraSqliteOrmHelper&) override { return true; }
    } generator;
};

class OrmTest : public DataTest {
protected:
    const engine::TypeInfo& sample = engine::RegisterType<Sample>("Sample");
};

TEST_F(OrmTest, MapsARecordClassToItsColumns) {
    const engine::TypeInfo& golds = RecordType<Golds>();
    EXPECT_THAT(ClassParser::GetColumnNames(golds, true),
                ElementsAre("id", "price_dollars", "count", "icon", "adfree", "vip_point"));
    EXPECT_THAT(ClassParser::GetColumnTypes(golds, true),
                ElementsAre("TEXT", "TEXT", "INTEGER", "TEXT", "TEXT", "INTEGER"));
    EXPECT_THAT(ClassParser::GetColumnConditions(golds, true), ElementsAre("PRIMARY KEY", "", "", "", "", ""));
    EXPECT_THAT(ClassParser::GetColumnNames(golds, false),
                ElementsAre("price_dollars", "count", "icon", "adfree", "vip_point"));
    EXPECT_THAT(ClassParser::GetColumnNames(sample, true), ElementsAre("id", "count", "flag", "ratio", "big", "text"));
    // The bool is kept as TEXT and the double is declared INTEGER. SQLite still keeps 0.05 whole
    // in such a column, since it converts a real to an integer only when nothing is lost.
    EXPECT_THAT(ClassParser::GetColumnTypes(sample, true),
                ElementsAre("TEXT", "INTEGER", "TEXT", "FLOAT", "INTEGER", "TEXT"));
}

TEST_F(OrmTest, WritesValuesAsLiterals) {
    Sample record;
    record.id = "it's";
    record.flag = true;
    record.ratio = 1e8f;
    record.big = 0.05;
    EXPECT_THAT(ClassParser::GetColumnValues(sample, &record, true),
                ElementsAre("'it''s'", "-5", "\"True\"", "1E+08", "0.05", "''"));
    record.id = "it''s";  // Content texts write a quote as two; both forms are one quote.
    EXPECT_EQ(ClassParser::GetPrimaryKeyValue(sample, &record), "'it''s'");
}

TEST_F(OrmTest, ReadsCellsBackByTheirColumnsType) {
    struct Case {
        FenraCell cell;
        int count;
    };
    const ColumnInfo& count = *ClassParser::FindColumn(sample, "count");
    // 2.5 must give 2, so rounding halves up would fail here. The empty cell gives 0 instead of
    // leaving the -5.
    for (const Case& c : {Case{std::string("7"), 7}, Case{7.4, 7}, Case{2.5, 2}, Case{std::monostate{}, 0},
                          Case{std::int64_t{42}, 42}}) {
        Sample record;
        count.SetValue(&record, c.cell);
        EXPECT_EQ(record.count, c.count);
    }
    Sample record;
    // The reader accepts blanks and lower case, although the writer produces "True".
    ClassParser::FindColumn(sample, "flag")->SetValue(&record, std::string(" true "));
    EXPECT_TRUE(record.flag);
    record.text = "x";
    ClassParser::FindColumn(sample, "text")->SetValue(&record, std::monostate{});
    EXPECT_EQ(record.text, "");
    // A text that is no number leaves the member as it was, and says why.
    count.SetValue(&record, std::string("seven"));
    EXPECT_EQ(record.count, -5);
    EXPECT_THAT(errors.Text(), HasSubstr("seven"));
}

TEST_F(OrmTest, TheModelCachesWholeTablesAndWritesEveryChangeThrough) {
    BareModel model;
    model.IsTableExist<Sample>();
    FenraSqliteOrmHelper("orm.db").CreateTable(sample);
    // A reference to the model's own list, not a copy: the insert and update below show up in it
    // without another select.
    auto& list = model.SelectAll<Sample>();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(&model.SelectAll<Sample>(), &list);

    auto a = std::make_shared<Sample>();
    a->id = "a";
    model.InsertOrUpdate(a);
    auto replacement = std::make_shared<Sample>();
    replacement->id = "a";
    replacement->count = 9;
    // The row is found by its key "a", and the list slot then holds the new pointer itself. The
    // old object is not filled in, hence the pointer comparison below.
    model.Update(replacement);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], replacement);

    // The file holds what the cache holds; a new model reads it back.
    BareModel later;
    const auto& read = later.SelectAll<Sample>();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->count, 9);
    // The column does not exist in the table, so this value comes from the member's initializer
    // when the row object is made.
    EXPECT_EQ(read[0]->notStored, "kept");

    later.Delete(read[0]);
    EXPECT_TRUE(later.SelectAll<Sample>().empty());
    auto b = std::make_shared<Sample>(), c = std::make_shared<Sample>();
    b->id = "b";
    c->id = "c";
    later.BulkInsert(RecordList<Sample>{b, c});
    EXPECT_EQ(later.SelectAll<Sample>().size(), 2u);
    // A new model has an empty cache, so the count comes from the file. The temporary lives to the
    // end of the statement, which keeps the returned list valid for size().
    EXPECT_EQ(BareModel().SelectAll<Sample>().size(), 2u);
    later.DeleteAll<Sample>();
    EXPECT_TRUE(BareModel().SelectAll<Sample>().empty());
}

std::shared_ptr<Sample> Row(const std::string& id, int count) {
    auto row = std::make_shared<Sample>();
    row->id = id;
    row->count = count;
    return row;
}

// One action of the player writes several rows (the price and what it buys); a crash must leave all or none.
TEST_F(OrmTest, ABatchKilledHalfwayLeavesNoneOfItsWritesAndANestedOneCommitsWithTheOutermost) {
    FenraSqliteOrmHelper("orm.db").CreateTable(sample);
    BareModel().InsertOrUpdate(Row("a", 1));
    // The helper and the model above are temporaries and are gone before the fork. A SQLite
    // connection must not be carried into a child process, so the child opens its own model.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor runs: the process dies the way a crash ends the game.
        BareModel model;
        const SqliteOrmModel::Batch outer(model);
        {
            // Ends at the next brace while the outer batch is still open. If it committed there,
            // the parent would read a count of 2 for "a" instead of 1.
            const SqliteOrmModel::Batch inner(model);
            model.Update(Row("a", 2));
        }
        model.InsertOrUpdate(Row("b", 3));
        // SIGKILL cannot be caught, so neither batch gets to commit. The _exit is reached only if
        // raise fails, and keeps the child from running on into the parent's checks.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died at the raise and not through an earlier exit, which could also
    // leave the file unchanged.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    BareModel afterKill;
    const auto& kept = afterKill.SelectAll<Sample>();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->count, 1);

    {
        BareModel model;
        // Declared after the model and therefore destroyed before it, so the commit at the brace
        // still has a living model.
        const SqliteOrmModel::Batch batch(model);
        model.Update(Row("a", 2));
        model.InsertOrUpdate(Row("b", 3));
    }
    BareModel afterEnd;
    const auto& written = afterEnd.SelectAll<Sample>();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->count, 2);
    EXPECT_EQ(errors.Lines(), std::vector<std::string>{});
}

}  // namespace
