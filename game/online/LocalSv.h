#pragma once
// The on-device server: answers from the local tables, at once, without
// networking.
#include <memory>

#include "game/online/LocalDatabase.h"
#include "game/online/ResponseItemData.h"

class LocalSv {
public:
    const LocalDatabase& Database() const { return _database; }

    // Fills the tables from the local save.
    void Load() { _database.Load(); }
    // One record per row of the item table, in table order; no locks locally.
    std::shared_ptr<ResponseItemData> GetItemList() const;

private:
    LocalDatabase _database;
};
