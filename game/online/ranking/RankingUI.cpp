/*
 * Drives a display of player rows and dungeon tiles. Each panel is added by a routine that starts
 * one load and ends when that load has called back. Panels start at position zero and join their
 * list in the order the loads finish; the alignment methods then place them by index, so they are
 * to be called again after panels have been added.
 */
#include "game/online/ranking/RankingUI.h"

#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/online/ranking/PlayerPanelBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(RankingUI, "RankingUI") {
    type.Field("_rankType", &RankingUI::_rankType)
        .Field("_dungeonName", &RankingUI::_dungeonName)
        .Field("_rankingView", &RankingUI::_rankingView)
        .Field("_dungeonView", &RankingUI::_dungeonView);
}

namespace {

// Under the content at local and world position zero.
void PlaceUnder(platform::GameObject* object, platform::RectTransform* content) {
    auto* rect = dynamic_cast<platform::RectTransform*>(object->transform());
    // Without a content the panel stays where it was instantiated, but the callers still add it to
    // their list.
    if (rect == nullptr || content == nullptr) return;
    rect->SetParent(content, false);
    rect->SetLocalPosition({0, 0, 0});
    rect->SetPosition({0, 0, 0});
}

void MoveTo(platform::GameObject* object, float x, float y) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(object->transform())) rect->SetLocalPosition({x, y, 0});
}

}  // namespace

void RankingUI::Instantiate(std::function<void(RankingUI*)> onComplete) {
    CustomResourceSystem::Instantiate<RankingUI>(PrefabPath, [onComplete = std::move(onComplete)](RankingUI* screen) {
        if (screen != nullptr && screen->_dungeonView) screen->_dungeonView->SetLeft();
        if (onComplete) onComplete(screen);
    });
}

// The response is taken by value because the routine outlives the caller's statement; a reference
// could dangle at the first yield. The callback keeps its own copy, as it may outlive the routine
// in turn.
platform::Routine RankingUI::AddRankingData(RankingDataResponse response) {
    // The load may end after this routine is gone.
    auto done = std::make_shared<bool>(false);
    platform::Ref<RankingUI> self(this);
    // The flag is set before the null check, so a failed load ends the routine without a row
    // instead of leaving it waiting for ever.
    PlayerPanelBridge::Instantiate([self, done, response](PlayerPanelBridge* panel) {
        *done = true;
        if (panel == nullptr) return;
        // With the screen gone no list would hold the new panel, so it is destroyed here.
        if (!self) {
            platform::Object::Destroy(panel->gameObject());
            return;
        }
        panel->SetRankingData(response);
        PlaceUnder(panel->gameObject(), self->_rankingView ? self->_rankingView->GetContent() : nullptr);
        self->_listPlayerPanels.push_back(panel);
    });
    while (!*done) co_yield nullptr;
}

// Works as AddRankingData does, with the same shared flag and Ref, but gives the tile its dungeon
// id and click handler before placing it.
platform::Routine RankingUI::AddDungeonData(int dungeonId, DungeonPanelBridge::OnClick onClick) {
    auto done = std::make_shared<bool>(false);
    platform::Ref<RankingUI> self(this);
    DungeonPanelBridge::Instantiate([self, done, dungeonId, onClick](DungeonPanelBridge* panel) {
        *done = true;
        if (panel == nullptr) return;
        if (!self) {
            platform::Object::Destroy(panel->gameObject());
            return;
        }
        panel->SetDungeonId(dungeonId);
        panel->SetOnClick(onClick, self->_dungeonView.get());
        PlaceUnder(panel->gameObject(), self->_dungeonView ? self->_dungeonView->GetContent() : nullptr);
        self->_listDungeonPanels.push_back(panel);
    });
    while (!*done) co_yield nullptr;
}

void RankingUI::ClearPlayerPanels() {
    // The list holds plain pointers, so it has to be emptied along with the panels; otherwise the
    // next alignment would reach destroyed rows.
    for (PlayerPanelBridge* panel : _listPlayerPanels) platform::Object::Destroy(panel->gameObject());
    _listPlayerPanels.clear();
}

void RankingUI::AlignmentPlayerPanel() {
    // Rows are 110 apart, starting at -60: y is -60 for the first, -170 for the second and -280
    // for the third. The x of 300 is half the row width of 600.
    for (size_t i = 0; i < _listPlayerPanels.size(); ++i)
        MoveTo(_listPlayerPanels[i]->gameObject(), 300, -110.0f * static_cast<float>(i) - 60);
}

void RankingUI::AlignmentDungeonPanel() {
    if (!_dungeonView) return;
    _dungeonView->SetContentSize(600, 100);
    // The content is as wide as all tiles together plus a margin of 10, which is also added to
    // each tile's x below.
    float width = 10;
    for (size_t i = 0; i < _listDungeonPanels.size(); ++i) width += DungeonPanelBridge::GetWidth();
    _dungeonView->SetContentSize(width, -1);
    // Each tile is placed half a width beyond its left edge, in whole units. Were a tile 200 wide,
    // the first would be at 0 + 100 + 10 = 110 and the second at 310.
    const int w = static_cast<int>(DungeonPanelBridge::GetWidth());
    for (size_t i = 0; i < _listDungeonPanels.size(); ++i)
        MoveTo(_listDungeonPanels[i]->gameObject(), static_cast<float>(static_cast<int>(i) * w + w / 2 + 10), 0);
}

void RankingUI::SetDungeonTitle(const std::string& title) {
    if (_dungeonName) _dungeonName->SetText(title);
}

void RankingUI::SetRankType(const std::string& type) {
    if (_rankType) _rankType->SetText(type);
}
