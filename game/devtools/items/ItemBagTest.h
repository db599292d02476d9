#pragma once
// A development scene for the in-dungeon bag: six pieces of equipment go into
// the bag placed in the scene, and the scene's message window runs its step
// every frame.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemBagControl;
class ItemData;
class MessageWindow;

class ItemBagTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemBagTest);

public:
    static constexpr int EquipCount = 6;

    void SetEquip(std::shared_ptr<ItemData>) {}
    void UseSkill(std::shared_ptr<ItemData>) {}
    void UseItem(std::shared_ptr<ItemData>) {}
    bool IsFilled() const { return _filled; }

protected:
    void Start() override { StartCoroutine(Fill()); }
    void Update() override;

private:
    platform::Routine Fill();

    platform::Ref<ItemBagControl> _itemBag;        // set in the scene
    platform::Ref<MessageWindow> _messageWindow;   // set in the scene
    bool _filled = false;
};
