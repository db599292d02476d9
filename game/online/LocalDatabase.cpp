/*
 * Rebuilds the in-memory item table from the local save, copying each saved item into a row field
 * by field.
 */
#include "game/online/LocalDatabase.h"

#include "game/data/LocalSaveSystem.h"

void LocalDatabase::Load() {
    // Clearing first keeps a second Load from doubling the rows.
    _playerItem.Clear();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!save) return;
    for (const LocalItemJsonData& saved : save->Data().ItemDatabase.ItemDatas) {
        PlayerItemRecord record;
        record.UniqueId = saved.UniqueId;
        record.ItemId = saved.ItemId;
        record.MultiId = saved.MultiId;
        record.CategoryId = saved.CategoryId;
        record.Level = saved.Level;
        record.Progress = saved.Progress;
        record.R = saved.R;
        record.G = saved.G;
        record.B = saved.B;
        _playerItem.Add(record);
    }
}
