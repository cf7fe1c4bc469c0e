/*
 * Owns a single SQLite connection and runs literal SQL through it, turning result codes into
 * exceptions and rows into cells. `Open` must succeed first, since the methods that run SQL call
 * `RequireOpen`. `ExecuteNonQuery` and `ExecuteQuery` both go through `Prepare`, whose returned
 * object finalizes the statement on every way out, exceptions included. `ExecuteScript` and
 * `ExecuteScalar` are built on `ExecuteNonQuery`, while `Exec` hands its text straight to the
 * library.
 */
#include "data/db/FenraSqliteDatabase.h"

#include "engine/base/Text.h"

#include <fmt/format.h>
#include <sqlite3.h>

void FenraSqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Closes once the last statement is released, so that a statement kept past `Close` stays valid.
void FenraSqliteDatabase::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

FenraSqliteDatabase::FenraSqliteDatabase() = default;
FenraSqliteDatabase::~FenraSqliteDatabase() = default;

void FenraSqliteDatabase::Open(const std::string& path) {
    if (connection) throw FenraSqliteException(SQLITE_ERROR_ALREADY_OPENED, "There is already an open connection");
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening fails, so the handle gets its owner before
    // the result is tested; otherwise the throw would leak it.
    std::unique_ptr<sqlite3, Closer> candidate(opened);
    if (result != SQLITE_OK) throw FenraSqliteException(result, "Could not open database file: " + path);
    connection = std::move(candidate);
    // The checks work through the member `connection`, so it is set before they run. A failure
    // resets it, which leaves `IsConnectionOpen` false and lets `Open` be called again.
    try {
        RefuseUnsound(path);
        // This setting belongs to the connection, not to the file, so it has to be made at each
        // open.
        Exec("PRAGMA synchronous = OFF; ");
    } catch (...) {
        connection.reset();
        throw;
    }
}

// Player progress lives in this file, so a file that cannot be read whole or cannot take writes must stop the
// start instead of being written over, or silently not written. The check only reads.
void FenraSqliteDatabase::RefuseUnsound(const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(connection.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    FenraSqliteStatement check(raw);
    std::string verdict;
    if (result == SQLITE_OK) {
        // A sound database gives one row, "ok". Another text becomes `SQLITE_CORRUPT`; a file that
        // is no database fails with its own code and leaves `verdict` empty, so the reason comes
        // from `sqlite3_errmsg`.
        result = sqlite3_step(check.Get());
        if (result == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check.Get(), 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "no verdict";
            result = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    if (result != SQLITE_OK) {
        const std::string reason = verdict.empty() ? sqlite3_errmsg(connection.get()) : verdict;
        throw FenraSqliteException(result, fmt::format("Database file is damaged: {} ({})", path, reason));
    }
    // SQLite falls back to a read-only connection when the file is write-protected, and the open
    // still reports success. This test finds that case before the first write.
    if (sqlite3_db_readonly(connection.get(), "main") == 1) {
        throw FenraSqliteException(SQLITE_READONLY, "Database file cannot be written: " + path);
    }
}

void FenraSqliteDatabase::Close() {
    connection.reset();
}

void FenraSqliteDatabase::RequireOpen() const {
    if (!connection) throw FenraSqliteException(SQLITE_ERROR_NOT_OPENED, "SQLite database is not open.");
}

int FenraSqliteDatabase::Exec(std::string_view query) {
    RequireOpen();
    // `sqlite3_exec` reads up to a terminating zero, which a `string_view` need not have, hence
    // the copy.
    const std::string text(query);
    const int result = sqlite3_exec(connection.get(), text.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        // For the text "FOO" the message reads: near "FOO": syntax error FullQuery
        // =|FOO|(ErrorCode:1). Statements ahead of the failing one have already run.
        throw FenraSqliteException(result,
                                   sqlite3_errmsg(connection.get()) + std::string(" FullQuery =|") + text + "|");
    }
    return 0;
}

FenraSqliteStatement FenraSqliteDatabase::Prepare(std::string_view query) {
    RequireOpen();
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so the text needs no terminator. The tail pointer is null: of "DELETE
    // FROM a; DELETE FROM b" the first statement is compiled and the rest ignored.
    const int result = sqlite3_prepare_v2(connection.get(), query.data(), int(query.size()), &statement, nullptr);
    FenraSqliteStatement prepared(statement);
    if (result != SQLITE_OK) throw FenraSqliteException(result, sqlite3_errmsg(connection.get()));
    return prepared;
}

int FenraSqliteDatabase::ExecuteNonQuery(std::string_view query) {
    RequireOpen();
    FenraSqliteStatement statement = Prepare(query);
    if (!statement) return 0;  // Only blanks or comments: nothing to run.
    const int result = sqlite3_step(statement.Get());
    // A row counts as an error here: a SELECT that finds something throws with code 100,
    // `SQLITE_ROW`.
    if (result != SQLITE_DONE) {
        throw FenraSqliteException(result,
                                   fmt::format("{} Could not execute SQL statement.ErrorCode:{}", query, result));
    }
    // SQLite updates this count for INSERT, UPDATE and DELETE; after another kind of statement,
    // such as CREATE TABLE, it still holds the earlier number.
    return sqlite3_changes(connection.get());
}

FenraCell FenraSqliteDatabase::ExecuteScalar(std::string_view query) {
    return std::int64_t(ExecuteNonQuery(query));
}

FenraQueryResult FenraSqliteDatabase::ExecuteQuery(std::string_view query) {
    RequireOpen();
    FenraSqliteStatement statement = Prepare(query);
    FenraQueryResult result;
    if (!statement) return result;
    sqlite3_stmt* const s = statement.Get();
    const int columns = sqlite3_column_count(s);
    // Names are read before the first step, so a query without rows still reports its columns.
    for (int i = 0; i < columns; ++i) result.Columns.emplace_back(sqlite3_column_name(s, i));

    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        FenraRow row(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            // The type must be asked before a value is read, because SQLite leaves it undefined
            // after a conversion.
            switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: row[i] = std::int64_t(sqlite3_column_int64(s, i)); break;
                case SQLITE_FLOAT: row[i] = sqlite3_column_double(s, i); break;
                case SQLITE_TEXT:
                    if (const unsigned char* text = sqlite3_column_text(s, i)) {
                        // The byte count is asked after the text, as SQLite advises, and keeps any
                        // zero bytes inside the text.
                        row[i] =
                            std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(s, i)));
                    }
                    break;
                default: break;  // NULL, and blobs, which the game never stores.
            }
        }
        result.AddRow(std::move(row));
    }
    // The message is copied while the statement still exists and before another call on the
    // connection can replace it.
    if (step != SQLITE_DONE) result.stepError.emplace(step, sqlite3_errmsg(connection.get()));
    return result;
}

void FenraSqliteDatabase::ExecuteScript(std::string_view script) {
    for (const std::string& piece : engine::Split(script, ';')) {
        // Blank pieces, such as the one after a final ';', are skipped. Pieces that ran before a
        // failure stay in effect unless the script opened a transaction itself.
        if (!engine::Trim(piece).empty()) ExecuteNonQuery(piece);
    }
}
