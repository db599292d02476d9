/*
 * Fills one item detail block in a layout that already exists. The constructor looks up the
 * block's elements by tag and writes the fixed captions once; SetItemData then writes the values
 * of one item, and ResetItemData hides what depends on an item. Elements are held as references
 * that may be empty, and the helpers skip a missing one, so a layout may leave out parts. The
 * picture is a separate panel created under the item frame, kept while the same item is shown and
 * filled later by ItemLabels::LoadPicture.
 */
#include "game/items/screens/ItemDetailComponent.h"

#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/core/TextSetComponent.h"
#include "game/data/ItemJsonData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "platform/ui/UILayout.h"

namespace {

void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

void Write(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

platform::Text* BoldMulti(platform::GameObject* layout, const std::string& path) {
    auto* text = platform::UILayout::Find<platform::Text>(layout, path);
    if (text != nullptr) MultiText::Add(text, true);
    return text;
}

}  // namespace

ItemDetailComponent::ItemDetailComponent(const std::string& tag, platform::GameObject* layout) {
    using platform::UILayout;
    // The tag must end with a slash, because the frame's own path is the tag without its last
    // character: "SafeArea/ItemDetail/ItemDetail/" gives the frame
    // "SafeArea/ItemDetail/ItemDetail".
    _frame = UILayout::FindRect(layout, tag.substr(0, tag.size() - 1));
    _detail = std::make_unique<TextSetComponent>(UILayout::FindRect(layout, tag + "TextSet"),
                                                 UILayout::Find<platform::Text>(layout, tag + "DetailText"), false);
    _detail->LineSpacing(ItemLabels::LineSpacing(1.125f));
    _name = BoldMulti(layout, tag + "NameText");
    _frameEquip = UILayout::FindRect(layout, tag + "Equip");
    if (auto* equipText = BoldMulti(layout, tag + "Equip/Text")) equipText->SetText(MessageTextSystem::UI_Equiped());
    _status = UILayout::FindRect(layout, tag + "Status");
    _statusR = BoldMulti(layout, tag + "Status/RText");
    _statusG = BoldMulti(layout, tag + "Status/GText");
    _statusB = BoldMulti(layout, tag + "Status/BText");
    // This caption depends on the item's type, so it is kept and written in SetItemData, while the
    // cost caption below is the same for every item and is written once here.
    if (auto* caption = UILayout::Find<platform::Text>(layout, tag + "Status/StatusText"))
        _statusName = MultiText::Add(caption, false);
    _cost = UILayout::FindRect(layout, tag + "Cost");
    _costR = BoldMulti(layout, tag + "Cost/RText");
    _costG = BoldMulti(layout, tag + "Cost/GText");
    _costB = BoldMulti(layout, tag + "Cost/BText");
    if (auto* caption = UILayout::Find<platform::Text>(layout, tag + "Cost/CostText")) {
        MultiText::Add(caption, false);
        caption->SetText(MessageTextSystem::UI_UseCost());
    }
    _itemFrame = UILayout::Find<platform::Image>(layout, tag + "ItemFrame/Wdgt");
    // The image only anchors the picture.
    if (_itemFrame) _itemFrame->color = platform::Color(0, 0, 0, 0);
}

// Defined here because the header only forward-declares TextSetComponent, and the unique_ptr needs
// the full type to delete it.
ItemDetailComponent::~ItemDetailComponent() = default;

void ItemDetailComponent::ResetItemData() {
    Write(_name, "");
    _detail->SetText("");
    Show(_cost, false);
    Show(_status, false);
    Show(_frameEquip, false);
    // Dropping the reference as well makes the next SetItemData build a new picture, even for the
    // item shown before.
    if (_panel) platform::Object::Destroy(_panel->gameObject());
    _panel.Reset();
}

void ItemDetailComponent::SetItemData(const std::shared_ptr<ItemData>& itemData, bool equip) {
    // A null item leaves the block as it was; clearing it is the job of ResetItemData.
    if (!itemData) return;
    Write(_name, ItemLabels::NameWithLevel(*itemData, ItemLabels::FullWidthPlus));
    if (const auto* skill = dynamic_cast<const SkillItem*>(itemData.get())) {
        const ColorRGB& cost = skill->SkillCost();
        Write(_costR, std::to_string(cost.GetR()));
        Write(_costG, std::to_string(cost.GetG()));
        Write(_costB, std::to_string(cost.GetB()));
        Show(_cost, true);
    } else {
        Show(_cost, false);
    }
    if (_statusName) _statusName->SetText(ItemLabels::StatusCaption(itemData->JsonData().get()));
    const ColorRGB& view = itemData->ViewColor();
    Write(_statusR, std::to_string(view.GetR()));
    Write(_statusG, std::to_string(view.GetG()));
    Write(_statusB, std::to_string(view.GetB()));
    Show(_status, itemData->IsViewColor());
    Show(_frameEquip, equip);
    _detail->SetText(itemData->Detail());

    // The same item keeps its picture; another one gets a fresh one.
    if (_panel && _panel->ItemData == itemData) return;
    if (_panel) platform::Object::Destroy(_panel->gameObject());
    _panel.Reset();
    if (!_itemFrame) return;
    CustomItemPanel* panel =
        CustomItemPanel::Instantiate(_itemFrame->gameObject(), nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    panel->ItemData = itemData;
    _panel = panel;
    ItemLabels::LoadPicture(panel, itemData);
}

void ItemDetailComponent::SetActive(bool flg) { Show(_frame, flg); }

void ItemDetailComponent::SetActiveCost(bool flg) { Show(_cost, flg); }
