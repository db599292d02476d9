/*
 * Drives the detail panel of one item: the constructor binds the layout below a tag, SetItemData
 * and Reset switch the texts between an item and dashes, and the magnifier button passes the
 * stored item to the share card opener.
 */
#include "game/items/screens/ItemSaleDetailComponent.h"

#include "game/core/MultiText.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

ItemSaleDetailComponent::ItemSaleDetailComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    // The tag must end in a slash, which is cut off here to name the panel itself: "Detail/" gives
    // Root "Detail", while the name is looked up at "Detail/NameText".
    Root = UILayout::FindRect(layout, tag.substr(0, tag.size() - 1));
    _detail = std::make_unique<TextSetComponent>(UILayout::FindRect(layout, tag + "Comment/TextSet"),
                                                 UILayout::Find<platform::Text>(layout, tag + "Comment/CommentText"),
                                                 false);
    _detail->LineSpacing(ItemLabels::LineSpacing(1.25f));
    _name = UILayout::Find<platform::Text>(layout, tag + "NameText");
    if (_name) MultiText::Add(_name.get(), true);
    ItemFrame = UILayout::Find<platform::Image>(layout, tag + "ItemFrame/BG");
    _grassBtn = UILayout::Find<platform::Button>(layout, tag + "GlassButton");
    // Captures this, so the listener must be removed before the panel goes; the destructor does
    // that.
    if (_grassBtn) _grassBtn->onClick.AddListener([this] { OnClickGlass(); });
    // Not every layout labels the button.
    if (_grassBtn)
        for (platform::GameObject* child : _grassBtn->gameObject()->Children())
            if (auto* zoom = child->GetComponent<platform::Text>(); zoom && child->Name() == "Text") {
                MultiText::Add(zoom, false);
                zoom->SetText(MessageTextSystem::UI_Detail_Zoom());
            }
}

ItemSaleDetailComponent::~ItemSaleDetailComponent() {
    // The button may outlive the panel by a frame.
    if (_grassBtn) _grassBtn->onClick.RemoveAllListeners();
}

void ItemSaleDetailComponent::SetItemData(const std::shared_ptr<ItemData>& item) {
    // Stored before the null test, so a null item leaves the old texts standing but gives the
    // magnifier nothing to open.
    _itemData = item;
    if (!item) return;
    if (_name) _name->SetText(item->ViewName());
    _detail->SetText(item->Detail());
}

void ItemSaleDetailComponent::Reset() {
    _itemData.reset();
    _detail->SetText("-");
    if (_name) _name->SetText("-");
    // Removes the picture the caller placed under ItemFrame; SetItemData never does this.
    if (ItemFrame) ItemFrame->gameObject()->DestroyChildren();
}

void ItemSaleDetailComponent::OnClickGlass() { _glass.Open(_itemData); }
