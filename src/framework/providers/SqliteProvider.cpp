#include "framework/providers/SqliteProvider.h"

#include "core/Errors.h"
#include "framework/providers/EventProvider.h"

namespace {

/// The first slot as a `T` of the routed record class.
template <class T>
T SlotOfType(TypeArgs types, const Args& data) {
    const engine::Value& slot = data.at(0);
    if (!slot.Is<T>()) throw InvalidCastError("the data slot holds no record class");
    T value = slot.As<T>();
    if (value.Type() != types[0])
        throw InvalidCastError("the data slot holds another record class than the routed one");
    return value;
}

class AbsSqliteAction {
public:
    explicit AbsSqliteAction(SqliteOrmModel& model) : model(model) {}
    SqliteOrmModel& model;
};

/// Writes the row one way, then posts it.
template <void (DataRow::*write)(SqliteOrmModel&) const>
class WriteAction : public IAction_Void_1, AbsSqliteAction {
public:
    using AbsSqliteAction::AbsSqliteAction;
    void Act(TypeArgs types, const Args& data) override {
        const DataRow row = SlotOfType<DataRow>(types, data);
        (row.*write)(model);
        row.Post(EventProvider::Instance());
    }
};

using InsertAction = WriteAction<&DataRow::Insert>;
using DeleteAction = WriteAction<&DataRow::Delete>;
using UpdateAction = WriteAction<&DataRow::Update>;

class SelectAction : public IAction_Result_1, AbsSqliteAction {
public:
    using AbsSqliteAction::AbsSqliteAction;
    engine::Value ActWithResult(TypeArgs types, const Args& data) override {
        return SlotOfType<DataTable>(types, data).SelectAll(model);
    }
};

}  // namespace

void SqliteProvider::RegisterActions() {
    RegisterAction(ACTION_DATA_INSERT, std::make_shared<InsertAction>(model));
    RegisterAction(ACTION_DATA_DELETE, std::make_shared<DeleteAction>(model));
    RegisterAction(ACTION_DATA_UPDATE, std::make_shared<UpdateAction>(model));
    RegisterAction(ACTION_DATA_SELECT, std::make_shared<SelectAction>(model));
}
