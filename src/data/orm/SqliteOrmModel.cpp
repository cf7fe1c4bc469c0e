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

void SqliteOrmModel::CloseConnection() {
    if (sqliteHelper) sqliteHelper->CloseConnection();
}
