/*
 * Drives the floor title card by copying the alphas of the current fade sequence onto the cover,
 * the texts and their outlines once per update. The three SetFade methods restart a sequence and
 * make it current, and Update advances whichever one that is. Waking has to come first, since it
 * finds the controls that the setters write to.
 */
#include "game/dungeon/engine/hud/BattleStartEndUIBridge.h"

#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleStartEndUIBridge, "BattleStartEndUIBridge") { type.Base<CustomUIBridge>(); }

void BattleStartEndUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    _dungeonName = platform::UILayout::Find<platform::Text>(ui, "NameText");
    _dungeonFloor = platform::UILayout::Find<platform::Text>(ui, "FloorText");
    MultiText::Add(_dungeonName.get(), false);
    MultiText::Add(_dungeonFloor.get(), false);
    // An outline is optional: a text without one leaves its reference empty, and SetTextAlpha
    // skips it.
    if (_dungeonName) _dungeonNameOutline = _dungeonName->GetComponent<platform::Outline>();
    if (_dungeonFloor) _dungeonFloorOutline = _dungeonFloor->GetComponent<platform::Outline>();
    _background = platform::UILayout::Find<platform::Image>(ui, "Background");
    if (_background) _background->gameObject()->AddComponent<FullScreenScale>();
    // The start sequence is current from the moment the card wakes, with no completion action
    // until SetFadeStart gives it one.
    _updateFade = &_fadeStart;
}

void BattleStartEndUIBridge::SetFloorSetting(const std::string& name, int no) {
    if (_dungeonName) _dungeonName->SetText(name);
    if (_dungeonFloor) _dungeonFloor->SetText(std::to_string(no) + "Ｆ");
}

void BattleStartEndUIBridge::SetTextAlpha(float a) {
    for (platform::Text* t : {_dungeonName.get(), _dungeonFloor.get()})
        if (t != nullptr) t->color.a = a;
    // The outline has a colour of its own, so its alpha is written along with the text's to keep
    // the two together.
    for (platform::Outline* o : {_dungeonNameOutline.get(), _dungeonFloorOutline.get()})
        if (o != nullptr) o->effectColor.a = a;
}

void BattleStartEndUIBridge::SetBackgroundAlpha(float a) {
    if (_background) _background->color.a = a;
}

void BattleStartEndUIBridge::SetFadeStart(CustomFade::Action onComplete) {
    _fadeStart.Reset();
    _fadeStart.SetComplete(std::move(onComplete));
    _updateFade = &_fadeStart;
}

void BattleStartEndUIBridge::SetFadeIn(CustomFade::Action onComplete) {
    _fadeIn.Reset();
    _fadeIn.SetComplete(std::move(onComplete));
    _updateFade = &_fadeIn;
}

// Takes two actions: the completion and one that the fade-out sequence receives through SetFadeIn.
// Both are handed over after the rewind.
void BattleStartEndUIBridge::SetFadeOut(CustomFade::Action onComplete, CustomFade::Action onFadeIn) {
    _fadeOut.Reset();
    _fadeOut.SetComplete(std::move(onComplete));
    _fadeOut.SetFadeIn(std::move(onFadeIn));
    _updateFade = &_fadeOut;
}

void BattleStartEndUIBridge::Update() {
    // An inactive card is frozen rather than hidden: the sequence does not advance and the last
    // alphas stay on screen.
    if (_updateFade == nullptr || !_active) return;
    // The sequence may hand over to another in its own actions: read the alphas after it.
    CustomFade* fade = _updateFade;
    fade->Update();
    // If the start sequence's completion calls SetFadeOut, _updateFade already points to _fadeOut
    // here, so the new sequence's alphas are shown in this same frame.
    SetBackgroundAlpha(_updateFade->GetBackAlpha());
    SetTextAlpha(_updateFade->GetTextAlpha());
}
