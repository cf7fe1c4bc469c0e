#pragma once

#include "data/db/FenraQueryResult.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

/// One prepared statement of the connection; the statement is released with this object.
class FenraSqliteStatement {
public:
    FenraSqliteStatement() = default;

    sqlite3_stmt* Get() const { return handle.get(); }
    explicit operator bool() const { return handle != nullptr; }
    void Reset() { handle.reset(); }

private:
    friend class FenraSqliteDatabase;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    explicit FenraSqliteStatement(sqlite3_stmt* statement) : handle(statement) {}

    std::unique_ptr<sqlite3_stmt, Finalizer> handle;
};

/// The game's one connection to one SQLite database file. It runs literal SQL text and turns rows into a
/// `FenraQueryResult`; it knows nothing of tables or records. Every failure is raised as a `FenraSqliteException`
/// that carries the library's result code; the codes go no further. Writes are not synced (the game trades the
/// last writes before a device crash for speed). One thread at a time.
class FenraSqliteDatabase {
public:
    static constexpr int SQLITE_ERROR_NOT_OPENED = -1;
    static constexpr int SQLITE_ERROR_ALREADY_OPENED = -2;

    FenraSqliteDatabase();
    ~FenraSqliteDatabase();
    FenraSqliteDatabase(const FenraSqliteDatabase&) = delete;
    FenraSqliteDatabase& operator=(const FenraSqliteDatabase&) = delete;

    /// Opens the file, creating an empty database when there is none. A file that is no database, is damaged or
    /// cannot be written is refused, and left exactly as it was.
    void Open(const std::string& path);
    /// Closes the connection; closing a closed one does nothing.
    void Close();
    bool IsConnectionOpen() const { return connection != nullptr; }

    /// Runs SQL text in one go; returns 0.
    int Exec(std::string_view query);
    /// Prepares the first statement of the text; a text without one gives an empty statement.
    FenraSqliteStatement Prepare(std::string_view query);
    void Finalize(FenraSqliteStatement& statement) { statement.Reset(); }

    /// Runs a statement that gives no rows and returns how many rows it changed. A statement that gives a row, or
    /// fails, throws.
    int ExecuteNonQuery(std::string_view query);
    /// `ExecuteNonQuery`, with the count as a cell.
    FenraCell ExecuteScalar(std::string_view query);
    /// Runs any statement and returns its rows. A step that fails ends the rows without throwing: the rows read
    /// so far are the result, and `stepError` says why it ended.
    FenraQueryResult ExecuteQuery(std::string_view query);
    /// Runs each non-blank piece between ';' with `ExecuteNonQuery`, stopping at the first failure.
    void ExecuteScript(std::string_view script);

    /// Whether a result code means success (0) or a finished statement (101).
    static bool IsGoodCode(int resultCode) { return resultCode == 0 || resultCode == 101; }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    void RequireOpen() const;
    void RefuseUnsound(const std::string& path);

    std::unique_ptr<sqlite3, Closer> connection;
};
