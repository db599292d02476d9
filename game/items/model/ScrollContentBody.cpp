/*
 * Lays item icons out in a grid and fills it as their pictures load. AddItem makes a hidden icon
 * and parks it in _pending; when the load ends, the callback moves it to _itemPanels, dresses it
 * and calls SetAlignment, which places the icons by index and sizes the content. Icons therefore
 * stand in the order their loads finish, not the order of the calls. The callbacks hold the grid's
 * shared state and its use callback weakly, so they can outlive both.
 */
#include "game/items/model/ScrollContentBody.h"

#include <algorithm>
#include <cmath>

#include "game/core/ResourceSystem.h"
#include "game/items/model/ItemData.h"
#include "platform/object/Object.h"

ScrollContentBody::ScrollContentBody()
    : _onUse(std::make_shared<ItemPanel::OnUse>()), _self(std::make_shared<Shared>(Shared{this})) {}

// A grid narrower than one pitch still has one column: dividing by no
// columns would lay nothing out.
int ScrollContentBody::Columns(int width, float panelWidth) {
    // Each icon takes 10 more than its width: at width 500 and icon width 70 the pitch is 80, and
    // 6.25 is cut to 6 columns.
    const float pitch = panelWidth + 10.0f;
    const int columns = static_cast<int>(static_cast<float>(width) / pitch);
    return std::max(columns, 1);
}

ScrollContentBody::Cell ScrollContentBody::CellAt(int index, int width, float panelWidth, float panelHeight) {
    const float pitch = panelWidth + 10.0f;
    const int c = Columns(width, panelWidth);
    const int row = index / c;
    const int column = index % c;
    Cell cell{};
    // Spare width is split over both sides. For width 500 and 70 by 70 icons, index 7 is row 1,
    // column 1: x is 10 + 35 + 80 + 5 = 130 and y is -80 - 35 - 10 = -125, negative because rows
    // run down from the top.
    cell.x = (static_cast<float>(width) - pitch * static_cast<float>(c)) * 0.5f + panelWidth * 0.5f +
             pitch * static_cast<float>(column) + 5.0f;
    cell.y = -(panelHeight + 10.0f) * static_cast<float>(row) - panelHeight * 0.5f - 10.0f;
    return cell;
}

float ScrollContentBody::ContentHeight(int count, int width, float panelWidth, float panelHeight) {
    if (count <= 0) return 0.0f;
    // The last icon's centre lies half a height above its lower edge, so adding a full height
    // leaves a margin: 7 icons of 70 by 70 at width 500 give |-125 - 70| = 195.
    return std::fabs(CellAt(count - 1, width, panelWidth, panelHeight).y - panelHeight);
}

void ScrollContentBody::AddItem(std::shared_ptr<ItemData> itemData, platform::RectTransform* parentRect,
                                ItemBagControl* control, bool raycastTarget) {
    if (!itemData) return;
    ItemPanel* panel =
        ItemPanel::Instantiate(_content ? _content->gameObject() : nullptr, parentRect, 70, 70);
    // Placed from the content's top-left corner, so a change of the content's
    // height leaves the panels where the grid put them.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(panel->transform())) {
        rect->SetAnchorMin(platform::Vector2{0, 1});
        rect->SetAnchorMax(platform::Vector2{0, 1});
    }
    panel->SetControl(control);
    // The icon looks the callback up at the tap, so a function put in *_onUse later also reaches
    // icons already made.
    std::weak_ptr<ItemPanel::OnUse> onUse = _onUse;
    panel->SetOnUse([onUse](ItemPanel* p, std::shared_ptr<ItemData> data) {
        if (auto callback = onUse.lock(); callback && *callback) (*callback)(p, std::move(data));
    });
    panel->SetRaycastTarget(raycastTarget);
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr) return;
    platform::Ref<CustomItemPanel> ref(panel);
    // Listed before the load starts, so a callback that runs inside the call still finds its icon.
    _pending.push_back(ref);
    std::weak_ptr<Shared> self = _self;
    resources->LoadSpriteResources(
        itemData->ItemPath(), [ref, self, itemData](std::shared_ptr<SpriteResources> sprites) {
            auto shared = self.lock();
            if (!ref || !shared || shared->body == nullptr) return;
            // An icon of a grid emptied meanwhile never joins it.
            auto& pending = shared->body->_pending;
            const auto waiting = std::find(pending.begin(), pending.end(), ref);
            if (waiting == pending.end()) return;
            pending.erase(waiting);
            ref->SetSprite(std::move(sprites));
            ref->SetColor(itemData->Color());
            ref->ItemData = itemData;
            shared->body->_itemPanels.push_back(ref);
            shared->body->SetAlignment();
        });
}

void ScrollContentBody::RemoveItem(CustomItemPanel* panel) {
    auto it = std::find_if(_itemPanels.begin(), _itemPanels.end(),
                           [panel](const platform::Ref<CustomItemPanel>& p) { return p.get() == panel; });
    if (it == _itemPanels.end()) return;
    _itemPanels.erase(it);
    if (panel != nullptr) platform::Object::Destroy(panel->gameObject());
    SetAlignment();
}

void ScrollContentBody::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(_itemPanels.size())) return;
    platform::Ref<CustomItemPanel> panel = _itemPanels[static_cast<size_t>(index)];
    // Erasing shifts later icons down by one, so stored indices above this one go stale.
    _itemPanels.erase(_itemPanels.begin() + index);
    if (panel) platform::Object::Destroy(panel->gameObject());
}

void ScrollContentBody::ClearItemPanel() {
    for (const auto* list : {&_itemPanels, &_pending})
        for (const auto& panel : *list)
            if (panel) platform::Object::Destroy(panel->gameObject());
    _itemPanels.clear();
    _pending.clear();
}

void ScrollContentBody::SetLock(bool flg) {
    for (const auto& panel : _itemPanels)
        if (panel) panel->SetLock(flg);
}

void ScrollContentBody::OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData) {
    if (*_onUse) (*_onUse)(itemPanel, std::move(itemData));
}

void ScrollContentBody::SetAlignment() {
    float height = 0.0f;
    for (size_t i = 0; i < _itemPanels.size(); ++i) {
        CustomItemPanel* panel = _itemPanels[i].get();
        // An empty reference keeps its index, so its cell stays blank.
        if (panel == nullptr) continue;
        const float w = panel->GetWidth();
        const float h = panel->GetHeight();
        Cell cell = CellAt(static_cast<int>(i), _width, w, h);
        panel->SetLocalPosition(platform::Vector3{cell.x, cell.y, 0});
        panel->transform()->SetLocalScale(platform::Vector3{1, 1, 1});
        // Overwritten on each pass, so the last icon sets the height; with no icons it stays 0.
        height = std::fabs(cell.y - h);
    }
    if (_content) {
        platform::Vector2 size = _content->SizeDelta();
        _content->SetSizeDelta(platform::Vector2{size.x, height});
    }
}
