#pragma once
// One detail block of an item: name with level, status and cost values, the
// equipped mark, the description and a picture. It fills whatever layout
// holds the block's elements under its tag (the detail window, the run's
// discard and overflow windows).
#include <memory>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CustomItemPanel;
class ItemData;
class MultiText;
class TextSetComponent;

class ItemDetailComponent {
public:
    ItemDetailComponent(const std::string& tag, platform::GameObject* layout);
    ~ItemDetailComponent();
    ItemDetailComponent(const ItemDetailComponent&) = delete;
    ItemDetailComponent& operator=(const ItemDetailComponent&) = delete;

    void ResetItemData();
    void SetItemData(const std::shared_ptr<ItemData>& itemData, bool equip);
    void SetActive(bool flg);
    void SetActiveCost(bool flg);

    CustomItemPanel* Panel() const { return _panel.get(); }

private:
    std::unique_ptr<TextSetComponent> _detail;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::RectTransform> _frame;
    platform::Ref<platform::RectTransform> _frameEquip;
    platform::Ref<platform::RectTransform> _status;
    platform::Ref<platform::Text> _statusR, _statusG, _statusB;
    platform::Ref<MultiText> _statusName;
    platform::Ref<platform::RectTransform> _cost;
    platform::Ref<platform::Text> _costR, _costG, _costB;
    platform::Ref<platform::Image> _itemFrame;
    platform::Ref<CustomItemPanel> _panel;
};
