/*
 * Wraps one log line's object tree: the factory builds it from a template, finds its text and
 * resets its height, and the owner then writes and places it. The wrapper is an ordinary shared
 * object beside the tree, not a component in it, so the tree has to be removed through Destroy.
 */
#include "game/dungeon/engine/hud/BattleMessageOneUIBridge.h"

#include "game/core/MultiText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

using platform::UILayout;

std::shared_ptr<BattleMessageOneUIBridge> BattleMessageOneUIBridge::Instantiate(
    platform::GameObject* parent, const std::shared_ptr<platform::Template>& prefab) {
    platform::GameObject* tree = UILayout::Build(prefab, parent);
    if (tree == nullptr) return nullptr;
    auto line = std::make_shared<BattleMessageOneUIBridge>();
    line->_ui = tree;
    // Runs after _ui is set, because the part lookups start from that tree.
    line->Initialize();
    return line;
}

void BattleMessageOneUIBridge::Initialize() {
    // The line's parts are found from its "SafeArea", as in every layout.
    platform::RectTransform* safe = UILayout::FindRect(_ui.get(), "SafeArea");
    platform::GameObject* root = safe != nullptr ? safe->gameObject() : nullptr;
    // Only y is cleared, on the safe area and on the line inside it: a rectangle at (12, -40, 0)
    // moves to (12, 0, 0). Either one may be absent from the layout.
    for (platform::RectTransform* rect : {safe, UILayout::FindRect(root, "MessageOne")}) {
        if (rect == nullptr) continue;
        const platform::Vector3 p = rect->LocalPosition();
        rect->SetLocalPosition({p.x, 0.0f, p.z});
    }
    _text = UILayout::Find<platform::Text>(root, "MessageOne/1Text");
    if (_text) MultiText::Add(_text.get(), false);
    if (auto* plate = UILayout::Find<platform::Image>(root, "MessageOne/TextSet1")) plate->gameObject()->SetActive(false);
}

void BattleMessageOneUIBridge::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void BattleMessageOneUIBridge::SetPosition(const platform::Vector3& position) {
    platform::GameObject* ui = _ui.get();
    if (ui == nullptr) return;
    // A layout rectangle keeps its own position; a plain transform is set directly.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(ui->transform()))
        rect->SetLocalPosition(position);
    else
        ui->transform()->SetLocalPosition(position);
}

// Removes the scene tree only; the wrapper lives on until its last shared pointer goes.
void BattleMessageOneUIBridge::Destroy() { platform::Object::Destroy(_ui); }
