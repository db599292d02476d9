#pragma once
// One slot of a sale-list row: the picture place, the numbered selection
// badge, the lock mark and the level badge.
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemPanel;

class ItemSalePUIFrameComponent {
public:
    ItemSalePUIFrameComponent(platform::GameObject* layout, const std::string& tag);

    // Hides the badges; the picture stays (the row moves or destroys it).
    void Reset();

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> Select;
    platform::Ref<platform::Text> SelectCountText;
    platform::Ref<platform::RectTransform> LockIcon;
    platform::Ref<platform::RectTransform> Strong;
    platform::Ref<platform::Text> StrongValue;
    platform::Ref<ItemPanel> Panel;
};
