#pragma once
// One frame of the carry-in bag: a picture with its selected, lock and
// level badges. The bag is redrawn whole, so the frame keeps no picture.
#include <memory>
#include <string>

#include "game/items/model/ItemPanel.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemData;

class ItemSortFrameComponent {
public:
    ItemSortFrameComponent(platform::GameObject* layout, const std::string& tag);

    // Hides the badges and destroys the picture.
    void Reset();
    ItemPanel* SetItemData(const std::shared_ptr<ItemData>& itemData, ItemPanel::OnUse onUse);

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> Select;
    platform::Ref<platform::RectTransform> Lock;
    platform::Ref<platform::RectTransform> Strong;
    platform::Ref<platform::Text> StrongText;
};
