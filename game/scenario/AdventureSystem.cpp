/*
 * Runs a scenario on top of the dungeon. The constructor requests the overlay and its callback
 * fills a shared slot; StartFloorScript waits on that slot, loads the text and hands it to
 * SetScript, which moves the window and the overlay into the adventure part. Execute then has to
 * be called every frame: it steps the script engine, then the window, and at the script's end puts
 * the game part back. Overlay and window are references that may be empty, so they are tested
 * before use.
 */
#include "game/scenario/AdventureSystem.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/data/TextFormat.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/MessageWindow.h"
#include "platform/asset/TextAsset.h"

AdventureSystem::AdventureSystem(MapCamera* camera, MessageWindow* message)
    : _camera(camera), _screen(std::make_shared<ScreenSlot>()), _message(message) {
    // Only a weak pointer is captured, so an overlay that arrives after the slot has died is
    // destroyed in the callback instead of staying behind without an owner.
    std::weak_ptr<ScreenSlot> slot = _screen;
    AdventureScreen::Instantiate(camera != nullptr ? camera->MainCamera() : nullptr, [slot](AdventureScreen* screen) {
        auto alive = slot.lock();
        if (!alive) {
            if (screen != nullptr) platform::Object::Destroy(screen->gameObject());
            return;
        }
        alive->Screen = screen;
        // Set for a null overlay too, otherwise StartFloorScript would wait forever after a failed
        // load.
        alive->Answered = true;
    });
}

AdventureSystem::~AdventureSystem() {
    if (AdventureScreen* screen = Screen()) platform::Object::Destroy(screen->gameObject());
}

AdventureScreen* AdventureSystem::Screen() const { return _screen->Screen.get(); }

bool AdventureSystem::IsSetup() const { return Screen() != nullptr && _message; }

void AdventureSystem::SetPartType(AdvPartType type) {
    if (MessageWindow* message = _message.get()) message->SetAdvPartType(type);
    platform::GameObject* uiCanvas = _camera != nullptr ? _camera->GetUICanvas() : nullptr;
    // The overlay is only started here; Execute takes it down through FinishAdventure before it
    // asks for the game part.
    if (type == AdvPartType::Game) {
        _advPartType = type;
        if (uiCanvas != nullptr) uiCanvas->SetActive(true);
        DialogManager::SetGameLock(false);
    } else if (type == AdvPartType::Adventure) {
        _advPartType = type;
        if (AdventureScreen* screen = Screen()) screen->StartAdventure();
        if (uiCanvas != nullptr) uiCanvas->SetActive(false);
        DialogManager::SetGameLock(true);
    }
}

void AdventureSystem::SetScript(std::string_view script) {
    // Drops the current and queued lines first, so no battle message opens the dialogue.
    if (MessageWindow* message = _message.get()) message->Finish();
    SetPartType(AdvPartType::Adventure);
    _scriptEngine.ParseScript(script);
}

void AdventureSystem::ReleaseInputLock() {
    if (InputController* input = InputController::Instance()) input->SetInputLock(false);
}

platform::Routine AdventureSystem::StartFloorScript(std::string scriptName, GraphicSetting* setting) {
    const std::shared_ptr<ScreenSlot> slot = _screen;
    while (!slot->Answered) co_yield nullptr;
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (!IsSetup() || loader == nullptr) {
        ReleaseInputLock();
        co_return;
    }
    // Both cells live on the heap because the callback may run after this routine is gone. The
    // separate flag tells a missing script, which arrives as null, from one still loading.
    auto text = std::make_shared<std::shared_ptr<platform::TextAsset>>();
    auto arrived = std::make_shared<bool>(false);
    loader->Load<platform::TextAsset>(ScriptPath + scriptName,
                                      [text, arrived](std::shared_ptr<platform::TextAsset> asset) {
                                          *text = std::move(asset);
                                          *arrived = true;
                                      });
    while (!*arrived) co_yield nullptr;
    // An empty text is no script either.
    if (!*text || (*text)->Text().empty()) {
        ReleaseInputLock();
        co_return;
    }
    platform::Ref<GraphicSetting> look(setting);
    // Pairs with the Restore in Execute, so the backup must precede the script's start.
    if (GraphicSetting* s = look.get()) s->Backup();
    SetScript((*text)->Text());
}

void AdventureSystem::Execute(AdventureParam& param) {
    if (!IsSetup()) return;
    MessageWindow& message = *_message;
    AdventureScreen& screen = *Screen();
    if (message.IsBacklog()) {
        // Keeps the click that closes the backlog from advancing the dialogue. While it is open
        // the count is set to 3 and drops to 2 in the same call, so the two calls after closing
        // still swallow the mouse.
        _backlogDelay = 3;
        param.MouseDown = false;
    }
    if (_backlogDelay > 0) {
        --_backlogDelay;
        param.MouseDown = false;
    }
    if (_advPartType == AdvPartType::Adventure) {
        screen.SetColor(param.Color);
        screen.SetEquipColor(param.Weapon, param.Armor);
        _scriptEngine.Execute(screen, message, param);
    }
    // Runs after the engine, so a line queued by a command is picked up in the same frame.
    message.Execute(param);
    if (_advPartType == AdvPartType::Adventure && _scriptEngine.IsEnd()) {
        if (param.GraphicSetting != nullptr) param.GraphicSetting->Restore();
        screen.FinishAdventure();
        message.Finish();
        message.SetLabel(false, "");
        SetPartType(AdvPartType::Game);
        ReleaseInputLock();
    }
}

void AdventureSystem::AddGameMessage(bool view, const TurnSystem* turnSystem, const std::string& text,
                                     const std::vector<std::string>& args) {
    // With view false the window still records the line in its backlog, so the text is formatted
    // either way.
    if (MessageWindow* message = _message.get()) message->Add(view, turnSystem, TextFormat::Format(text, args));
}

void AdventureSystem::SkipGameMessage() {
    // Clear leaves the line being typed in place, while the Finish used by SetDisable drops that
    // as well.
    if (MessageWindow* message = _message.get()) message->Clear();
}

void AdventureSystem::SetDisable() {
    if (MessageWindow* message = _message.get()) message->Finish();
}
