/*
 * Shows one dungeon's name on a tile and passes its id to a callback when tapped. Awake adds the
 * touch object that SetOnClick later wires up, so without it SetOnClick stores the callback but
 * connects no events.
 */
#include "game/online/ranking/DungeonPanelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/ScrollViewUI.h"
#include "game/core/TouchObject.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"

PLATFORM_REGISTER_COMPONENT(DungeonPanelBridge, "DungeonPanelBridge") {
    type.Field("_dungeonName", &DungeonPanelBridge::_dungeonName);
}

void DungeonPanelBridge::Instantiate(std::function<void(DungeonPanelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<DungeonPanelBridge>(PrefabPath, std::move(onComplete));
}

void DungeonPanelBridge::Awake() { _touchObject = gameObject()->AddComponent<TouchObject>(); }

void DungeonPanelBridge::SetDungeonId(int dungeonId) {
    _dungeonId = dungeonId;
    if (!_dungeonName) return;
    // Stays empty when the master data, the dungeon or its name is missing, so a reused tile does
    // not keep the previous name.
    std::string name;
    if (MasterData* master = MasterData::Instance())
        if (auto dungeon = master->DungeonDatabase().FindId(dungeonId))
            name = dungeon->GetName(MessageTextSystem::Language()).value_or("");
    _dungeonName->supportRichText = false;
    _dungeonName->SetText(name);
}

void DungeonPanelBridge::SetOnClick(OnClick onClick, ScrollViewUI* parent) {
    _onClick = std::move(onClick);
    if (!_touchObject) return;
    _touchObject->SetRaycastTarget(false);
    _touchObject->SetParentRect(parent != nullptr ? parent->GetScrollView() : nullptr);
    // The touch events hold a Ref, so one that arrives after the tile is destroyed does nothing.
    platform::Ref<DungeonPanelBridge> self(this);
    _touchObject->SetEvents(
        [self] {
            if (self) self->OnClickE();
        },
        [self] {
            if (self) self->OnDown();
        });
    _touchObject->SetEvents2({}, {}, {}, {});
}

void DungeonPanelBridge::OnClickE() {
    // Calls a copy, so the action may replace _onClick while it runs; an empty callback is
    // skipped.
    if (OnClick action = _onClick) action(_dungeonId);
}
