/*
 * Registers the components of the development scenes and runs the two mock-ups, the name entry
 * dialog and the battle UI. A scene controller's Start asks the matching bridge to load its prefab
 * and stores the result when the callback comes. The name entry controller then hooks itself to
 * the dialog's buttons, and records the decided name and the number of cancels. Update trims the
 * entry while the dialog lives.
 */
#include "game/devtools/ui/UITestScenes.h"

#include "game/core/CustomResourceSystem.h"
#include "game/online/shop/ExchangeStoneUI.h"
#include "platform/codec/Utf8.h"

PLATFORM_REGISTER_COMPONENT(NameEntryDialogTestBridge, "NameEntryDialogTestBridge") {
    type.Field("_inputField", &NameEntryDialogTestBridge::_inputField)
        .Field("_decideBtn", &NameEntryDialogTestBridge::_decideBtn)
        .Field("_cancelBtn", &NameEntryDialogTestBridge::_cancelBtn);
}
PLATFORM_REGISTER_COMPONENT(BattleUITestBridge, "BattleUITestBridge") {}
PLATFORM_REGISTER_COMPONENT(ExchangeStoneTestMain, "ExchangeStoneTestMain") {
    type.Field("_exchangeStoneUI", &ExchangeStoneTestMain::_exchangeStoneUI);
}
PLATFORM_REGISTER_COMPONENT(NameEntryDialogTestMain, "NameEntryDialogTestMain") {}
PLATFORM_REGISTER_COMPONENT(BattleUITestMain, "BattleUITestMain") {}
PLATFORM_REGISTER_COMPONENT(HomeMainTest, "HomeMainTest") {}
PLATFORM_REGISTER_COMPONENT(MainUITestMain, "MainUITestMain") {}
PLATFORM_REGISTER_COMPONENT(MapChipTestMain, "MapChipTestMain") {}
PLATFORM_REGISTER_COMPONENT(SerializeMain, "SerializeMain") {}

void NameEntryDialogTestBridge::Instantiate(std::function<void(NameEntryDialogTestBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<NameEntryDialogTestBridge>(PrefabPath, std::move(onComplete));
}

// Either callback may be empty and either button unset; that pair is then skipped. The text is
// read when the button is pressed, so onDecide gets the entry as it stands at that moment.
void NameEntryDialogTestBridge::SetupEvents(OnDecide onDecide, std::function<void()> onCancel) {
    platform::Ref<NameEntryDialogTestBridge> self(this);
    if (_decideBtn && onDecide)
        _decideBtn->onClick.AddListener([self, onDecide] {
            if (self && self->_inputField) onDecide(self->_inputField->text());
        });
    // Added without the self check used above, so onCancel has to guard whatever it captures.
    if (_cancelBtn && onCancel) _cancelBtn->onClick.AddListener(onCancel);
}

void NameEntryDialogTestBridge::Update() {
    if (!_inputField) return;
    const std::string& text = _inputField->text();
    // Counts characters, not bytes: seven characters are cut to the first six. An entry within the
    // limit is not written back.
    if (platform::Utf8::Count(text) > MaxLength) _inputField->SetText(platform::Utf8::Cut(text, MaxLength));
}

void BattleUITestBridge::Instantiate(std::function<void(BattleUITestBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<BattleUITestBridge>(PrefabPath, std::move(onComplete));
}

void NameEntryDialogTestMain::Start() {
    platform::Ref<NameEntryDialogTestMain> self(this);
    NameEntryDialogTestBridge::Instantiate([self](NameEntryDialogTestBridge* dialog) {
        // The controller may be gone by the time the load completes, and a null dialog leaves
        // _dialog empty.
        if (!self || dialog == nullptr) return;
        self->_dialog = dialog;
        dialog->SetupEvents([self](const std::string& name) { if (self) self->_decided = name; },
                            [self] { if (self) ++self->_cancels; });
    });
}

void BattleUITestMain::Start() {
    platform::Ref<BattleUITestMain> self(this);
    BattleUITestBridge::Instantiate([self](BattleUITestBridge* screen) {
        if (self) self->_screen = screen;
    });
}
