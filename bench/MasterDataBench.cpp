// Parsing and linking the shipped master data, beside a raw parse of the same
// bytes: the ratio of the two is what our records and links cost.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/data/DungeonDatabase.h"
#include "game/data/EnemyDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/JsonSerializer.h"
#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "platform/asset/SourceAssets.h"

namespace {

const std::string& ShippedBytes() {
    static const std::string bytes = [] {
        std::ifstream in(platform::SourceAssetDirectory().string() + "/DeliveryResource/Param/master.json",
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(ShippedBytes().size()));
}

void RawParse(benchmark::State& state) {
    const std::string& bytes = ShippedBytes();
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(bytes);
        benchmark::DoNotOptimize(document);
    }
    SetBytes(state);
}
BENCHMARK(RawParse);

// What loading the shipped copy does: parse into records, fill the five
// databases and link them.
void ParseAndLink(benchmark::State& state) {
    const std::string& bytes = ShippedBytes();
    for (auto _ : state) {
        auto root = Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(platform::AsBytes(bytes));
        if (!root) {
            state.SkipWithError("the shipped master data does not parse");
            break;
        }
        ItemDatabase items;
        SkillDatabase skills;
        PassivDatabase passivs;
        EnemyDatabase enemies;
        DungeonDatabase dungeons;
        items.Load(*root);
        skills.Load(*root);
        passivs.Load(*root);
        enemies.Load(*root);
        dungeons.Load(*root);
        items.Referense(skills);
        items.Referense2(passivs);
        enemies.Referense(items);
        benchmark::DoNotOptimize(dungeons.Dungeons().data());
    }
    SetBytes(state);
}
BENCHMARK(ParseAndLink);

}  // namespace
