#pragma once

#include "data/db/FenraQueryResult.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FenraSqliteDatabase;

/// The access object of one database file: it finds where the file lives, opens it, runs SQL text with every
/// error caught and logged, and builds the game's standard statements as literal SQL from table names, column
/// names and value literals that arrive already written as SQL. A statement that fails, at preparation or while
/// stepping, is logged with its SQL and code and counted, so that a caller can tell whether a run of writes all
/// went through; the caller itself gets no result, or an empty one, and never an error. One thread at a time.
class FenraSqliteHelper {
public:
    // Column type words.
    static constexpr std::string_view TYPE_INT = "INTEGER";
    static constexpr std::string_view TYPE_TEXT = "TEXT";
    static constexpr std::string_view TYPE_BYTE = "BLOB";
    static constexpr std::string_view TYPE_FLOAT = "FLOAT";
    static constexpr std::string_view TYPE_BOOLEAN = "BOOLEAN";

    /// A statement that failed.
    struct Failure {
        std::string sql;
        int code = 0;
        std::string message;
    };

    using Texts = std::span<const std::string>;

    /// Opens the named database file in the storage directory, creating the directory when it is missing. A
    /// failure to open is logged; `IsConnectionOpen` then says false and `OpenError` why.
    explicit FenraSqliteHelper(std::string_view dbName);
    /// A helper with no connection until `OpenConnection`.
    FenraSqliteHelper();
    ~FenraSqliteHelper();
    FenraSqliteHelper(const FenraSqliteHelper&) = delete;
    FenraSqliteHelper& operator=(const FenraSqliteHelper&) = delete;

    /// Sets the directory that holds the game's database files. The host sets it at start, before anything opens
    /// a database; unset, files are in the working directory.
    static void SetDataPath(std::filesystem::path directory);
    static std::filesystem::path GetDataPath();
    /// The storage directory, "/" and the file name.
    static std::string GetConnectionString(std::string_view dbName);

    /// Opens a new connection to the file at `connectionString`, replacing the helper's connection.
    void OpenConnection(const std::string& connectionString);
    void CloseConnection();
    bool IsConnectionOpen() const;
    /// Why the last open failed, with the file's path; empty when it did not.
    const std::string& OpenError() const { return openError; }

    /// The statement's rows; none without a connection or when the statement cannot run.
    std::optional<FenraQueryResult> ExecuteQuery(std::string_view sql);
    void ExecuteNonQuery(std::string_view sql);
    /// Cell 0 of row 0; no value when there is none.
    FenraCell ExecuteScalar(std::string_view sql);

    bool IsTableExist(std::string_view tableName);
    /// Whether the table has a column of exactly that name (case counts).
    bool IsColumnExist(std::string_view table, std::string_view column);

    // Statement builders. Lists of different lengths, or an empty one, throw `FenraSqliteException` and run
    // nothing; every other error is caught as above.
    std::optional<FenraQueryResult> CreateTable(std::string_view tableName, Texts cols, Texts colsType,
                                                Texts colsCondition);
    std::optional<FenraQueryResult> DropTable(std::string_view tableName);
    std::optional<FenraQueryResult> Insert(std::string_view tableName, Texts values);
    std::optional<FenraQueryResult> Insert(std::string_view tableName, Texts cols, Texts values);
    std::optional<FenraQueryResult> Replace(std::string_view tableName, Texts cols, Texts values);
    std::optional<FenraQueryResult> Update(std::string_view tableName, Texts cols, Texts colsValues,
                                           std::string_view selectKey, std::string_view selectValue);
    std::optional<FenraQueryResult> Delete(std::string_view tableName, Texts cols, Texts colsValues);
    std::optional<FenraQueryResult> DeleteAll(std::string_view tableName);
    std::optional<FenraQueryResult> SelectAll(std::string_view tableName);
    /// Each value is quoted here, with its inner single quotes doubled.
    std::optional<FenraQueryResult> Select(std::string_view tableName, Texts items, Texts cols, Texts operations,
                                           Texts values);
    /// One INSERT for each row inside "begin" and "end".
    void BulkInsert(std::string_view tableName, std::span<const std::vector<std::string>> colss,
                    std::span<const std::vector<std::string>> valuess);

    /// How many statements have failed through this helper. A caller that compares the count before and after a
    /// run of statements learns whether they all succeeded.
    int FailureCount() const { return failureCount; }
    const std::optional<Failure>& LastFailure() const { return lastFailure; }

private:
    enum class LogForm { OneLine, TwoLines };
    /// Logs a failed statement and counts it.
    void Fail(std::string_view sql, const std::exception& error, LogForm form);

    std::unique_ptr<FenraSqliteDatabase> fenraSqliteDatabase;
    std::string openError;
    int failureCount = 0;
    std::optional<Failure> lastFailure;
};
