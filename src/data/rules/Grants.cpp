/*
 * Keeps a record per key of the token last granted, so that repeating GrantOnce with the same key
 * and token pays nothing until CloseGrant deletes the record.
 */
#include "data/GameData.h"

std::shared_ptr<GrantRecord> GameData::GetGrant(const std::string& key) {
    // A player who never had such a grant has no table yet; asking does not make one.
    if (!modelCache.Get<GrantRecord>() && !IsTableExist<GrantRecord>()) return nullptr;
    for (const auto& record : SelectAll<GrantRecord>())
        if (record->key == key) return record;
    return nullptr;
}

bool GameData::GrantOnce(const std::string& key, const std::string& token, const std::function<int()>& grant) {
    if (const auto made = GetGrant(key); made && made->token == token) return false;
    // Opened before grant() runs, so its writes and the record share one batch. If grant() throws,
    // no record is inserted.
    const Batch grantedAndRecorded(*this);
    if (!modelCache.Get<GrantRecord>() && !IsTableExist<GrantRecord>()) sqliteHelper->CreateTable<GrantRecord>();
    auto record = std::make_shared<GrantRecord>();
    record->value = grant();
    record->key = key;
    record->token = token;
    InsertOrUpdate(record);
    return true;
}

void GameData::CloseGrant(const std::string& key) {
    if (const auto made = GetGrant(key)) Delete(made);
}
