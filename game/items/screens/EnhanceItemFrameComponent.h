#pragma once
// One slot of the enhancement popups' and the item list's rows: the icon
// place, the selected badge, the lock mark and the level badge.
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemPanel;

class EnhanceItemFrameComponent {
public:
    EnhanceItemFrameComponent(platform::GameObject* layout, const std::string& tag);

    // Hides the badges; the icon stays.
    void Reset();

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::RectTransform> Select;
    platform::Ref<platform::RectTransform> LockIcon;
    platform::Ref<platform::RectTransform> Strong;
    platform::Ref<platform::Text> StrongValue;
    platform::Ref<ItemPanel> Panel;
};
