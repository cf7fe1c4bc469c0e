#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "data/orm/SqliteOrmModel.h"
#include "engine/base/Value.h"
#include "framework/events/Bus.h"
#include "framework/router/Providers.h"

/// A row with its record class, as the data actions that write carry it in their first slot.
class DataRow {
public:
    DataRow() = default;
    template <class T>
    static DataRow Of(std::shared_ptr<T> row) {
        return DataRow(typeid(T), std::move(row), &OpsOf<T>);
    }
    std::type_index Type() const { return type; }

    void Insert(SqliteOrmModel& model) const { ops->insert(model, row); }
    void Update(SqliteOrmModel& model) const { ops->update(model, row); }
    void Delete(SqliteOrmModel& model) const { ops->erase(model, row); }
    /// Posts the row on the bus under `std::shared_ptr<T>`.
    void Post(IBus& bus) const { ops->post(bus, row); }

private:
    using Write = void (*)(SqliteOrmModel&, const std::shared_ptr<void>&);
    struct Ops {
        Write insert, update, erase;
        void (*post)(IBus&, const std::shared_ptr<void>&);
    };
    template <class T>
    static std::shared_ptr<T> Typed(const std::shared_ptr<void>& row) {
        return std::static_pointer_cast<T>(row);
    }
    template <class T>
    static void PostAs(IBus& bus, const std::shared_ptr<void>& row) {
        bus.Post<std::shared_ptr<T>>(Typed<T>(row));
    }
    template <class T>
    static constexpr Ops OpsOf = {
        [](SqliteOrmModel& model, const std::shared_ptr<void>& row) { model.Insert<T>(Typed<T>(row)); },
        [](SqliteOrmModel& model, const std::shared_ptr<void>& row) { model.Update<T>(Typed<T>(row)); },
        [](SqliteOrmModel& model, const std::shared_ptr<void>& row) { model.Delete<T>(Typed<T>(row)); },
        &PostAs<T>,
    };

    DataRow(std::type_index type, std::shared_ptr<void> row, const Ops* ops)
        : type(type), row(std::move(row)), ops(ops) {}

    std::type_index type = typeid(void);
    std::shared_ptr<void> row;
    const Ops* ops = nullptr;
};

/// A record class, as the select action carries it in its first slot.
class DataTable {
public:
    DataTable() = default;
    template <class T>
    static DataTable Of() {
        return DataTable(typeid(T), [](SqliteOrmModel& model) -> engine::Value {
            const RecordList<T>& rows = model.SelectAll<T>();
            return std::vector<std::shared_ptr<T>>(rows.begin(), rows.end());
        });
    }
    std::type_index Type() const { return type; }
    /// Every row of the class, boxed as a `std::vector<std::shared_ptr<T>>`.
    engine::Value SelectAll(SqliteOrmModel& model) const { return select(model); }

private:
    using Select = engine::Value (*)(SqliteOrmModel&);
    DataTable(std::type_index type, Select select) : type(type), select(select) {}
    std::type_index type = typeid(void);
    Select select = nullptr;
};

/// The data keys, shared by every data provider.
class AbsDataProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_DATA = "PROVIDER_DATA";
    static constexpr const char* ACTION_DATA_INSERT = "ACTION_DATA_INSERT";
    static constexpr const char* ACTION_DATA_DELETE = "ACTION_DATA_DELETE";
    static constexpr const char* ACTION_DATA_UPDATE = "ACTION_DATA_UPDATE";
    static constexpr const char* ACTION_DATA_SELECT = "ACTION_DATA_SELECT";
};

/// The provider "PROVIDER_DATA" over the game's data model. The actions are generic over the record class: the
/// writing ones carry a `DataRow` in their first slot, the select one a `DataTable`. A write reaches the
/// database first; then the row is posted on the bus, under `std::shared_ptr<T>`, to listeners of its class.
/// The actions work on the model of the provider made last, for as long as that provider lives: the router keeps
/// them past the provider, and a later game brings a provider of its own.
class SqliteProvider : public AbsDataProvider {
public:
    explicit SqliteProvider(SqliteOrmModel& model);
    ~SqliteProvider() override;
    SqliteProvider(const SqliteProvider&) = delete;
    SqliteProvider& operator=(const SqliteProvider&) = delete;

protected:
    void RegisterActions() override;

private:
    SqliteOrmModel& model;
};
