/*
 * Wraps one copy of the log-line template: Instantiate makes the copy and finds its text, and the
 * other methods act on it.
 */
#include "game/dungeon/engine/BattleMessageOneUIBridge.h"

#include "platform/ui/RectTransform.h"

std::shared_ptr<BattleMessageOneUIBridge> BattleMessageOneUIBridge::Instantiate(
    platform::GameObject* parent, const std::shared_ptr<platform::Template>& prefab) {
    platform::GameObject* copy = platform::Instantiate(prefab, parent);
    if (copy == nullptr) return nullptr;
    auto line = std::make_shared<BattleMessageOneUIBridge>();
    line->_object = copy;
    // A template without a text still yields a line; SetText then does nothing.
    line->_text = copy->GetComponentInChildren<platform::Text>(true);
    return line;
}

void BattleMessageOneUIBridge::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void BattleMessageOneUIBridge::SetPosition(const platform::Vector3& position) {
    platform::GameObject* object = _object.get();
    if (object == nullptr) return;
    // A UI copy is moved through its RectTransform, another through its plain transform.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(object->transform()))
        rect->SetLocalPosition(position);
    else
        object->transform()->SetLocalPosition(position);
}

// Destroys the copy in the scene; this wrapper lives on while a shared_ptr holds it.
void BattleMessageOneUIBridge::Destroy() { platform::Object::Destroy(_object); }
