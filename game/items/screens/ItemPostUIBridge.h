#pragma once
// The share card: one owned item shown large with its name, level, colour
// values, description and the player's name, laid out for a screenshot.
// Its opener wires the close button.
#include <functional>
#include <memory>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CustomItemPanel;
class ItemData;
class TextSetComponent;

class ItemPostUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemPostUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemPostUI";
    using OnComplete = std::function<void(ItemPostUIBridge*)>;

    // None when the template is missing.
    static void Instantiate(OnComplete onComplete);
    void SetItemData(const std::shared_ptr<ItemData>& itemData);

    ~ItemPostUIBridge() override;

    platform::Ref<platform::RectTransform> BottomUI, TopUI, WdgtImage;
    platform::Ref<platform::RectTransform> ItemDetailFrame, SkillDetailFrame, EquipDetailFrame;
    std::unique_ptr<TextSetComponent> ItemDetail, SkillDetail, EquipDetail;
    platform::Ref<platform::Text> SkillStatusR, SkillStatusG, SkillStatusB;
    platform::Ref<platform::Text> SkillCostR, SkillCostG, SkillCostB;
    platform::Ref<platform::Text> EquipStatusR, EquipStatusG, EquipStatusB;
    platform::Ref<platform::Text> AuthorName, ItemName;
    platform::Ref<platform::Button> CloseButton, TwitterButton;
    platform::Ref<CustomItemPanel> Picture;

protected:
    void Awake() override;
};
