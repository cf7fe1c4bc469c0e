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

/// The model of the provider made last and still alive. The router keeps an action it has found for the rest of
/// the process, while a provider and its model go with their game; so an action works on the live model, and
/// does nothing (or answers none) without one.
SqliteOrmModel*& LiveModel() {
    static SqliteOrmModel* model = nullptr;
    return model;
}

/// Writes the row one way, then posts it.
template <void (DataRow::*write)(SqliteOrmModel&) const>
class WriteAction : public IAction_Void_1 {
public:
    void Act(TypeArgs types, const Args& data) override {
        const DataRow row = SlotOfType<DataRow>(types, data);
        SqliteOrmModel* model = LiveModel();
        if (!model) return;
        (row.*write)(*model);
        row.Post(EventProvider::Instance());
    }
};

using InsertAction = WriteAction<&DataRow::Insert>;
using DeleteAction = WriteAction<&DataRow::Delete>;
using UpdateAction = WriteAction<&DataRow::Update>;

class SelectAction : public IAction_Result_1 {
public:
    engine::Value ActWithResult(TypeArgs types, const Args& data) override {
        const DataTable table = SlotOfType<DataTable>(types, data);
        SqliteOrmModel* model = LiveModel();
        return model ? table.SelectAll(*model) : engine::Value();
    }
};

}  // namespace

SqliteProvider::SqliteProvider(SqliteOrmModel& model) : model(model) {
    LiveModel() = &model;
    RegisterActions();
}

SqliteProvider::~SqliteProvider() {
    if (LiveModel() == &model) LiveModel() = nullptr;
}

void SqliteProvider::RegisterActions() {
    RegisterAction(ACTION_DATA_INSERT, std::make_shared<InsertAction>());
    RegisterAction(ACTION_DATA_DELETE, std::make_shared<DeleteAction>());
    RegisterAction(ACTION_DATA_UPDATE, std::make_shared<UpdateAction>());
    RegisterAction(ACTION_DATA_SELECT, std::make_shared<SelectAction>());
}
