/*
 * Adds a caption to the base detail panel that follows the kind of the shown item. The constructor
 * looks up the caption and then lets the base finish its setup; ShowKind and ResetKind switch
 * between the item's caption and the neutral one.
 */
#include "game/items/screens/EquipDetailComponent.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

EquipDetailComponent::EquipDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn,
                                           const std::optional<std::string>& label)
    : ColorDetailComponent(layout, tag, btn) {
    // A layout without this text leaves _statusName null, and the caption methods then do nothing.
    if (auto* caption = platform::UILayout::Find<platform::Text>(layout, tag + "Status/StatusText")) {
        _statusName = MultiText::Add(caption, false);
        caption->SetText(MessageTextSystem::UI_Status());
    }
    // Comes last, when _statusName is set; from within the base constructor this class's overrides
    // could not be reached.
    Finish(layout, tag, btn, label);
}

void EquipDetailComponent::SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                                       const std::string& name, const std::string& detail, int strong,
                                       const ColorRGB& color) {
    ShowPreview(itemData, lockIcon, name, detail, strong, color);
    if (itemData) ShowKind(*itemData);
}

void EquipDetailComponent::ShowKind(const ItemData& item) {
    if (_statusName) _statusName->SetText(ItemLabels::StatusCaption(item.JsonData().get()));
}

void EquipDetailComponent::ResetKind() {
    if (_statusName) _statusName->SetText(MessageTextSystem::UI_Status());
}
