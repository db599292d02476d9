/*
 * Builds one row of the grid and fills its cells with item panels. Load fetches the template that
 * Instantiate makes rows from, and Setup looks up the frames and hides their markers. SetItemData
 * and Frame depend on Setup: before it has run the cells are null and both return null.
 */
#include "game/screens/GalleryPUIBridge.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(GalleryPUIBridge, "GalleryPUIBridge") { type.Base<CustomPUIBridge>(); }

// The tag is a plain prefix and must end in a slash to reach the children of a frame.
GalleryItemFrameComponent::GalleryItemFrameComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    Background = UILayout::Find<platform::Image>(layout, tag + "BG");
    Select = UILayout::FindRect(layout, tag + "Select");
    if (auto* label = UILayout::Find<platform::Text>(layout, tag + "Select/Text")) {
        MultiText::Add(label, true);
        label->SetText(MessageTextSystem::UI_Select());
    }
}

void GalleryItemFrameComponent::Reset() {
    // Called from Setup, so a new row starts with nothing marked as selected.
    if (Select) Select->gameObject()->SetActive(false);
}

void GalleryPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still runs, with null, so the caller is not left waiting.
        onComplete(nullptr);
    }
}

GalleryPUIBridge* GalleryPUIBridge::Instantiate(platform::GameObject* parent,
                                                const std::shared_ptr<platform::Template>& rowTemplate,
                                                platform::RectTransform* parentRect) {
    return InstantiateRow<GalleryPUIBridge>(parent, rowTemplate, parentRect);
}

void GalleryPUIBridge::Setup(platform::RectTransform* parentRect) {
    CustomPUIBridge::Setup(parentRect);
    for (int i = 0; i < CellCount; ++i) {
        auto frame = std::make_unique<GalleryItemFrameComponent>(
            _ui.get(), "SafeArea/GalleryPUI/Item/ItemFrame" + std::to_string(i + 1) + "/");
        frame->Reset();
        ItemFrames[static_cast<size_t>(i)] = std::move(frame);
    }
}

ItemPanel* GalleryPUIBridge::SetItemData(int index, const std::shared_ptr<ItemData>& itemData,
                                         platform::RectTransform* parentRect, ItemPanel::OnUse onUse) {
    GalleryItemFrameComponent* cell = Frame(index);
    // A missing background or item gives null just as a bad index does, so callers have to check
    // the result.
    if (cell == nullptr || !cell->Background || !itemData) return nullptr;
    // The panel becomes a child of the background. A panel put there earlier is not looked for, so
    // fill a cell once.
    ItemPanel* panel = ItemPanel::Instantiate(cell->Background->gameObject(), parentRect, ItemPanel::PanelSize,
                                              ItemPanel::PanelSize);
    panel->SetRaycastTarget(false);
    panel->SetOnUse(std::move(onUse));
    panel->LocalViewDetail = false;
    panel->ItemData = itemData;
    ItemLabels::LoadPicture(panel, itemData);
    return panel;
}

GalleryItemFrameComponent* GalleryPUIBridge::Frame(int index) const {
    // Valid indices are 0 to 4. The row keeps ownership of the frame it returns.
    if (index < 0 || index >= CellCount) return nullptr;
    return ItemFrames[static_cast<size_t>(index)].get();
}
