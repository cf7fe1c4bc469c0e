#include "data/orm/SqliteOrmModel.h"

#include <chrono>
#include <thread>

void SqliteOrmModel::Init() {
    modelCache = ModelCache();
    sqliteHelper = std::make_unique<FenraSqliteOrmHelper>(GetDbName());
    // The pause lets the file system settle after the open, as the game always had it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    generated = NewGenerator().Generate(*sqliteHelper);
}

SqliteOrmModel::Batch::Batch(SqliteOrmModel& model) : model(model) {
    if (model.batchDepth++ == 0 && model.IsConnectionOpen())
        model.sqliteHelper->SqliteHelper().ExecuteNonQuery("begin");
}

SqliteOrmModel::Batch::~Batch() {
    if (--model.batchDepth == 0 && model.IsConnectionOpen()) model.sqliteHelper->SqliteHelper().ExecuteNonQuery("end");
}

void SqliteOrmModel::CloseConnection() {
    if (sqliteHelper) sqliteHelper->CloseConnection();
}
