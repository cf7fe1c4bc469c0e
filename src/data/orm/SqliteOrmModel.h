#pragma once

#include "data/orm/ColumnInfo.h"
#include "data/orm/FenraSqliteOrmHelper.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

/// A list of records of one class, as the model caches it.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

/// The loaded tables, one list per record class.
class ModelCache {
public:
    template <class T>
    RecordList<T>* Get() {
        const auto found = caches.find(typeid(T));
        return found == caches.end() ? nullptr : static_cast<RecordList<T>*>(found->second.get());
    }
    template <class T>
    RecordList<T>& Set(RecordList<T> list) {
        auto stored = std::make_shared<RecordList<T>>(std::move(list));
        RecordList<T>& result = *stored;
        caches[typeid(T)] = std::move(stored);
        return result;
    }
    template <class T>
    void Remove() {
        caches.erase(typeid(T));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> caches;
};

/// Writes the built-in tables into a model's database once, when the model starts.
class Generator {
public:
    virtual ~Generator() = default;
    /// Runs over the tables of the model's database directly, not through the model's cache. Returns whether
    /// every table is now as the program carries it.
    virtual bool Generate(FenraSqliteOrmHelper& sqliteHelper) = 0;
};

/// The base of a game's data model: it opens its database, has its generator install the built-in tables,
/// and then serves each record class from a cache that holds its whole table, writing every change through.
/// Every caller gets the same list, and the same record objects in it. One thread at a time.
class SqliteOrmModel {
public:
    virtual ~SqliteOrmModel() = default;
    SqliteOrmModel(const SqliteOrmModel&) = delete;
    SqliteOrmModel& operator=(const SqliteOrmModel&) = delete;

    virtual std::string GetDbName() = 0;
    virtual Generator& NewGenerator() = 0;

    /// Holds the writes made while it lives in one transaction, so that a crash keeps all of them or none: the
    /// steps of one action of the player (paying and granting) never come apart. Batches nest; the outermost
    /// one commits.
    class Batch {
    public:
        explicit Batch(SqliteOrmModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SqliteOrmModel& model;
    };

    virtual void CloseConnection();
    bool IsConnectionOpen() { return sqliteHelper && sqliteHelper->SqliteHelper().IsConnectionOpen(); }
    /// Whether the generator left every table as the program carries it.
    bool Generated() const { return generated; }

    template <class T>
    bool IsTableExist() {
        return sqliteHelper->IsTableExist<T>();
    }

    /// The cached list of the class, loaded whole on the first request.
    template <class T>
    RecordList<T>& SelectAll() {
        if (RecordList<T>* cached = modelCache.Get<T>()) return *cached;
        return modelCache.Set<T>(sqliteHelper->SelectAll<T>());
    }

    template <class T>
    void Insert(std::shared_ptr<T> record) {
        T* const inserted = record.get();
        SelectAll<T>().push_back(std::move(record));
        sqliteHelper->Insert(RecordType<T>(), inserted);
    }

    /// Replaces every cached record with the same key by `record`, then writes its row.
    // Records are taken by value: a caller may pass an element of the cached list, which the change replaces.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the copy keeps the record alive, as said above.
    void Update(std::shared_ptr<T> record) {
        ReplaceEqual(SelectAll<T>(), record);
        sqliteHelper->Update(RecordType<T>(), record.get());
    }

    template <class T>
    void InsertOrUpdate(const std::shared_ptr<T>& record) {
        RecordList<T>& list = SelectAll<T>();
        if (!ReplaceEqual(list, record)) list.push_back(record);
        sqliteHelper->InsertOrUpdate(RecordType<T>(), record.get());
    }

    /// Removes the first cached record with the same key, then the row.
    // By value for the reason `Update` gives: the record may be the very element that goes.
    template <class T>
    void Delete(std::shared_ptr<T> record) {  // NOLINT(performance-unnecessary-value-param)
        RecordList<T>& list = SelectAll<T>();
        const std::string key = KeyOf(*record);
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return KeyOf(*r) == key; });
        if (found != list.end()) list.erase(found);
        sqliteHelper->Delete(RecordType<T>(), record.get());
    }

    template <class T>
    void BulkInsert(const RecordList<T>& records) {
        RecordList<T>& list = SelectAll<T>();
        list.insert(list.end(), records.begin(), records.end());
        const std::vector<IOrm::Record> untyped(records.begin(), records.end());
        sqliteHelper->BulkInsert(RecordType<T>(), untyped);
    }

    template <class T>
    void DropTable() {
        modelCache.Remove<T>();
        sqliteHelper->DropTable(RecordType<T>());
    }

    template <class T>
    void DeleteAll() {
        modelCache.Remove<T>();
        sqliteHelper->DeleteAll(RecordType<T>());
    }

protected:
    SqliteOrmModel() = default;
    /// Opens the database and runs the generator. A subclass calls it once it is fully built, so that its
    /// overrides answer.
    void Init();

    std::unique_ptr<FenraSqliteOrmHelper> sqliteHelper;
    ModelCache modelCache;

private:
    template <class T>
    static std::string KeyOf(const T& record) {
        return ClassParser::GetPrimaryKeyValue(RecordType<T>(), &record);
    }
    template <class T>
    static bool ReplaceEqual(RecordList<T>& list, const std::shared_ptr<T>& record) {
        const std::string key = KeyOf(*record);
        bool found = false;
        for (auto& cached : list) {
            if (KeyOf(*cached) == key) {
                cached = record;
                found = true;
            }
        }
        return found;
    }

    bool generated = false;
    int batchDepth = 0;
};
