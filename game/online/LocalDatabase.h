#pragma once
// The tables the local server answers from, kept in the local save document.
#include "game/online/PlayerItemTbl.h"

class LocalDatabase {
public:
    const ::PlayerItemTbl& PlayerItem() const { return _playerItem; }

    // Refills the item table from the local save's item part. The save keeps
    // no sub-category, so every loaded row has 0 (Stone). Without a local save
    // system the table is left empty.
    void Load();

private:
    ::PlayerItemTbl _playerItem;
};
