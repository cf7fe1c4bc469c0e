#pragma once

#include "data/db/FenraSqliteHelper.h"
#include "data/orm/IOrm.h"

#include <memory>
#include <string_view>

/// The tables of one SQLite database by record class: every statement is built from the class's columns and
/// run through the SQL helper, which logs whatever fails.
class FenraSqliteOrmHelper : public IOrm {
public:
    /// Opens the named database file in the storage directory.
    explicit FenraSqliteOrmHelper(std::string_view dbName);
    /// A helper with no connection.
    FenraSqliteOrmHelper();

    void OpenConnection(const std::string& connectionString) override;
    void CloseConnection() override;
    bool IsTableExist(const engine::TypeInfo& type) override;
    void CreateTable(const engine::TypeInfo& type) override;
    void DropTable(const engine::TypeInfo& type) override;
    /// The key is left out when it counts up by itself.
    void Insert(const engine::TypeInfo& type, const void* record) override;
    void BulkInsert(const engine::TypeInfo& type, std::span<const Record> records) override;
    void Delete(const engine::TypeInfo& type, const void* record) override;
    void DeleteAll(const engine::TypeInfo& type) override;
    /// Writes every column, the key included, of the row with the record's key.
    void Update(const engine::TypeInfo& type, const void* record) override;
    /// REPLACE INTO with every column.
    void InsertOrUpdate(const engine::TypeInfo& type, const void* record) override;
    std::vector<Record> SelectAll(const engine::TypeInfo& type) override;

    using IOrm::CreateTable;
    using IOrm::IsTableExist;

    /// The records of the class, typed.
    template <class T>
    std::vector<std::shared_ptr<T>> SelectAll() {
        std::vector<std::shared_ptr<T>> records;
        for (Record& record : SelectAll(RecordType<T>())) records.push_back(std::static_pointer_cast<T>(record));
        return records;
    }
    template <class T>
    void InsertOrUpdate(const T& record) {
        InsertOrUpdate(RecordType<T>(), &record);
    }

    FenraSqliteHelper& SqliteHelper() { return *sqliteHelper; }

private:
    std::unique_ptr<FenraSqliteHelper> sqliteHelper;
};
