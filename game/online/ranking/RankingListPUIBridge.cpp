/*
 * Sets up a dungeon row by handing the shared row setup this template's panel path, then turns off
 * rich text on the dungeon name.
 */
#include "game/online/ranking/RankingListPUIBridge.h"

#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(RankingListPUIBridge, "RankingListPUIBridge") { type.Base<CustomPUIBridge>(); }

void RankingListPUIBridge::Setup(platform::RectTransform* parentRect) {
    const std::string panel = "SafeArea/RankingListPUI/Panel/";
    SetupRow(parentRect, panel);
    // Dungeon names are shown as written.
    if (auto* name = platform::UILayout::Find<platform::Text>(_ui.get(), panel + "DungeonName/DungeonNameText"))
        name->supportRichText = false;
}
