/*
 * Binds one slot of a sale row to its layout objects by joining the slot's tag to fixed child
 * names, so a tag of "A/" looks up "A/BG" and "A/Select/Text".
 */
#include "game/items/screens/ItemSalePUIFrameComponent.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

ItemSalePUIFrameComponent::ItemSalePUIFrameComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    Background = UILayout::Find<platform::Image>(layout, tag + "BG");
    Select = UILayout::FindRect(layout, tag + "Select");
    // The caption is written once here and not kept; the selection number beside it is kept
    // because the sale screen rewrites it.
    if (auto* label = UILayout::Find<platform::Text>(layout, tag + "Select/Text")) {
        MultiText::Add(label, true);
        label->SetText(MessageTextSystem::UI_Select());
    }
    SelectCountText = UILayout::Find<platform::Text>(layout, tag + "Select/SelectCountText");
    if (SelectCountText) MultiText::Add(SelectCountText.get(), true);
    LockIcon = UILayout::FindRect(layout, tag + "Lock");
    ItemLabels::LockMark(layout, tag + "Lock");
    Strong = UILayout::FindRect(layout, tag + "Value");
    StrongValue = UILayout::Find<platform::Text>(layout, tag + "Value/Text");
}

// The constructor does not call this, so until then the badges keep the active state the layout
// gives them.
void ItemSalePUIFrameComponent::Reset() {
    for (const auto& badge : {Select, LockIcon, Strong})
        if (badge) badge->gameObject()->SetActive(false);
}
