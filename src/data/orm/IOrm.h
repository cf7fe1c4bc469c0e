#pragma once

#include "engine/scene/Reflection.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// The record classes' description in the type registry; a class that was never registered is a programming
/// error.
template <class T>
const engine::TypeInfo& RecordType() {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<T>();
    if (!type) throw std::logic_error(std::string("record class not registered: ") + typeid(T).name());
    return *type;
}

/// The tables of a database, by record class. Records travel as shared objects of the class `type` names.
class IOrm {
public:
    using Record = std::shared_ptr<void>;

    virtual ~IOrm() = default;

    virtual void OpenConnection(const std::string& connectionString) = 0;
    virtual void CloseConnection() = 0;
    virtual bool IsTableExist(const engine::TypeInfo& type) = 0;
    virtual void CreateTable(const engine::TypeInfo& type) = 0;
    virtual void DropTable(const engine::TypeInfo& type) = 0;
    virtual void Insert(const engine::TypeInfo& type, const void* record) = 0;
    virtual void BulkInsert(const engine::TypeInfo& type, std::span<const Record> records) = 0;
    virtual void Delete(const engine::TypeInfo& type, const void* record) = 0;
    virtual void DeleteAll(const engine::TypeInfo& type) = 0;
    virtual void Update(const engine::TypeInfo& type, const void* record) = 0;
    virtual void InsertOrUpdate(const engine::TypeInfo& type, const void* record) = 0;
    /// Every row of the table as new records, in the order the database gives them.
    virtual std::vector<Record> SelectAll(const engine::TypeInfo& type) = 0;

    template <class T>
    bool IsTableExist() {
        return IsTableExist(RecordType<T>());
    }
    template <class T>
    void CreateTable() {
        CreateTable(RecordType<T>());
    }
};
