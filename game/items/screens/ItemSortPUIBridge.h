#pragma once
// One row of the carry-in list: five slots of item pictures with their
// selected, carried, lock and level badges. The screen decides what goes
// where; the row only creates, moves and marks pictures.
#include <array>
#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/items/model/ItemPanel.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemData;

class ItemSortPUIFrameComponent {
public:
    ItemSortPUIFrameComponent(platform::GameObject* layout, const std::string& tag);

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> Select;
    platform::Ref<platform::RectTransform> Carry;
    platform::Ref<platform::RectTransform> LockIcon;
    platform::Ref<platform::RectTransform> Strong;
    platform::Ref<platform::Text> StrongValue;
    platform::Ref<ItemPanel> Panel;
};

class ItemSortPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(ItemSortPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemSortPUI";
    static constexpr int SlotCount = 5;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static ItemSortPUIBridge* Instantiate(platform::GameObject* parent,
                                          const std::shared_ptr<platform::Template>& rowTemplate,
                                          platform::RectTransform* parentRect);

    void Setup(platform::RectTransform* parentRect) override;
    // A new picture of the item in slot index, tapped through onUse.
    ItemPanel* SetItemData(int index, const std::shared_ptr<ItemData>& itemData, platform::RectTransform* parentRect,
                           ItemPanel::OnUse onUse);
    // Moves an existing picture into slot index.
    void SetItemData(ItemPanel* panel, int index);
    // Hides level, lock and carried badges and forgets the pictures (they stay until moved).
    void ResetItemData();
    ItemPanel* FindItemPanel(int index) const;
    ItemSortPUIFrameComponent* Frame(int index) const;
    void SetActive(bool flag);
    bool IsActive() const;

    std::array<std::unique_ptr<ItemSortPUIFrameComponent>, SlotCount> ItemFrames;

private:
    void Mark(ItemSortPUIFrameComponent& slot, const ItemData& item);
};
