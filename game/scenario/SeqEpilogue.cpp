/*
 * Plays the closing text as one timed routine. Init waits for the services, loads the background
 * and line template, and hands over to MainUpdate once the fade-in is granted. MainUpdate adds
 * lines through CreateText, which keeps each one in a list so that SetDownAll can fade them out
 * together. The background's opacity lives in _backAlpha and reaches the image through
 * SetCoverAlpha. After the last press the save is written before home is requested.
 */
#include "game/scenario/SeqEpilogue.h"

#include <algorithm>

#include "game/core/ParticleUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/PrologueTextBridge.h"
#include "game/scenario/StoryStartUp.h"
#include "game/screens/MainBGBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"

void SeqEpilogue::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

void SeqEpilogue::SetCoverAlpha() {
    if (MainBGBridge* bg = _bgBridge.get(); bg && bg->BackgroundImage)
        bg->BackgroundImage->color = platform::Color{1, 1, 1, _backAlpha};
}

void SeqEpilogue::SetDownAll() {
    for (const auto& line : _listTexts)
        if (line) line->SetDown();
}

platform::Text* SeqEpilogue::CreateText(const std::string& str) {
    MainBGBridge* bg = _bgBridge.get();
    platform::GameObject* parent = bg && bg->SafeArea ? bg->SafeArea->gameObject() : nullptr;
    // Each line sits 110 below the one before: the first at 440, the fifth at 0, the ninth at
    // -440.
    PrologueTextBridge* line =
        PrologueTextBridge::Create(_prefabText, parent, str, _offsetY - _textSize * static_cast<float>(_textIndex));
    // Counted even when no line was made, so the lines after it keep their heights.
    ++_textIndex;
    if (line == nullptr) return nullptr;
    _listTexts.emplace_back(line);
    return line->GetComponent<platform::Text>();
}

namespace {

void Centre(platform::Text* text, int fontSize) {
    if (text == nullptr) return;
    text->fontSize = fontSize;
    if (auto* rect = dynamic_cast<platform::RectTransform*>(text->transform())) rect->SetLocalPosition({0, 0, 0});
}

}  // namespace

platform::Routine SeqEpilogue::Init() {
    co_yield StoryStartUp::WaitForServices();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEpilouge();
    // The background routine delivers its result through this shared slot, which is read only
    // after that routine has ended.
    auto background = std::make_shared<platform::Ref<MainBGBridge>>();
    co_yield StoryStartUp::Background<DustUIBridge>(background);
    _prefabText = StoryStartUp::LineTemplate();
    _bgBridge = *background;
    if (!_bgBridge) co_return;
    co_yield _bgBridge->SetTerevanRank(2);
    _bgBridge->SetPrologue();
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqEpilogue::MainUpdate() {
    co_yield platform::WaitForSeconds{1.0f};
    for (int i = 0; i < 9; ++i) {
        CreateText(MessageTextSystem::FindScenarioText("Epilogue_" + std::to_string(i)));
        co_yield platform::WaitForSeconds{3.5f};
    }
    // Together with the last wait in the loop, the ninth line gets 4 s: 2 s to fade in and 2 s
    // fully shown.
    co_yield platform::WaitForSeconds{0.5f};
    SetDownAll();
    co_yield platform::WaitForSeconds{3.5f};
    // The same in every language: not from the text table.
    Centre(CreateText("Thank you for playing..."), 28);
    co_yield platform::WaitForSeconds{5.0f};
    SetDownAll();
    for (;;) {
        // At 0.2 a second the background takes 5 s to vanish, while the thanks, told to fade just
        // before, are gone after 2 s. The return below runs at 0.5 a second, so 2 s.
        _backAlpha = std::max(0.0f, _backAlpha - 0.2f * platform::Time::DeltaTime());
        SetCoverAlpha();
        if (_backAlpha <= 0.0f) break;
        co_yield nullptr;
    }
    co_yield platform::WaitForSeconds{5.0f};
    for (;;) {
        _backAlpha = std::min(1.0f, _backAlpha + 0.5f * platform::Time::DeltaTime());
        SetCoverAlpha();
        if (_backAlpha >= 1.0f) break;
        co_yield nullptr;
    }
    Centre(CreateText("Fin"), 38);
    // Input is not read until this wait is over, so an earlier click does not end the scene.
    co_yield platform::WaitForSeconds{3.0f};
    while (!platform::Input::GetMouseButtonDown(0)) co_yield nullptr;
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
        // The flag has to change before the save call that follows it.
        save->FirstClear = false;
        save->BasicSave();
    }
    SeqHome::_extraOpen = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopEpilouge();
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    co_yield network->GetPlayerData([](bool success) {
        if (success) SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
    });
}

PLATFORM_REGISTER_COMPONENT(SeqEpilogue, "SeqEpilogue") {}
