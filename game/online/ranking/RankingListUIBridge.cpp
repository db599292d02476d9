/*
 * Shows a tabbed, scrolling list of dungeons built from the clear data, and requests the ranking
 * view for the row that is tapped. Instantiate loads the screen and then the row template;
 * SetClearData comes after that, since a list built without clear data stays empty. A tab tap
 * rebuilds the list from nothing. Opening a row stores the scroll position for its tab in
 * InitializeSystem, and BuildList reads it back from there.
 */
#include "game/online/ranking/RankingListUIBridge.h"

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
#include "game/online/ranking/RankingListPUIBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/screens/DungeonRows.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(RankingListUIBridge, "RankingListUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/RankingListUI/";
}  // namespace

RankingListUIBridge::~RankingListUIBridge() = default;

void RankingListUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<RankingListUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<RankingListUIBridge>(PrefabPath, [onComplete](RankingListUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The screen can be destroyed while the row template loads, so it is held by Ref. The
        // caller's callback runs in either case.
        platform::Ref<RankingListUIBridge> ref(screen);
        RankingListPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_prefabPUI = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void RankingListUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    if (auto* title = UILayout::Find<platform::Text>(ui, root + "TitleText")) {
        MultiText::Add(title, true);
        title->SetText(MessageTextSystem::UI_RankingSelect());
    }
    DungeonTab = std::make_unique<::DungeonTab>(ui, root + "Tab/");
    ScrollView = ScrollViewComponent::FromScrollSet(ui, root);
    // The content height as the template has it, read before a build changes it. Each BuildList
    // passes this same value to RowStack.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
}

void RankingListUIBridge::SetClearData(std::shared_ptr<ResponseGetClearDungeonList> clearData) {
    _clearData = std::move(clearData);
    DungeonTab->SetEvents([this] { OnClickStory(); }, [this] { OnClickExtra(); });
}

void RankingListUIBridge::OnClickStory() { BuildList(false); }

void RankingListUIBridge::OnClickExtra() { BuildList(true); }

void RankingListUIBridge::BuildList(bool extra) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    // The old rows go before the check for missing data below, so a build without clear data or
    // master data leaves an empty list, not the other tab's rows.
    for (RankingListPUIBridge* row : _puiPanel) row->Destroy();
    _puiPanel.clear();
    ScrollView->ClearContent();
    MasterData* master = MasterData::Instance();
    if (!_clearData || master == nullptr || !ScrollView->Content) return;
    const ResponseGetClearDungeonList& clear = *_clearData;
    const auto& dungeons = master->DungeonDatabase().Dungeons();
    platform::RectTransform* viewport = ScrollView->Viewport.get();
    platform::GameObject* content = ScrollView->Content->gameObject();
    // A row's tap handler runs long after this call, so it keeps a Ref to the screen and its own
    // copies of the dungeon and the tab.
    platform::Ref<RankingListUIBridge> self(this);
    _puiPanel = DungeonRows::Build<RankingListPUIBridge>(
        clear, dungeons, extra, [&] { return RankingListPUIBridge::Instantiate(content, _prefabPUI, viewport); },
        [&](RankingListPUIBridge& row, const std::shared_ptr<DungeonJsonData>& dungeon) {
            if (row.DungeonName) row.DungeonName->SetText(dungeon->GetName(MessageTextSystem::Language()).value_or(""));
            row.SetEvent([self, picked = dungeon, extra] {
                if (self) self->Open(picked, extra);
            });
        });
    // The new height is set before the stored position is restored, so that the position applies
    // to this list and not to the one before it.
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
    ScrollView->SetScrollPosition(extra ? InitializeSystem::RankingExtraScrollPosition
                                        : InitializeSystem::RankingStoryScrollPosition);
}

void RankingListUIBridge::Open(const std::shared_ptr<DungeonJsonData>& dungeon, bool extra) {
    SequenceManager* sequencer = SequenceManager::Instance();
    // Once a request has been accepted _next stays true, and a further tap on this or another row
    // ends here. Taps during a fade are dropped too.
    if (_next || sequencer == nullptr || sequencer->IsFade()) return;
    // From here on the tap counts: the sound plays and the scroll position is stored for this tab,
    // even when the request below is refused.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
    (extra ? InitializeSystem::RankingExtraScrollPosition : InitializeSystem::RankingStoryScrollPosition) =
        ScrollView->ScrollPosition();
    GameEngine::SettingData setting;
    setting.DungeonData = dungeon;
    setting.DevelopTest = false;
    // A refused request leaves the rows live for the next tap.
    _next = sequencer->NextScene(SceneDef::RankingView, true, SequenceManager::Priority::Normal, setting);
}
