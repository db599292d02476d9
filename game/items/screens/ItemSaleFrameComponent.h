#pragma once
// One item slot with a level badge; its background tint tells whether the
// item was carried in (the sale confirmation and the run result).
#include <memory>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemData;
class ItemPanel;

class ItemSaleFrameComponent {
public:
    ItemSaleFrameComponent(platform::GameObject* layout, const std::string& tag);

    // Adds a picture; callers Reset first. viewDetail false: no long press.
    ItemPanel* SetItemData(const std::shared_ptr<ItemData>& item, bool viewDetail);
    void SetBring(bool flag);
    void Reset();

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> StrongFrame;
    platform::Ref<platform::Text> StrongText;
};
