#pragma once
// The detail panel of a use item: name, description, the picture place and
// the magnifier that opens the share card.
#include <memory>
#include <string>

#include "game/items/screens/ItemPostOpener.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemData;
class TextSetComponent;

class ItemSaleDetailComponent {
public:
    ItemSaleDetailComponent(platform::GameObject* layout, const std::string& tag);
    ~ItemSaleDetailComponent();
    ItemSaleDetailComponent(const ItemSaleDetailComponent&) = delete;
    ItemSaleDetailComponent& operator=(const ItemSaleDetailComponent&) = delete;

    // The caller puts the picture under ItemFrame itself.
    void SetItemData(const std::shared_ptr<ItemData>& item);
    void Reset();
    void OnClickGlass();

    const std::shared_ptr<ItemData>& Item() const { return _itemData; }

    platform::Ref<platform::RectTransform> Root;
    platform::Ref<platform::Image> ItemFrame;

private:
    std::unique_ptr<TextSetComponent> _detail;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::Button> _grassBtn;
    std::shared_ptr<ItemData> _itemData;
    ItemPostOpener _glass;
};
