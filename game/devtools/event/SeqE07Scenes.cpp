/*
 * Registers the event edition's scene controllers and draws the stage selection's menu. AddMenu
 * looks up each menu place in the loaded dungeon list, and a press hands that dungeon record to
 * the game scene as the argument of the scene change.
 */
#include "game/devtools/event/SeqE07Scenes.h"

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/immediate/Gui.h"

PLATFORM_REGISTER_COMPONENT(SeqE07Title, "SeqE07Title") {}
PLATFORM_REGISTER_COMPONENT(SeqE07StageSelect, "SeqE07StageSelect") {}
PLATFORM_REGISTER_COMPONENT(SeqE07NameEntry, "SeqE07NameEntry") {}
PLATFORM_REGISTER_COMPONENT(SeqE07Game, "SeqE07Game") {}
PLATFORM_REGISTER_COMPONENT(SeqE07Result, "SeqE07Result") {}
PLATFORM_REGISTER_COMPONENT(SeqE07GameOver, "SeqE07GameOver") {}

// Defined here, where GameEngine is a complete type, because the unique_ptr member needs that to
// delete it.
SeqE07Game::SeqE07Game() = default;
SeqE07Game::~SeqE07Game() = default;

void SeqE07StageSelect::AddMenu() {
    using platform::Gui;
    MasterData* master = MasterData::Instance();
    Gui::BeginArea({0, 100, 270, 400});
    // The scroll view works on a two-part vector, so the stored position is copied in here and
    // back after the area ends; otherwise scrolling would be lost between passes.
    platform::Vector2 scroll{_scroll.x, _scroll.y};
    Gui::BeginScrollView(scroll);
    if (master != nullptr) {
        const auto& dungeons = master->DungeonDatabase().Dungeons();
        for (int place : MenuDungeons) {
            // A shorter list shows only the buttons it has dungeons for.
            if (place >= static_cast<int>(dungeons.size())) continue;
            // With four dungeons loaded, place 4 is skipped and the buttons for places 3 and 0
            // remain.
            const std::shared_ptr<DungeonJsonData>& dungeon = dungeons[static_cast<size_t>(place)];
            if (!dungeon) continue;
            const std::string name = dungeon->GetName(MessageTextSystem::Language()).value_or("");
            if (!Gui::Button(name, GetMinWidth(), GetMinHeight())) continue;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
            if (SequenceManager* sequencer = SequenceManager::Instance())
                sequencer->NextScene(SceneDef::E07_Game, true, SequenceManager::Priority::Normal, dungeon);
        }
    }
    Gui::EndScrollView();
    Gui::EndArea();
    _scroll.x = scroll.x;
    _scroll.y = scroll.y;
}
