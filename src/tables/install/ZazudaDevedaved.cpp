/*
 * Installs the built-in data tables into the SQLite database and refreshes older ones. Generate
 * hands each entry of kTables to GenerateTable, which skips a stored table whose version is
 * current; otherwise BuildStatements turns the CSV rows into SQL and the statements run in one
 * transaction. Success is judged by comparing FailureCount before and after the writes. The
 * version row must be written last, because StoredVersion reads it on the next start to decide
 * which tables may be skipped.
 */
#include "tables/install/ZazudaDevedaved.h"

#include "core/Logger.h"
#include "data/orm/ColumnInfo.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "tables/TableSource.h"

#include <fmt/format.h>
#include <charconv>
#include <stdexcept>

namespace {

template <class T>
const engine::TypeInfo& TypeOf() {
    return RecordType<T>();
}

// The name goes into the SQL text and the CSV lookup, while creation and the existence test go by
// the record type, so both must mean the same table. Added columns matter for a table that already
// exists; a new one is created from its record class alone.
const TableDescription kTables[] = {
    {"VipInfo", TypeOf<VipInfo>, {{"upgrade_cooldown", "FLOAT"}}},
    {"WeaponInfo", TypeOf<WeaponInfo>, {{"weapon_order", "INTEGER"}, {"VIP", "INTEGER"}}},
    {"WeaponUpgrade", TypeOf<WeaponUpgrade>, {{"time", "INTEGER"}}},
    {"PaintInfo", TypeOf<PaintInfo>, {}},
    {"CharacterInfo", TypeOf<CharacterInfo>, {}},
    {"MissionUnlock", TypeOf<MissionUnlock>, {}},
    {"SpawnInfo", TypeOf<SpawnInfo>, {}},
    {"MissionGroup", TypeOf<MissionGroup>, {}},
    {"GuideInfo", TypeOf<GuideInfo>, {}},
    {"MissionInfo", TypeOf<MissionInfo>, {{"mission_order", "INTEGER"}}},
    {"PropertyInfo", TypeOf<PropertyInfo>, {}},
    {"DailyChallengeInfo", TypeOf<DailyChallengeInfo>, {}},
    {"ItemInfo", TypeOf<ItemInfo>, {}},
    {"AchievementInfo", TypeOf<AchievementInfo>, {}},
    {"LtoInfo", TypeOf<LtoInfo>, {}},
    {"FestivalInfo", TypeOf<FestivalInfo>, {}},
    {"EventInfo", TypeOf<EventInfo>, {{"event_group", "TEXT"}}},
    {"RewardInfo", TypeOf<RewardInfo>, {}},
    {"DailyRewardInfo", TypeOf<DailyRewardInfo>, {{"reward_id2", "TEXT"}, {"reward_count2", "INTEGER"}}},
    {"Golds", TypeOf<Golds>, {}},
    {"Bucks", TypeOf<Bucks>, {}},
    {"Levelup", TypeOf<Levelup>, {}},
};

// How a cell of the rows stands in a statement, by the column's type in the record class. A number that the
// level design has not filled in yet is written as zero.
std::string Literal(const ColumnInfo& column, const std::string& cell) {
    // Numbers stand unquoted, so an empty cell would leave a gap such as VALUES ('a', , 3) and
    // break the statement.
    switch (column.Kind()) {
        case ColumnKind::Short:
        case ColumnKind::Int:
        case ColumnKind::Long: return cell.empty() ? "0" : cell;
        case ColumnKind::Double:
        case ColumnKind::Float: return cell.empty() ? "0.0" : cell;
        case ColumnKind::Bool: return "'" + cell + "'";
        default: break;
    }
    std::string literal = "'";
    // A quote inside text is doubled, as SQL requires: O'Neil becomes 'O''Neil'.
    for (const char c : cell) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

}  // namespace

// Fills three parallel lists, so one index means the same CSV row in each. Take columns id (text
// key), damage (integer, IsUpgrade) and owned (Bool) with the row a1, 5, 1: the update is UPDATE T
// SET id='a1', damage=5 WHERE id='a1', while the REPLACE carries all three values.
TableStatements ZazudaDevedaved::BuildStatements(const TableDescription& table) {
    const engine::TypeInfo& type = table.recordType();
    const CsvTable rows = TableSource::Read(table.table);
    const ColumnInfo* key = ClassParser::GetPrimaryKey(type);
    // The WHERE test below takes its value from the first cell, so the key has to be the first
    // column.
    if (!key || rows.columns.empty() || rows.columns.front() != key->Name()) {
        throw std::logic_error(fmt::format("The rows of {} must begin with its key column", table.table));
    }
    std::vector<const ColumnInfo*> columns;
    std::vector<bool> kept;
    for (const std::string& name : rows.columns) {
        const ColumnInfo* column = ClassParser::FindColumn(type, name);
        // The exception leaves before GenerateTable has begun its transaction, so none stays open;
        // it also ends Generate, and later tables are not tried.
        if (!column) throw std::logic_error(fmt::format("{} has no column {}", table.table, name));
        columns.push_back(column);
        // A refresh rewrites the content columns and leaves the player's, and every flag, as stored.
        kept.push_back(!column->IsKey() && (!column->IsUpgrade() || column->Kind() == ColumnKind::Bool));
    }
    const std::string names = fmt::format("{}", fmt::join(rows.columns, ", "));
    TableStatements statements;
    statements.keyColumn = key->Name();
    for (const auto& row : rows.rows) {
        std::vector<std::string> values;
        std::string assignments;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            values.push_back(Literal(*columns[c], row[c]));
            // The key is not kept, so it is assigned its own value; this gives SET at least one
            // assignment even when no other column is refreshed.
            if (kept[c]) continue;
            if (!assignments.empty()) assignments += ", ";
            assignments += rows.columns[c] + "=" + values.back();
        }
        const std::string test = key->Name() + "=" + values.front();
        statements.replaces.push_back(
            fmt::format("REPLACE INTO {}({}) VALUES ({})", table.table, names, fmt::join(values, ", ")));
        statements.existences.push_back(fmt::format("SELECT EXISTS(SELECT * FROM {} WHERE {})", table.table, test));
        statements.updates.push_back(fmt::format("UPDATE {} SET {} WHERE {}", table.table, assignments, test));
    }
    return statements;
}

namespace {

// Accepts the text only when all of it is a number: " +21 " gives 21, while "21a", an empty text
// or a value beyond int gives none. The plus sign is removed by hand because from_chars does not
// take one.
std::optional<int> ParseVersion(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success even when it stops early, so the end position has to be compared
    // too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::span<const TableDescription> ZazudaDevedaved::Tables() {
    return kTables;
}

std::optional<int> ZazudaDevedaved::StoredVersion(FenraSqliteOrmHelper& sqliteHelper) {
    if (!sqliteHelper.IsTableExist<DbInfo>()) return std::nullopt;
    const auto rows = sqliteHelper.SelectAll<DbInfo>();
    // A start that stopped between creating the table and writing its row leaves it empty; such a file, or
    // one whose value is no number, counts as the oldest version, so that every table is refreshed.
    if (rows.empty()) return 0;
    return ParseVersion(rows.front()->value).value_or(0);
}

bool ZazudaDevedaved::Generate(FenraSqliteOrmHelper& sqliteHelper) {
    Logger::D("DB generate database");
    Logger::D(fmt::format("DB {}", GetVersion()));
    const bool infoExists = sqliteHelper.IsTableExist<DbInfo>();
    Logger::D(fmt::format("DB db info exist {}", infoExists ? "True" : "False"));
    if (infoExists) Logger::D(fmt::format("DB db version {}", StoredVersion(sqliteHelper).value_or(0)));

    if (!sqliteHelper.SqliteHelper().IsConnectionOpen()) {
        Logger::E("DB the database is not open; no table is installed");
        return false;
    }
    bool complete = true;
    // GenerateTable stands left of && so that it runs even after an earlier table has failed.
    for (const TableDescription& table : Tables()) complete = GenerateTable(sqliteHelper, table) && complete;

    if (!complete) {
        Logger::E("DB tables left incomplete; the data version is not stored, and the next start refreshes them");
        return false;
    }
    FenraSqliteHelper& sql = sqliteHelper.SqliteHelper();
    const int failures = sql.FailureCount();
    if (!sqliteHelper.IsTableExist<DbInfo>()) sqliteHelper.CreateTable<DbInfo>();
    DbInfo version;
    version.key = "version";
    version.value = std::to_string(GetVersion());
    sqliteHelper.InsertOrUpdate(version);
    return sql.FailureCount() == failures;
}

bool ZazudaDevedaved::GenerateTable(FenraSqliteOrmHelper& sqliteHelper, const TableDescription& table) {
    const engine::TypeInfo& type = table.recordType();
    FenraSqliteHelper& sql = sqliteHelper.SqliteHelper();
    const int failures = sql.FailureCount();
    const bool exists = sqliteHelper.IsTableExist(type);
    if (exists) {
        // With 21 as the current version, a stored 20 goes on to the refresh. So does a missing
        // DbInfo table, which is how an install that broke off before the version was written is
        // taken up again.
        const std::optional<int> stored = StoredVersion(sqliteHelper);
        if (stored && *stored >= GetVersion()) return true;
    }
    const TableStatements statements = BuildStatements(table);

    if (!exists) {
        sqliteHelper.CreateTable(type);
    } else {
        // These statements run before "begin", so a rollback takes back the rows but not the new
        // columns; the IsColumnExist test lets the next attempt pass over them. They must come
        // before the rows, whose REPLACE names every CSV column.
        for (const TableDescription::AddedColumn& column : table.addedColumns) {
            if (!sql.IsColumnExist(table.table, column.name)) {
                sql.ExecuteQuery(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", table.table, column.name, column.type));
            }
        }
    }
    sql.ExecuteNonQuery("begin");
    bool answered = true;
    // The rows go in until one fails: the table is then undone as a whole, so the rest need not run.
    for (std::size_t r = 0; r < statements.replaces.size() && answered && sql.FailureCount() == failures; ++r) {
        if (!exists) {
            sql.ExecuteQuery(statements.replaces[r]);
            continue;
        }
        const std::optional<FenraQueryResult> found = sql.ExecuteQuery(statements.existences[r]);
        if (!found || found->Rows.empty() || found->Rows[0].empty() ||
            !std::holds_alternative<std::int64_t>(found->Rows[0][0])) {
            // Without the answer the row cannot be written rightly; the table is left for the next start.
            Logger::E(fmt::format("DB no answer to {}", statements.existences[r]));
            answered = false;
            break;
        }
        // In SQLite, REPLACE deletes the old row before it inserts, which would lose the columns a
        // refresh must keep; a row that is present therefore gets the UPDATE.
        sql.ExecuteQuery(std::get<std::int64_t>(found->Rows[0][0]) != 0 ? statements.updates[r]
                                                                        : statements.replaces[r]);
    }
    if (answered && sql.FailureCount() == failures) {
        // The commit can fail as well, so the count is compared once more before success is
        // reported.
        sql.ExecuteNonQuery("end");
        if (sql.FailureCount() == failures) return true;
    }
    // Some write failed: undo the table's rows, so that it stays as it was before this start.
    Logger::E(fmt::format("DB table {} rolled back", table.table));
    sql.ExecuteNonQuery("rollback");
    return false;
}
