/*
 * Prints the local server's player tables on the screen. Lines reads them through the network
 * system and turns them into strings, which DrawTables puts out as labels. OnGui has the strings
 * built anew on each call, so a change in the tables shows without a refresh step.
 */
#include "game/devtools/server/LocalSvViewMain.h"

#include "game/online/NetworkSystem.h"

PLATFORM_REGISTER_COMPONENT(LocalSvViewMain, "LocalSvViewMain") {}

std::vector<std::string> LocalSvViewMain::Lines() {
    std::vector<std::string> lines;
    NetworkSystem* network = NetworkSystem::Instance();
    // Without a network system the list is empty and no label is drawn.
    if (network == nullptr) return lines;
    const LocalDatabase& tables = network->LocalSv().Database();
    const PlayerDataTbl& player = tables.PlayerData();
    lines.push_back("UID:" + std::to_string(network->UniqueId()) + " Name:" + network->Name());
    // The label R appears twice: the first is StoneR, the last is TotalRank.
    lines.push_back("R:" + std::to_string(player.StoneR) + " G:" + std::to_string(player.StoneG) +
                    " B:" + std::to_string(player.StoneB) + " F:" + std::to_string(player.StoneVezudovFree) +
                    " R:" + std::to_string(player.TotalRank));
    // One line per item follows the two player lines, so three items make five lines in all.
    const PlayerItemTbl& items = tables.PlayerItem();
    for (int i = 0; i < items.Count(); ++i) {
        const PlayerItemRecord& r = items.Get(i);
        lines.push_back("UID:" + std::to_string(r.UniqueId) + " ItemId:" + std::to_string(r.ItemId) +
                        " MultiId:" + std::to_string(r.MultiId) + " CategoryId:" + std::to_string(r.CategoryId) +
                        " Level:" + std::to_string(r.Level) + " R:" + std::to_string(r.R) +
                        " G:" + std::to_string(r.G) + " B:" + std::to_string(r.B));
    }
    return lines;
}

void LocalSvViewMain::DrawTables() {
    for (const std::string& line : Lines()) platform::Gui::Label(line);
}

void LocalSvViewMain::OnGui() {
    platform::GuiScale doubled(2.0f);
    DrawTables();
}
