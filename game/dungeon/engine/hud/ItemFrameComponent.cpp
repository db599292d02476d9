/*
 * Turns the children of a frame object into an item cell whose marks can be switched from code.
 * Create finds the frame and attaches the component, Build looks up the children once, and the
 * setters work on those stored references. A child that the layout lacks leaves its reference
 * empty: setters then do nothing and getters return a default.
 */
#include "game/dungeon/engine/hud/ItemFrameComponent.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemFrameComponent, "ItemFrameComponent") {}

namespace {

using platform::UILayout;

// Lets presses pass through a graphic to what lies beneath; a path that names nothing is skipped.
void IgnoreTouches(platform::GameObject* frame, const char* path) {
    if (auto* graphic = UILayout::Find<platform::Graphic>(frame, path)) graphic->raycastTarget = false;
}

}  // namespace

// Trailing slashes are cut first, so "ItemPop/ItemFrame1/" is looked up as "ItemPop/ItemFrame1".
ItemFrameComponent* ItemFrameComponent::Create(platform::GameObject* root, std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    platform::GameObject* frame = UILayout::FindObject(root, path);
    if (frame == nullptr) return nullptr;
    // A second call for the same frame returns the cell it already has. Build therefore runs once
    // per cell, and the texts are not handed to MultiText again.
    ItemFrameComponent* cell = frame->GetComponent<ItemFrameComponent>();
    if (cell == nullptr) {
        cell = frame->AddComponent<ItemFrameComponent>();
        cell->Build();
    }
    return cell;
}

void ItemFrameComponent::Build() {
    platform::GameObject* frame = gameObject();
    _wdgt = UILayout::Find<platform::Image>(frame, "Wdgt");
    _select = UILayout::FindRect(frame, "Select");
    _selectText = UILayout::Find<platform::Text>(frame, "Select/Text");
    _strong = UILayout::FindRect(frame, "Value");
    _strongText = UILayout::Find<platform::Text>(frame, "Value/Text");
    _equipIcon = UILayout::FindRect(frame, "Equip");
    _background = UILayout::Find<platform::Image>(frame, "Background");
    // Only the item panel on the holder is seen.
    if (_wdgt) _wdgt->color = platform::Color{0, 0, 0, 0};
    // The marks lie over the panel and must not take its presses.
    for (const char* path : {"Select/Background", "Value/Background", "Equip/Background", "Equip/E"})
        IgnoreTouches(frame, path);
    if (_selectText) {
        _selectText->raycastTarget = false;
        MultiText::Add(_selectText.get(), true);
        _selectText->SetText(MessageTextSystem::UI_Select());
    }
    if (_strongText) {
        _strongText->raycastTarget = false;
        MultiText::Add(_strongText.get(), true);
    }
}

// The place where an item panel is put; null when the frame has no holder, so callers must check.
platform::RectTransform* ItemFrameComponent::GetLocate() const { return _wdgt ? _wdgt->rectTransform() : nullptr; }

void ItemFrameComponent::SetSelect(bool flg) {
    if (_select) _select->gameObject()->SetActive(flg);
}

// Level 3 reads "＋3" with the mark on. Level 0 still rewrites the text, to "＋0", but hides the
// mark, so StrongText can return a text that is not on show.
void ItemFrameComponent::SetStrong(int strong) {
    if (_strongText) _strongText->SetText("＋" + std::to_string(strong));
    if (_strong) _strong->gameObject()->SetActive(strong != 0);
}

void ItemFrameComponent::SetEquip(bool flg) {
    if (_equipIcon) _equipIcon->gameObject()->SetActive(flg);
}

// Tints the cell's background and leaves the item's own picture alone.
void ItemFrameComponent::SetBring(bool flg) {
    if (_background) _background->color = flg ? platform::Color{1, 1, 1, 1} : platform::Color{0.2f, 0.2f, 0.2f, 1};
}

// These three read the active flag of the mark itself, so there is no separate copy of the state
// to keep in step.
bool ItemFrameComponent::IsSelect() const { return _select && _select->gameObject()->ActiveSelf(); }
bool ItemFrameComponent::IsEquip() const { return _equipIcon && _equipIcon->gameObject()->ActiveSelf(); }
bool ItemFrameComponent::IsStrongShown() const { return _strong && _strong->gameObject()->ActiveSelf(); }
std::string ItemFrameComponent::StrongText() const { return _strongText ? _strongText->text() : std::string(); }
platform::Color ItemFrameComponent::BackgroundColor() const {
    return _background ? _background->color : platform::Color{};
}
