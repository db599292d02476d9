/*
 * Loads the small row of place and name and fills it in. The controls are bound by the field names
 * registered here, so the names must match those in the template; Initialize skips a control that
 * is unassigned.
 */
#include "game/online/ranking/RankingPanelBridge.h"

#include "game/core/CustomResourceSystem.h"

PLATFORM_REGISTER_COMPONENT(RankingPanelBridge, "RankingPanelBridge") {
    type.Field("_image", &RankingPanelBridge::_image)
        .Field("_rank", &RankingPanelBridge::_rank)
        .Field("_name", &RankingPanelBridge::_name);
}

void RankingPanelBridge::Instantiate(std::function<void(RankingPanelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<RankingPanelBridge>(PrefabPath, std::move(onComplete));
}

void RankingPanelBridge::Initialize(bool self, int rank, const std::string& name) {
    // Other rows keep the template's colour. A later call with self false does not take the tint
    // back.
    if (self && _image) _image->color = platform::Color(1, 0.5f, 0.5f, 1);
    if (_rank) _rank->SetText(std::to_string(rank) + "位");
    // Another player's name is shown as typed, never read as markup.
    if (_name) {
        _name->supportRichText = false;
        _name->SetText(name);
    }
}
