/*
 * Fills the result screen and keeps it running. Awake ties the state machine to the screen and
 * gives the item grid its parent, so it has to come before Init. Init is a routine that adds the
 * items, writes the records of the last score upload and loads the ranking panels. It waits for
 * those panels, places them in rows and then moves the state from Idle to MainUpdate. Without a
 * score it goes there after one frame.
 */
#include "game/dungeon/engine/hud/ResultBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemUtil.h"
#include "game/online/NetworkSystem.h"
#include "game/online/ranking/RankingPanelBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(ResultBridge, "ResultBridge") {
    type.Field("_rankingContent", &ResultBridge::_rankingContent)
        .Field("_buttonItemBag", &ResultBridge::_buttonItemBag)
        .Field("_itemScroll", &ResultBridge::_itemScroll)
        .Field("_dungeonName", &ResultBridge::_dungeonName)
        .Field("_lastRecord", &ResultBridge::_lastRecord)
        .Field("_nowRecord", &ResultBridge::_nowRecord)
        .Field("_newRecord", &ResultBridge::_newRecord)
        .Field("_buttonBacktoHome", &ResultBridge::_buttonBacktoHome)
        .Field("_scrollRanking", &ResultBridge::_scrollRanking)
        .Field("_rankingText", &ResultBridge::_rankingText);
}

void ResultBridge::Instantiate(std::function<void(ResultBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<ResultBridge>(PrefabPath, std::move(onComplete));
}

void ResultBridge::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
    _itemListContent.Initialize(_itemScroll ? _itemScroll->GetContent() : nullptr);
    _itemListContent.SetWidth(ItemGridWidth);
}

// Never finishes by itself; the Next call in Init is what leaves this state.
platform::Routine ResultBridge::Idle() {
    for (;;) co_yield nullptr;
}

platform::Routine ResultBridge::MainUpdate() {
    for (;;) co_yield nullptr;
}

// Meant to run once for each screen, since it adds listeners, items and panels to what is already
// there and clears nothing first.
platform::Routine ResultBridge::Init(Action onBagClick, Action onBacktoHome,
                                     std::vector<std::shared_ptr<ItemStock::Item>> items) {
    if (_buttonItemBag) _buttonItemBag->onClick.AddListener(std::move(onBagClick));
    if (_buttonBacktoHome) _buttonBacktoHome->onClick.AddListener(std::move(onBacktoHome));
    platform::RectTransform* itemRect = _itemScroll ? _itemScroll->GetScrollView() : nullptr;
    for (const auto& entry : items) {
        if (!entry) continue;
        auto converted = ItemUtil::ConvertItemData(entry->ItemId, entry->MultiId, entry->Strong, entry->R, entry->G, entry->B);
        // An entry that names no known item is left out.
        if (!converted || !converted->ItemData) continue;
        _itemListContent.AddItem(converted->ItemData, itemRect, nullptr, false);
    }

    NetworkSystem* network = NetworkSystem::Instance();
    std::shared_ptr<ResponseUploadDungeonScore> score = network ? network->DungeonScore : nullptr;
    // With no uploaded score the record texts and the ranking stay as the template left them.
    if (!score) {
        co_yield nullptr;
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // Tags in a dungeon's name are shown as plain characters.
    if (_dungeonName) _dungeonName->supportRichText = false;
    if (_dungeonName)
        if (MasterData* master = MasterData::Instance())
            if (auto dungeon = master->DungeonDatabase().FindId(score->DungeonId))
                _dungeonName->SetText(dungeon->GetName(MessageTextSystem::Language()).value_or(""));
    // A negative number means there is no record: the text is still written, but its object is
    // hidden. Zero counts as a record and is shown.
    if (_lastRecord) {
        _lastRecord->SetText("前回の記録：" + std::to_string(score->PreRecordNo));
        _lastRecord->gameObject()->SetActive(score->PreRecordNo >= 0);
    }
    if (_nowRecord) {
        _nowRecord->SetText("今回の記録：" + std::to_string(score->RecordNo));
        _nowRecord->gameObject()->SetActive(score->RecordNo >= 0);
    }
    if (_newRecord) _newRecord->gameObject()->SetActive(score->NewRecord);

    if (!score->Rankings.empty()) {
        const size_t expected = score->Rankings.size();
        platform::Ref<ResultBridge> self(this);
        // Shared with the callbacks, which may come after this routine is gone.
        auto count = std::make_shared<size_t>(0);
        // Each callback takes its own copy of the entry, because it may run after this loop has
        // moved on.
        for (const DungeonScoreRankingResponse& entry : score->Rankings) {
            RankingPanelBridge::Instantiate([self, entry, count](RankingPanelBridge* panel) {
                // Counted before the null check, so a panel that failed to load also ends the wait
                // below. With three entries the routine goes on after three callbacks, whatever
                // they brought.
                ++*count;
                if (panel == nullptr) return;
                if (!self) {
                    platform::Object::Destroy(panel->gameObject());
                    return;
                }
                panel->Initialize(entry.Self, entry.Order, entry.Name);
                self->_rankingPanels.push_back(panel);
                if (self->_rankingContent) panel->gameObject()->transform()->SetParent(self->_rankingContent.get(), false);
            });
        }
        while (*count < expected) co_yield nullptr;
        AlignmentRankingPanel();
    }
    // The pointer cannot be null here, since a score was found and it comes only from the network
    // object.
    if (network->IsLocalServer()) {
        if (_scrollRanking) _scrollRanking->gameObject()->SetActive(false);
        if (_rankingText) _rankingText->gameObject()->SetActive(false);
    }
    co_yield nullptr;
    _stateMachine.Next(State::MainUpdate);
}

void ResultBridge::AlignmentRankingPanel() {
    // Rows are 110 apart and start at -60, so the first three panels lie at y -60, -170 and -280.
    for (size_t i = 0; i < _rankingPanels.size(); ++i)
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_rankingPanels[i]->transform()))
            rect->SetLocalPosition({100, -110.0f * static_cast<float>(i) - 60, 0});
}
