/*
 * Looks up a detail panel's texts, image and buttons under a layout path, then fills, previews or
 * blanks them for one item. The derived class adds the caption and cost through ShowKind and
 * ResetKind. A lock click changes the item, the marks and the buttons at once, then sends the
 * change to the server and turns it back if it was not stored. That answer may come late, so it
 * reaches the panel only through a weak reference.
 */
#include "game/items/screens/ColorDetailComponent.h"

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/core/TextSetComponent.h"
#include "game/data/ItemJsonData.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "game/online/NetworkSystem.h"
#include "platform/ui/UILayout.h"

namespace {

void ShowButton(const platform::Ref<platform::Button>& button, bool flg) {
    if (button) button->gameObject()->SetActive(flg);
}

void ShowMark(const platform::Ref<platform::GameObject>& mark, bool flg) {
    if (mark) mark->SetActive(flg);
}

// Level 0 shows the bare name.
std::string WithLevel(const std::string& name, int strong) {
    return strong > 0 ? name + ItemLabels::Level(strong) : name;
}

}  // namespace

// tag is a path prefix with a closing slash: for "Detail/" the root is looked up as "Detail" and
// the name as "Detail/NameText". _self wraps the raw pointer and goes with the panel, so weak
// references to it expire then.
ColorDetailComponent::ColorDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn)
    : _self(std::make_shared<ColorDetailComponent*>(this)) {
    using platform::UILayout;
    Root = UILayout::FindRect(layout, tag.substr(0, tag.size() - 1));
    _detail = std::make_unique<TextSetComponent>(UILayout::FindRect(layout, tag + "Comment/TextSet"),
                                                 UILayout::Find<platform::Text>(layout, tag + "Comment/CommentText"),
                                                 false);
    _detail->LineSpacing(ItemLabels::LineSpacing(1.25f));
    _name = UILayout::Find<platform::Text>(layout, tag + "NameText");
    if (_name) MultiText::Add(_name.get(), true);
    const char* channels[] = {"Status/RText", "Status/GText", "Status/BText"};
    for (int i = 0; i < 3; ++i) {
        _status[i] = UILayout::Find<platform::Text>(layout, tag + channels[i]);
        BoldText::Add(_status[i].get());
    }
    ItemFrame = UILayout::Find<platform::Image>(layout, tag + "ItemFrame/BG");
    // Without btn the button references stay empty, and the lock methods skip them.
    if (btn) {
        _lockOnBtn = UILayout::Find<platform::Button>(layout, tag + "Lock/LockONButton");
        _lockOffBtn = UILayout::Find<platform::Button>(layout, tag + "Lock/LockOFFButton");
        _grassBtn = UILayout::Find<platform::Button>(layout, tag + "GlassButton");
        // Not every layout labels the button.
        if (_grassBtn)
            for (platform::GameObject* child : _grassBtn->gameObject()->Children())
                if (auto* zoom = child->GetComponent<platform::Text>(); zoom && child->Name() == "Text") {
                    MultiText::Add(zoom, false);
                    zoom->SetText(MessageTextSystem::UI_Detail_Zoom());
                }
        // These handlers capture this, so the destructor has to remove them.
        if (_grassBtn) _grassBtn->onClick.AddListener([this] { OnClickGlass(); });
        // The ON button is the one visible while the item is locked, so clicking it unlocks; the
        // OFF button works the other way round.
        if (_lockOnBtn) _lockOnBtn->onClick.AddListener([this] { OnClickUnlock(); });
        if (_lockOffBtn) _lockOffBtn->onClick.AddListener([this] { OnClickLock(); });
    }
}

ColorDetailComponent::~ColorDetailComponent() {
    // The buttons may outlive the panel by a frame.
    for (const auto& button : {_lockOnBtn, _lockOffBtn, _grassBtn})
        if (button) button->onClick.RemoveAllListeners();
}

void ColorDetailComponent::Finish(platform::GameObject* layout, const std::string& tag, bool btn,
                                  const std::optional<std::string>& label) {
    // With no item set yet, ChangeLock stops after switching the buttons, and no request is sent.
    if (btn) OnClickUnlock();
    if (label)
        if (auto* text = platform::UILayout::Find<platform::Text>(layout, tag + "Label/Text")) {
            MultiText::Add(text, true);
            text->SetText(*label);
        }
}

// Taking the array by reference fixes its length at three, so an array of another size does not
// compile.
void ColorDetailComponent::WriteColor(const platform::Ref<platform::Text> (&texts)[3], const ColorRGB& color) {
    const int values[] = {color.GetR(), color.GetG(), color.GetB()};
    for (int i = 0; i < 3; ++i)
        if (texts[i]) texts[i]->SetText(std::to_string(values[i]));
}

void ColorDetailComponent::SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                                       OnLockClick onLock) {
    _itemData = itemData;
    _lockIcon = lockIcon;
    _onLockClick = std::move(onLock);
    // A null item still replaces the stored item, mark and callback, but leaves the shown texts as
    // they were; Reset is what blanks them.
    if (!itemData) return;
    if (_name) _name->SetText(WithLevel(itemData->ViewName(), itemData->Strong()));
    _detail->SetText(itemData->Detail());
    WriteColor(_status, itemData->ViewColor());
    ShowKind(*itemData);
    // Lock and Unlock only switch the buttons. The OnClick pair would change the item and send a
    // request as well.
    itemData->LockFlg() ? Lock() : Unlock();
}

// ShowKind is not called here, and an earlier lock callback stays in place. With a null item the
// texts are still written and the lock buttons keep their look.
void ColorDetailComponent::ShowPreview(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                                       const std::string& name, const std::string& detail, int strong,
                                       const ColorRGB& status) {
    _itemData = itemData;
    _lockIcon = lockIcon;
    if (_name) _name->SetText(WithLevel(name, strong));
    _detail->SetText(detail);
    WriteColor(_status, status);
    if (itemData) itemData->LockFlg() ? Lock() : Unlock();
}

void ColorDetailComponent::Reset() {
    // From here on a lock click only switches the buttons, because ChangeLock finds no item. The
    // marks and the callback stay set.
    _itemData.reset();
    if (_name) _name->SetText("-");
    _detail->SetText("-");
    for (const auto& text : _status)
        if (text) text->SetText("-");
    ResetKind();
    if (ItemFrame) ItemFrame->gameObject()->DestroyChildren();
}

void ColorDetailComponent::Lock() {
    ShowButton(_lockOnBtn, true);
    ShowButton(_lockOffBtn, false);
}

void ColorDetailComponent::Unlock() {
    ShowButton(_lockOnBtn, false);
    ShowButton(_lockOffBtn, true);
}

void ColorDetailComponent::OnClickLock() { ChangeLock(true); }

void ColorDetailComponent::OnClickUnlock() { ChangeLock(false); }

void ColorDetailComponent::ChangeLock(bool lockFlg) {
    lockFlg ? Lock() : Unlock();
    if (!_itemData) return;
    // The local copy keeps the item alive and the same, even if the callback below puts another
    // one on the panel.
    std::shared_ptr<ItemData> item = _itemData;
    // The flag and both marks change at once, before the answer.
    auto apply = [](ColorDetailComponent* panel, const std::shared_ptr<ItemData>& item, bool flg,
                    const platform::Ref<platform::GameObject>& mark1, const platform::Ref<platform::GameObject>& mark2) {
        item->SetLockFlg(flg);
        ShowMark(mark1, flg);
        ShowMark(mark2, flg);
        // The buttons follow only while the panel still shows this item; otherwise they belong to
        // the item chosen since.
        if (panel != nullptr && panel->_itemData == item) flg ? panel->Lock() : panel->Unlock();
    };
    apply(this, item, lockFlg, _lockIcon, _lockIcon2);
    // The owner hears of the change before the server answers, and again with the old flag if it
    // was not stored.
    if (_onLockClick) _onLockClick(lockFlg, item);
    NetworkSystem* network = NetworkSystem::Instance();
    // Without a network system or a record no request is made, and the local change stands.
    if (network == nullptr || !item->JsonData()) return;
    // The request holds the item, marks and callback by value but the panel weakly, so a late
    // answer can still correct the item without touching a panel that is gone.
    std::weak_ptr<ColorDetailComponent*> self = _self;
    platform::Ref<platform::GameObject> mark1 = _lockIcon, mark2 = _lockIcon2;
    OnLockClick onLockClick = _onLockClick;
    network->UpdateItemLock(item->JsonData()->Id, item->MultiId(), lockFlg,
                            [self, item, lockFlg, mark1, mark2, onLockClick, apply](bool stored) {
                                if (stored) return;
                                // Not kept by the server: the item shows what it really is.
                                auto alive = self.lock();
                                // After a failed lock, lockFlg is true, so this puts the flag and
                                // both marks back to false.
                                apply(alive ? *alive : nullptr, item, !lockFlg, mark1, mark2);
                                if (alive && onLockClick) onLockClick(!lockFlg, item);
                            });
}

void ColorDetailComponent::OnClickGlass() { _glass.Open(_itemData); }
