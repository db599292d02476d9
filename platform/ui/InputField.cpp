/*
 * Holds an edited string and its focus. Typing, templates and callers all go through SetText,
 * which filters the value, updates the display and reports real changes.
 */
#include "platform/ui/InputField.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/codec/Utf8.h"
#include "platform/input/Input.h"

namespace platform {

// For integers a minus is kept only as the first character: "a-1-2" becomes "-12". The limit is
// applied after filtering and cuts between code points.
std::string InputField::Filter(const std::string& text) const {
    std::string out;
    if (contentType == ContentType::IntegerNumber) {
        for (char c : text)
            if ((c >= '0' && c <= '9') || (c == '-' && out.empty())) out.push_back(c);
    } else {
        out = text;
    }
    if (characterLimit > 0) out.resize(Utf8::ByteEnd(out, static_cast<size_t>(characterLimit)));
    return out;
}

void InputField::SetText(std::string text) {
    std::string filtered = Filter(text);
    // A keystroke the filter rejects ends here: the display is refreshed but no event fires.
    if (filtered == _text) {
        Show();
        return;
    }
    _text = std::move(filtered);
    Show();
    onValueChanged.Invoke(_text);
}

void InputField::Show() {
    // What is typed is drawn as typed: a "<" starts no colour tag.
    if (textComponent) {
        textComponent->supportRichText = false;
        textComponent->SetText(_text);
    }
    if (placeholder) placeholder->SetEnabled(_text.empty());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener calling this again returns at once and onEndEdit
    // fires once per focus.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::ProcessTyping(const std::string& typed) {
    if (!_focused || !IsInteractable()) return;
    // Edits a copy and stores it once, so one call raises at most one change event.
    std::string next = _text;
    for (char c : typed) {
        if (c == '\b') {
            if (next.empty()) continue;
            // Steps back over UTF-8 continuation bytes to the lead byte: in "aé" (61 C3 A9) end
            // goes from 2 to 1, leaving "a".
            size_t end = next.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
            next.resize(end);
        } else if (c == '\n' || c == '\r') {
            // The value is stored before editing ends, so onEndEdit gets the final text;
            // characters after the line break are dropped.
            SetText(next);
            DeactivateInputField();
            return;
        } else {
            next.push_back(c);
        }
    }
    SetText(next);
}

void InputField::Update() {
    if (_focused && !Input::TypedText().empty()) ProcessTyping(Input::TypedText());
}

bool InputField::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointerEvent(type);
}

void InputField::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if (type == PointerEventType::PointerClick && IsInteractable()) ActivateInputField();
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::InputField, "InputField") {
    using platform::InputField;
    type.Base<platform::Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", [](InputField& f, const platform::Json& j) {
            if (!j.is_string()) return false;
            // Filtered by the contentType and characterLimit in force at this moment.
            f.SetText(j.get<std::string>());
            return true;
        });
}
