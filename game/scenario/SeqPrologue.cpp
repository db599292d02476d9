/*
 * Dims the title background, shows the story lines one after another and then waits for a press to
 * choose the next scene. Init must finish first, since it supplies the background and line
 * template that MainUpdate draws with. CreateText stacks the lines downwards by a running index;
 * they are not kept in a list, because nothing here fades them out again.
 */
#include "game/scenario/SeqPrologue.h"

#include <algorithm>

#include "game/core/ParticleUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/scenario/PrologueTextBridge.h"
#include "game/scenario/StoryStartUp.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/MainBGBridge.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"

void SeqPrologue::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

void SeqPrologue::SetCoverAlpha() {
    if (MainBGBridge* bg = _bgBridge.get(); bg && bg->BackgroundImage)
        bg->BackgroundImage->color = platform::Color{1, 1, 1, _backAlpha};
}

platform::Text* SeqPrologue::CreateText(const std::string& str) {
    MainBGBridge* bg = _bgBridge.get();
    platform::GameObject* parent = bg && bg->SafeArea ? bg->SafeArea->gameObject() : nullptr;
    PrologueTextBridge* line =
        PrologueTextBridge::Create(_prefabText, parent, str, _offsetY - _textSize * static_cast<float>(_textIndex));
    // The index moves on even without a line, so a gap does not shift the later ones.
    ++_textIndex;
    return line != nullptr ? line->GetComponent<platform::Text>() : nullptr;
}

platform::Routine SeqPrologue::Init() {
    co_yield StoryStartUp::WaitForServices();
    auto background = std::make_shared<platform::Ref<MainBGBridge>>();
    // The routine fills the shared slot, so the slot is copied to the member only after this wait.
    co_yield StoryStartUp::Background<SnowUIBridge>(background);
    _prefabText = StoryStartUp::LineTemplate();
    _bgBridge = *background;
    if (!_bgBridge) co_return;
    _bgBridge->SetPrologue();
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqPrologue::MainUpdate() {
    for (;;) {
        // From 1.0 down to 0.6 at 0.4 a second takes about 1 s. The clamp returns exactly 0.6f,
        // the value the exit test below compares with.
        _backAlpha = std::max(0.6f, _backAlpha - 0.4f * platform::Time::DeltaTime());
        SetCoverAlpha();
        if (_backAlpha <= 0.6f) break;
        co_yield nullptr;
    }
    // Nine lines at 3.5 s each and the half second after them make 32 s before the first press is
    // read.
    for (int i = 0; i < 9; ++i) {
        CreateText(MessageTextSystem::FindScenarioText("Prologue_" + std::to_string(i)));
        co_yield platform::WaitForSeconds{3.5f};
    }
    co_yield platform::WaitForSeconds{0.5f};
    for (;;) {
        if (!_next && platform::Input::GetMouseButtonDown(0)) {
            if (SoundManager* sound = SoundManager::Instance()) sound->StopTitle();
            _next = true;
            HomeUIBridge::First();
            MasterData* master = MasterData::Instance();
            std::shared_ptr<DungeonJsonData> first;
            // The list is checked for being empty first, because front() on an empty container is
            // undefined.
            if (master != nullptr && !master->DungeonDatabase().Dungeons().empty())
                first = master->DungeonDatabase().Dungeons().front();
            if (!first) {
                // Without a first dungeon the run could not start; home is the safe way on.
                SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
                co_return;
            }
            // The run's settings travel with the scene change; the dungeon chosen is the first in
            // the database's order.
            GameEngine::SettingData setting;
            setting.DevelopTest = false;
            setting.DungeonData = first;
            SequenceManager::Instance()->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting);
            co_return;
        }
        co_yield nullptr;
    }
}

PLATFORM_REGISTER_COMPONENT(SeqPrologue, "SeqPrologue") {}
