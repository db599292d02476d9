/*
 * Runs the stage list from loading to handing over the picked dungeon. Instantiate gets the screen
 * and then the row template, Awake finds the widgets and creates the tabs, and SetClearData stores
 * the data and selects the story tab, which builds the first list. Switching tabs comes back to
 * BuildList, which replaces the rows. A tap on a row ends in Pick, which saves the scroll position
 * and passes the dungeon to the next scene as its setting.
 */
#include "game/screens/DungeonUIBridge.h"

#include "game/core/InitializeSystem.h"
#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/screens/DungeonPUIBridge.h"
#include "game/screens/DungeonRows.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(DungeonUIBridge, "DungeonUIBridge") { type.Base<CustomUIBridge>(); }

DungeonUIBridge::~DungeonUIBridge() = default;

void DungeonUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<DungeonUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<DungeonUIBridge>(PrefabPath, [onComplete](DungeonUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The template arrives through a callback, by which time the screen may have been
        // destroyed, so it is held by a Ref and tested before use.
        platform::Ref<DungeonUIBridge> ref(screen);
        DungeonPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_rowTemplate = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void DungeonUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    // The member has the same name as its class, so the type needs the leading colons here.
    DungeonTab = std::make_unique<::DungeonTab>(ui, "SafeArea/DungeonUI/Tab/");
    if (auto* back = UILayout::FindObject(ui, "SafeArea/DungeonUI/BG")) back->AddComponent<FullScreenToleSize>();
    if (auto* title = UILayout::Find<platform::Text>(ui, "SafeArea/DungeonUI/TitleText")) {
        MultiText::Add(title, true);
        title->SetText(MessageTextSystem::UI_Dungeon());
    }
    ScrollView = ScrollViewComponent::FromScrollSet(ui, "SafeArea/DungeonUI/");
    // Read before any rows exist: BuildList later changes the content height, and stacking needs
    // the original one each time.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
}

void DungeonUIBridge::SetClearData(std::shared_ptr<ResponseGetClearDungeonList> clearData) {
    // Store the data before setting the events, because SetEvents builds the story list at once
    // and would otherwise work from the old data or none.
    _clearData = std::move(clearData);
    DungeonTab->SetEvents([this] { OnClickStory(); }, [this] { OnClickExtra(); });
}

void DungeonUIBridge::OnClickStory() { BuildList(false); }

void DungeonUIBridge::OnClickExtra() { BuildList(true); }

void DungeonUIBridge::BuildList(bool extra) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    // The old rows go before the checks below, so a missing list or master leaves an empty screen
    // and no pointers to destroyed rows.
    for (DungeonPUIBridge* row : _puiPanel) row->Destroy();
    _puiPanel.clear();
    ScrollView->ClearContent();
    MasterData* master = MasterData::Instance();
    if (!_clearData || master == nullptr || !ScrollView->Content) return;
    const ResponseGetClearDungeonList& clear = *_clearData;
    const auto& dungeons = master->DungeonDatabase().Dungeons();
    platform::RectTransform* viewport = ScrollView->Viewport.get();
    platform::GameObject* content = ScrollView->Content->gameObject();
    platform::Ref<DungeonUIBridge> self(this);
    // Both callbacks capture locals by reference and serve just this call. The row's own event
    // outlives it, so that one copies the dungeon pointer and holds the screen by a Ref.
    _puiPanel = DungeonRows::Build<DungeonPUIBridge>(
        clear, dungeons, extra, [&] { return DungeonPUIBridge::Instantiate(content, _rowTemplate, viewport); },
        [&](DungeonPUIBridge& row, const std::shared_ptr<DungeonJsonData>& dungeon) {
            row.DungeonName->SetText(dungeon->NameClass.GetText(MessageTextSystem::Language()));
            row.SetEvent([self, picked = dungeon, extra] {
                if (self) self->Pick(picked, extra);
            });
        });
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
    // Each tab has its own saved position, written by Pick. Switching tabs without picking
    // therefore returns to the place of the last pick.
    ScrollView->SetScrollPosition(extra ? InitializeSystem::DungeonSelectExtraPosition
                                        : InitializeSystem::DungeonSelectStoryPosition);
}

void DungeonUIBridge::Pick(const std::shared_ptr<DungeonJsonData>& dungeon, bool extra) {
    SequenceManager* sequencer = SequenceManager::Instance();
    // One pick per screen: _next is not set back to false in this class, so later taps do nothing.
    if (_next || !_pickable || (sequencer != nullptr && sequencer->IsFade())) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
    (extra ? InitializeSystem::DungeonSelectExtraPosition : InitializeSystem::DungeonSelectStoryPosition) =
        ScrollView->ScrollPosition();
    GameEngine::SettingData setting;
    setting.DungeonData = dungeon;
    setting.DevelopTest = false;
    if (sequencer != nullptr) sequencer->NextScene(SceneDef::BringItem, true, SequenceManager::Priority::Normal, setting);
    _next = true;
}
