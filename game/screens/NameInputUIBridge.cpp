#include "game/screens/NameInputUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "platform/codec/Utf8.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(NameInputUIBridge, "NameInputUIBridge") { type.Base<CustomUIBridge>(); }

void NameInputUIBridge::Instantiate(OnComplete onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<NameInputUIBridge>(PrefabPath, std::move(onComplete));
}

void NameInputUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    struct Label {
        const char* path;
        std::string text;
    };
    const Label labels[] = {
        {"SafeArea/NameInputUI/TitleText", MessageTextSystem::UI_NameInputTitle()},
        {"SafeArea/NameInputUI/MsgText", MessageTextSystem::UI_NameInputMsg()},
        {"SafeArea/NameInputUI/WarningText", MessageTextSystem::UI_NameInputWarning()},
    };
    for (const Label& label : labels) {
        if (auto* text = platform::UILayout::Find<platform::Text>(ui, label.path)) {
            MultiText::Add(text, true);
            text->SetText(label.text);
        }
    }
    _input = platform::UILayout::Find<platform::InputField>(ui, "SafeArea/NameInputUI/InputField");
    if (_input) _input->SetText("Dizi");
    _decide = platform::UILayout::Find<platform::Button>(ui, "SafeArea/NameInputUI/DecideButton");
    platform::Ref<NameInputUIBridge> self(this);
    if (_decide) _decide->onClick.AddListener([self] {
        if (self && self->_onDecide) self->_onDecide(self->_input ? self->_input->text() : std::string());
    });
}

// Cut by characters: six Japanese characters are eighteen bytes.
void NameInputUIBridge::Update() {
    if (!_input) return;
    const std::string& text = _input->text();
    if (platform::Utf8::Count(text) > MaxNameLength) _input->SetText(platform::Utf8::Cut(text, MaxNameLength));
}

void NameInputUIBridge::SetupEvents(OnDecide onDecide) { _onDecide = std::move(onDecide); }
