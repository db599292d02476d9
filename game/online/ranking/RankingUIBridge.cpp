/*
 * Creates the ranking screen and fills its scrolling list. Instantiate builds the screen first and
 * then loads the row template into it, so a caller hears back after both steps have ended. Awake
 * binds the layout's objects and keeps the starting content height, which SetRankingData needs
 * later when it swaps the rows and resizes the list.
 */
#include "game/online/ranking/RankingUIBridge.h"

#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/ranking/RankingPUIBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(RankingUIBridge, "RankingUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/RankingUI/";
}

RankingUIBridge::~RankingUIBridge() = default;

void RankingUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<RankingUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<RankingUIBridge>(PrefabPath, [onComplete](RankingUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The template arrives in a later callback, and the screen may have been destroyed by
        // then, so it is held by a Ref that is tested before the write.
        platform::Ref<RankingUIBridge> ref(screen);
        RankingPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_prefabPUI = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void RankingUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    RankingTab = std::make_unique<::RankingTab>(ui, root + "Tab/");
    ScrollView = ScrollViewComponent::FromScrollSet(ui, root);
    // Read before any row changes the content's size; SetRankingData uses it as the minimum
    // height.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
    DungeonTitle = UILayout::Find<platform::Text>(ui, root + "TitleText");
    if (DungeonTitle) {
        MultiText::Add(DungeonTitle.get(), true);
        DungeonTitle->supportRichText = false;
        DungeonTitle->SetText(MessageTextSystem::UI_Ranking());
    }
}

void RankingUIBridge::SetEvents(RankingTab::Action onTotal, RankingTab::Action onMonthly, RankingTab::Action onLast) {
    RankingTab->SetEvents(std::move(onTotal), std::move(onMonthly), std::move(onLast));
}

void RankingUIBridge::SetDungeonTitle(const std::string& title) {
    if (DungeonTitle) DungeonTitle->SetText(title);
}

platform::Routine RankingUIBridge::SetRankingData(std::shared_ptr<ResponseGetRankingData> rankingData) {
    // The old rows stay up until the routine is resumed. The shared pointer is taken by value, so
    // the data outlives this wait.
    co_yield nullptr;
    // The list holds raw pointers, so it is emptied as soon as its rows are destroyed.
    for (RankingPUIBridge* row : _puiPanel) row->Destroy();
    _puiPanel.clear();
    ScrollView->ClearContent();
    if (!ScrollView->Content) co_return;
    if (rankingData) {
        platform::RectTransform* viewport = ScrollView->Viewport.get();
        int rank = 0;
        for (const RankingDataResponse& data : rankingData->RankingDatas) {
            RankingPUIBridge* row = RankingPUIBridge::Instantiate(ScrollView->Content->gameObject(), _prefabPUI, viewport);
            if (row == nullptr) break;
            _puiPanel.push_back(row);
            // The rank is the position in the reply, counted from 1: the third record gets 3, even
            // if its score equals the second's.
            row->SetRankData(data, ++rank);
        }
    }
    // Never shorter than the layout's own content; a shorter ranking after a
    // longer one leaves no empty space below its rows.
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
}
