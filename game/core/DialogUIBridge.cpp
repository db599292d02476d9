/*
 * Turns one resident template into either form of the dialog and routes the player's answer back
 * to the caller. Both Instantiate overloads go through Create, which loads and copies the template
 * and then runs the matching Initialize on the copy. Awake looks up the widgets and binds the
 * buttons, while Initialize fills in the texts and stores the callbacks, so the binding does not
 * depend on which form is shown. Whichever answer comes, it ends in Close.
 */
#include "game/core/DialogUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/input/InputController.h"
#include "platform/asset/Template.h"
#include "platform/object/Log.h"
#include "platform/object/Object.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(DialogUIBridge, "DialogUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

// Does nothing when no InputController exists, so a dialog can also open where there is no dungeon
// input to hold.
void SetInputLock(bool locked) {
    if (InputController::Exists()) InputController::Instance()->SetInputLock(locked);
}

using OnBridge = std::function<void(DialogUIBridge*)>;

// Once the load delivers, exactly one of the two callbacks runs: onBridge with a usable copy, or
// onMissing. With no loader, onMissing runs before this returns.
void Create(OnBridge onBridge, DialogUIBridge::OnClick onMissing) {
    // Holds its own copy of onMissing, because the load callback below takes a copy of this lambda
    // along and must not refer back to this call's parameters.
    const auto missing = [onMissing] {
        platform::Log::Error("no dialog could be made from " + std::string(DialogUIBridge::PrefabPath));
        if (onMissing) onMissing();
    };
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) {
        missing();
        return;
    }
    loader->Load<platform::Template>(
        DialogUIBridge::PrefabPath, [onBridge = std::move(onBridge), missing](std::shared_ptr<platform::Template> t) {
            // Played before the copy is made, so the sound is heard even if the template turns out
            // to have no bridge.
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().DialogSe);
            platform::GameObject* copy = platform::Instantiate(t);
            // A failed copy also ends up as a null bridge, so both failures share the path below.
            auto* bridge = copy ? copy->GetComponent<DialogUIBridge>() : nullptr;
            if (bridge != nullptr) {
                onBridge(bridge);
                return;
            }
            // Nothing a player could answer: the copy goes and the caller is told.
            if (copy != nullptr) platform::Object::Destroy(copy);
            missing();
        });
}

}  // namespace

void DialogUIBridge::Instantiate(const std::string& name, const std::string& message, OnClick onClick,
                                 OnClick onMissing) {
    // The texts are captured by value: name and message are references to the caller's strings,
    // and the load callback must not depend on those still existing.
    Create([name, message, onClick = std::move(onClick)](
               DialogUIBridge* bridge) { bridge->Initialize(name, message, onClick); },
           std::move(onMissing));
}

void DialogUIBridge::Instantiate(const std::string& name, const std::string& message, bool defaultNo,
                                 OnClick onYes, OnClick onNo, OnClick onMissing) {
    Create([=](DialogUIBridge* bridge) { bridge->Initialize(name, message, defaultNo, onYes, onNo); },
           std::move(onMissing));
}

// Every widget is looked up by its path in the template, so renaming an object there breaks the
// link. The widgets this class keeps are checked before each use, so a missing one is skipped.
void DialogUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    _title = platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/TitleText");
    if (_title) MultiText::Add(_title.get(), true);
    // Built only now because it needs the objects found in the template; until then the optional
    // is empty and SetDetail does nothing.
    _detail.emplace(platform::UILayout::FindRect(ui, "SafeArea/DialogUI/Comment/TextSet"),
                    platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/Comment/Text"), false);
    _noBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/DialogUI/FalseButton");
    BoldText::Add(platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/FalseButton/Text"));
    _yesBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/DialogUI/TrueButton");
    BoldText::Add(platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/TrueButton/Text"));
    _okBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/DialogUI/OKButton");
    BoldText::Add(platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/OKButton/Text"));
    platform::GameObject* back = platform::UILayout::FindObject(ui, "SafeArea/DialogUI/Black50BG");
    // Hangul and Hanzi lines need no extra spacing.
    LanguageJsonData::Language language = MessageTextSystem::Language();
    bool tight = language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch;
    // Korean and Chinese get a spacing of 1.0, every other language 1.25.
    _detail->LineSpacing(tight ? 1.0f : 1.25f);
    // A copy starts in its Yes/No form with OK hidden; SetOK is what swaps the buttons for the
    // other form.
    if (_okBtn) _okBtn->gameObject()->SetActive(false);
    if (back != nullptr) {
        back->AddComponent<FullScreenScale>();
        // The trigger has no entry yet, so a tap on the background answers nothing unless
        // Initialize adds one. An OK dialog never does.
        _backTrigger = back->AddComponent<platform::EventTrigger>();
    }
    // Bound once per copy, before any callback is known. The answers read the stored callbacks at
    // the click, so Initialize may set them later.
    BindButtons();
}

// The buttons call the answers through a handle: a click that arrives after
// the dialog was destroyed does nothing.
void DialogUIBridge::BindButtons() {
    platform::Ref<DialogUIBridge> self(this);
    if (_okBtn) _okBtn->onClick.AddListener([self] {
        if (self) self->OnClickOk();
    });
    if (_yesBtn) _yesBtn->onClick.AddListener([self] {
        if (self) self->OnClickYes();
    });
    if (_noBtn) _noBtn->onClick.AddListener([self] {
        if (self) self->OnClickNo();
    });
}

void DialogUIBridge::Initialize(const std::string& name, const std::string& message, OnClick onClick) {
    SetTitle(name);
    SetDetail(message);
    SetOK();
    _onClick = std::move(onClick);
    SetInputLock(true);
}

void DialogUIBridge::Initialize(const std::string& name, const std::string& message, bool defaultNo,
                                OnClick onYes, OnClick onNo) {
    SetTitle(name);
    SetDetail(message);
    _onYes = std::move(onYes);
    _onNo = std::move(onNo);
    if (defaultNo && _backTrigger) {
        // Emptied first, so that initializing the same dialog again does not make one tap answer
        // No twice.
        _backTrigger->ClearEntries();
        platform::Ref<DialogUIBridge> self(this);
        _backTrigger->AddEntry(platform::PointerEventType::PointerClick, [self](const platform::PointerEventData&) {
            if (self) self->OnClickNo();
        });
    }
    SetInputLock(true);
}

void DialogUIBridge::SetOK() {
    if (_yesBtn) _yesBtn->gameObject()->SetActive(false);
    if (_noBtn) _noBtn->gameObject()->SetActive(false);
    if (_okBtn) _okBtn->gameObject()->SetActive(true);
}

void DialogUIBridge::SetTitle(const std::string& title) {
    if (_title) _title->SetText(title);
}

void DialogUIBridge::SetDetail(const std::string& msg) {
    if (_detail) _detail->SetText(msg);
}

// The lock is released before the callback, because the callback may open the next dialog, which
// takes the lock again; releasing it afterwards would leave that dialog without it. The object
// goes last, since callback refers to a member of this very object. An empty callback just closes
// the dialog.
void DialogUIBridge::Close(const OnClick& callback) {
    SetInputLock(false);
    if (callback) callback();
    platform::Object::Destroy(gameObject());
}

void DialogUIBridge::OnClickOk() { Close(_onClick); }
void DialogUIBridge::OnClickYes() { Close(_onYes); }
void DialogUIBridge::OnClickNo() { Close(_onNo); }
