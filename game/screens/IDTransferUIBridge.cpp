/*
 * Builds the two code-transfer dialogs by looking up controls in the layout by path and filling in
 * their text. Both Awake methods run SetupCommon first, which calls Setup, fills the shared
 * references and sets the labels; each then looks up the controls of its own dialog. A control
 * missing from the layout is skipped and its reference stays empty, so whoever binds the buttons
 * has to check them.
 */
#include "game/screens/IDTransferUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(IDExportUIBridge, "IDExportUIBridge") { type.Base<CustomUIBridge>(); }
PLATFORM_REGISTER_COMPONENT(IDImportUIBridge, "IDImportUIBridge") {
    // Awake instantiates this template but does not assign it; registering the field by name is
    // what lets it be filled from outside.
    type.Base<CustomUIBridge>().Field("_prefabTransferCode", &IDImportUIBridge::_prefabTransferCode);
}

float IDTransferUIBridge::CommentLineSpacing() {
    const auto language = MessageTextSystem::Language();
    // Both comparisons belong to the condition, because ?: binds more loosely than ||. Kr
    // therefore gives 1.0 and En gives 1.25.
    return language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch ? 1.0f : 1.25f;
}

void IDTransferUIBridge::SetupCommon(const char* root, const std::string& title, const std::string& buttonLabel,
                                   const std::string& comment) {
    Setup();
    platform::GameObject* ui = UI();
    // The root names the dialog's own node: "IDImportUI" turns "CloseButton" into
    // "SafeArea/IDImportUI/CloseButton".
    const std::string base = std::string("SafeArea/") + root + "/";
    if (platform::GameObject* back = platform::UILayout::FindObject(ui, base + "Black50BG"))
        back->AddComponent<FullScreenToleSize>();
    CodeNumber = platform::UILayout::Find<platform::Text>(ui, base + "Code/CodeNumberText");
    auto* commentText = platform::UILayout::Find<platform::Text>(ui, base + "Comment/Text");
    if (commentText != nullptr) {
        // Comment stays without a value when the text node is missing, so test it before use.
        Comment.emplace(platform::UILayout::FindRect(ui, base + "Comment/TextSet"), commentText, false);
        Comment->LineSpacing(CommentLineSpacing());
        Comment->SetText(comment);
    }
    CloseBtn = platform::UILayout::Find<platform::Button>(ui, base + "CloseButton");
    struct Label {
        const char* path;
        std::string text;
        bool bold;
    };
    const Label labels[] = {
        {"TrueButton/Text", buttonLabel, true},
        {"BG/Text", title, true},
        {"Code/CodeCommentText", MessageTextSystem::UI_Transfer_Warning(), false},
        {"Code/CodeTitleText", MessageTextSystem::UI_TransferCode_Solid(), false},
    };
    for (const Label& label : labels) {
        if (auto* text = platform::UILayout::Find<platform::Text>(ui, base + label.path)) {
            MultiText::Add(text, label.bold);
            text->SetText(label.text);
        }
    }
}

void IDExportUIBridge::Instantiate(std::function<void(IDExportUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<IDExportUIBridge>(PrefabPath, std::move(onComplete));
}

void IDExportUIBridge::Awake() {
    SetupCommon("IDExportUI", MessageTextSystem::UI_Config_TransferCode(), MessageTextSystem::UI_Issue(),
                MessageTextSystem::UI_Transfer_Text());
    // This lookup comes after SetupCommon, since Setup has to run before UI() is used.
    OutputBtn = platform::UILayout::Find<platform::Button>(UI(), "SafeArea/IDExportUI/TrueButton");
}

void IDImportUIBridge::Instantiate(std::function<void(IDImportUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<IDImportUIBridge>(PrefabPath, std::move(onComplete));
}

void IDImportUIBridge::Awake() {
    SetupCommon("IDImportUI", MessageTextSystem::UI_TransferCode_Input(), MessageTextSystem::UI_Transfer(),
                MessageTextSystem::UI_Transfer_Text3());
    CodeNumberBG = platform::UILayout::Find<platform::Image>(UI(), "SafeArea/IDImportUI/Code/NumberBG");
    TransferBtn = platform::UILayout::Find<platform::Button>(UI(), "SafeArea/IDImportUI/TrueButton");
    // CodeNumber is filled by SetupCommon, so that call has to come first. Its text is emptied
    // because it becomes the parent of the input field, and leftover text would show along with
    // what the player types.
    if (CodeNumber) {
        CodeNumber->SetText("");
        if (platform::GameObject* field = platform::Instantiate(_prefabTransferCode, CodeNumber->gameObject())) {
            CodeField = field->GetComponent<platform::InputField>();
            // CodeField stays empty when the number text, the created object or its InputField is
            // missing. The content type limits typing to a whole number.
            if (CodeField) CodeField->contentType = platform::InputField::ContentType::IntegerNumber;
        }
    }
}
