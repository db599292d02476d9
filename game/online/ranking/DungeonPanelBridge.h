#pragma once
// A dungeon's tile in the ranking panel screen's horizontal strip: its name,
// and a tap that hands on the dungeon's id. Its controls are assigned in its
// template.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class ScrollViewUI;
class TouchObject;

class DungeonPanelBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DungeonPanelBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/DungeonPanel";
    using OnClick = std::function<void(int dungeonId)>;

    static void Instantiate(std::function<void(DungeonPanelBridge*)> onComplete);
    void SetDungeonId(int dungeonId);
    // Touches count only inside the strip's scroll area.
    void SetOnClick(OnClick onClick, ScrollViewUI* parent);
    void OnClickE();
    void OnDown() {}
    static float GetWidth() { return 200; }
    static float GetHeight() { return 100; }

    int DungeonId() const { return _dungeonId; }
    platform::Text* DungeonName() const { return _dungeonName.get(); }

protected:
    void Awake() override;

private:
    platform::Ref<platform::Text> _dungeonName;
    int _dungeonId = -1;
    OnClick _onClick;
    platform::Ref<TouchObject> _touchObject;
};
