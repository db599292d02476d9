/*
 * Reads master.json from the source assets and copies each floor once per arrangement, so a sample
 * pins one arrangement and keeps a pointer to its dungeon. A file that does not open, or a JSON
 * error, gives an empty optional, which a caller has to check before splitting.
 */
#pragma once
// The shipped master data split into one floor per arrangement, so tests and
// benchmarks cover arrangements a run would rarely draw.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MasterJsonDataExport.h"
#include "platform/asset/SourceAssets.h"

namespace testsupport {

struct FloorSample {
    std::string Label;
    std::shared_ptr<FloorJsonData> Floor;  // holds exactly one arrangement
    std::shared_ptr<DungeonJsonData> Dungeon{};
};

inline std::optional<MasterJsonDataExport> LoadShippedMaster() {
    const auto path = platform::SourceAssetDirectory() / "DeliveryResource" / "Param" / "master.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return nlohmann::json::parse(in).get<MasterJsonDataExport>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

inline std::vector<FloorSample> SplitByArrangement(const MasterJsonDataExport& doc) {
    std::vector<FloorSample> samples;
    for (const auto& dungeon : doc.Dungeons) {
        if (!dungeon) continue;
        for (const auto& floor : dungeon->Floors) {
            if (!floor) continue;
            for (const auto& arrange : floor->Arranges) {
                // A copy, so narrowing its list on the next line leaves the document's own floor
                // with all its arrangements.
                auto single = std::make_shared<FloorJsonData>(*floor);
                single->Arranges = {arrange};
                // A null arrangement still gives a sample: floor 3 of a dungeon named X is then
                // labelled X/F3/A-1.
                samples.push_back({dungeon->SystemName + "/F" + std::to_string(floor->FloorNo) + "/A" +
                                       std::to_string(arrange ? arrange->Id : -1),
                                   single, dungeon});
            }
        }
    }
    return samples;
}

}  // namespace testsupport
