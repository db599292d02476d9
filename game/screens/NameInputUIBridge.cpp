/*
 * Sets up the name-input screen, keeps the typed name within its limit and hands it to the caller.
 * Awake labels the screen, creates the input field from a template and attaches the button
 * listener; Update then trims the field frame by frame. The caller gets the screen through
 * Instantiate and passes its action to SetupEvents, which the listener looks up at each click.
 */
#include "game/screens/NameInputUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/codec/Utf8.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(NameInputUIBridge, "NameInputUIBridge") {
    type.Base<CustomUIBridge>().Field("_nameFieldTemplate", &NameInputUIBridge::_nameFieldTemplate);
}

void NameInputUIBridge::Instantiate(OnComplete onComplete) {
    // Without a resource system the callback runs at once, before this function returns, and
    // receives null. Callers have to handle both.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<NameInputUIBridge>(PrefabPath, std::move(onComplete));
}

void NameInputUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    if (platform::GameObject* back = platform::UILayout::FindObject(ui, "SafeArea/NameInputUI/Black50BG"))
        back->AddComponent<FullScreenScale>();
    struct Label {
        const char* path;
        std::string text;
        bool bold;
    };
    const Label labels[] = {
        {"SafeArea/NameInputUI/BG/Text", MessageTextSystem::UI_NameInputTitle(), true},
        {"SafeArea/NameInputUI/Comment/1Text", MessageTextSystem::UI_NameInputMsg(), false},
        {"SafeArea/NameInputUI/Comment/2Text", MessageTextSystem::UI_NameInputWarning(), false},
    };
    for (const Label& label : labels) {
        if (auto* text = platform::UILayout::Find<platform::Text>(ui, label.path)) {
            MultiText::Add(text, label.bold);
            text->SetText(label.text);
        }
    }
    _decide = platform::UILayout::Find<platform::Button>(ui, "SafeArea/NameInputUI/TrueButton");
    if (auto* holder = platform::UILayout::Find<platform::Text>(ui, "SafeArea/NameInputUI/Name/CodeNumberText")) {
        // The layout's text becomes the parent of the input field, so its own text is cleared to
        // keep it from showing along with the typed name.
        holder->SetText("");
        if (platform::GameObject* field = platform::Instantiate(_nameFieldTemplate, holder->gameObject())) {
            _input = field->GetComponent<platform::InputField>();
            if (auto* rect = dynamic_cast<platform::RectTransform*>(field->transform())) {
                // Only the width is fixed; the height comes from the template. The field also
                // moves 10 units to the left of its template position.
                rect->SetSizeDelta({350.0f, rect->SizeDelta().y});
                platform::Vector3 p = rect->LocalPosition();
                rect->SetLocalPosition({p.x - 10.0f, p.y, p.z});
            }
            if (_input && _input->textComponent) _input->textComponent->alignment = platform::TextAnchor::MiddleCenter;
        }
    }
    // The default has four characters and so passes the limit in Update unchanged.
    if (_input) _input->SetText("Dizi");
    platform::Ref<NameInputUIBridge> self(this);
    if (_decide) _decide->onClick.AddListener([self] {
        // The action is read at click time, so SetupEvents may be called after Awake; clicks
        // before that do nothing. With no input field the action gets an empty string.
        if (self && self->_onDecide) self->_onDecide(self->_input ? self->_input->text() : std::string());
    });
}

// Cut by characters, never inside one: six Japanese characters are eighteen bytes.
void NameInputUIBridge::Update() {
    if (!_input) return;
    const std::string& text = _input->text();
    // The field is written only when it is over the limit, so a name that fits is left alone.
    // Typing "abcdefg" leaves "abcdef".
    if (platform::Utf8::Count(text) > MaxNameLength) _input->SetText(platform::Utf8::Cut(text, MaxNameLength));
}

void NameInputUIBridge::SetupEvents(OnDecide onDecide) { _onDecide = std::move(onDecide); }
