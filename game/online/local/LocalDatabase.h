#pragma once
// The tables the local server answers from, kept in two parts of the local
// save document (the player part and the item part).
#include "game/online/local/PlayerDataTbl.h"
#include "game/online/local/PlayerItemTbl.h"

class LocalItemJsonDatabase;
class LocalPlayerJsonData;
class ResponseTransfer;

class LocalDatabase {
public:
    ::PlayerDataTbl& PlayerData() { return _playerData; }
    const ::PlayerDataTbl& PlayerData() const { return _playerData; }
    ::PlayerItemTbl& PlayerItem() { return _playerItem; }
    const ::PlayerItemTbl& PlayerItem() const { return _playerItem; }

    // Refills the tables from the local save document. The save keeps no
    // sub-category, so each row's is looked up in the master data (Stone when
    // the item has no record). Without a local save system the tables are
    // left empty.
    void Load();
    // Writes both tables into the document and the document to its file in
    // one atomic write. False when it could not be written: the file then
    // still holds the tables of the last save that held, and the tables and
    // the document go back to what they held before the request.
    bool Save();
    void importData(LocalPlayerJsonData& player, LocalItemJsonDatabase& items) const;
    // Transfers concern only the web service.
    void SetTransfer(const ResponseTransfer&) {}

private:
    ::PlayerDataTbl _playerData;
    ::PlayerItemTbl _playerItem;
};
