/*
 * Looks up the parts of one slot by joining the slot's tag to fixed endings, so a tag of "Slot2"
 * finds "Slot2BG" and "Slot2Select/Text", and writes the fixed texts once. A part that the layout
 * lacks stays empty, and Reset passes over it.
 */
#include "game/items/screens/EnhanceItemFrameComponent.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

EnhanceItemFrameComponent::EnhanceItemFrameComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    Background = UILayout::Find<platform::Image>(layout, tag + "BG");
    Select = UILayout::FindRect(layout, tag + "Select");
    if (auto* label = UILayout::Find<platform::Text>(layout, tag + "Select/Text")) {
        MultiText::Add(label, true);
        label->SetText(MessageTextSystem::UI_Select());
    }
    LockIcon = UILayout::FindRect(layout, tag + "Lock");
    ItemLabels::LockMark(layout, tag + "Lock");
    Strong = UILayout::FindRect(layout, tag + "Value");
    StrongValue = UILayout::Find<platform::Text>(layout, tag + "Value/Text");
    if (StrongValue) MultiText::Add(StrongValue.get(), true);
}

void EnhanceItemFrameComponent::Reset() {
    // The level text is a child of Strong by its path, so hiding that badge hides the number too.
    for (const auto& badge : {Select, LockIcon, Strong})
        if (badge) badge->gameObject()->SetActive(false);
}
