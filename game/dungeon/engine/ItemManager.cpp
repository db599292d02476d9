#include "game/dungeon/engine/ItemManager.h"

#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapPlace.h"

int ItemManager::_statusItemCount = 8;
int ItemManager::_equipItemCount = 3;
int ItemManager::_skillItemCount = 2;
int ItemManager::_useItemCount = 3;
int ItemManager::_coinItemCount = 1;
int ItemManager::_stoneItemCount = 1;

bool ItemManager::SetArrange(MapObject& mapObject, const FloorData& floorData, MapPlace&, MapObject::DebugOption) {
    const ArrangeJsonData* arrange = floorData.ArrangeJsonData().get();
    if (arrange == nullptr) return false;
    _statusItemCount = arrange->StatusItemCount.RandomValue();
    _equipItemCount = arrange->EquipItemCount.RandomValue();
    _skillItemCount = arrange->SkillItemCount.RandomValue();
    _useItemCount = arrange->UseItemCount.RandomValue();
    _coinItemCount = arrange->CoinItemCount.RandomValue();
    _stoneItemCount = arrange->StoneItemCount.RandomValue();

    for (int count : {_statusItemCount, _equipItemCount, _skillItemCount, _useItemCount, _coinItemCount, _stoneItemCount}) {
        int placed = 0;
        for (int i = 0; i < count; ++i)
            if (SetArrangeItem(mapObject)) ++placed;
        if (placed < count) return false;
    }
    return true;
}

bool ItemManager::SetArrangeItem(MapObject& mapObject) {
    MapChip* cell = MapPlace::FindRandomMapChipLoop(mapObject.MapData(), true);
    if (cell == nullptr) return false;
    MapArrange marker;
    marker.SetArrangeType(MapArrange::ArrangeType::Item);
    cell->SetItemArrange(marker);
    return true;
}
