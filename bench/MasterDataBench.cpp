// Parsing and linking the shipped master data, beside plain reads of the same
// bytes: the ratio to SimdjsonRead is what our records and links cost.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "game/data/DungeonDatabase.h"
#include "game/data/EnemyDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/JsonSerializer.h"
#include "game/data/MasterData.h"
#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"

namespace {

// The bytes as the game holds them: the resource store's buffer of the file.
const platform::Bytes& ShippedBytes() {
    static const std::shared_ptr<platform::TextAsset> text =
        platform::Resources::Load<platform::TextAsset>(MasterData::ShippedResourcePath);
    static const platform::Bytes none;
    return text ? text->Bytes() : none;
}

// Call this after the timing loop, when the iteration count is final. Ten iterations over
// 1,000,000 bytes report 10,000,000, which the library divides by the time taken.
void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(ShippedBytes().size()));
}

void RawParse(benchmark::State& state) {
    const platform::Bytes& bytes = ShippedBytes();
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(bytes);
        benchmark::DoNotOptimize(document);
    }
    SetBytes(state);
}
BENCHMARK(RawParse);

// Every value of the document touched once: numbers summed, strings and keys
// measured. What the fastest reader does before any record exists.
void Touch(simdjson::dom::element e, double& sum, std::size_t& chars) {
    // Walks depth first and adds into the caller's two totals. The unchecked value_unsafe reads
    // are valid only because each case has already established the type; a getter that doesn't
    // match its case would read a wrong value.
    switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: {
            const simdjson::dom::object object = e.get_object().value_unsafe();
            for (const auto field : object) {
                chars += field.key.size();
                Touch(field.value, sum, chars);
            }
            break;
        }
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array array = e.get_array().value_unsafe();
            for (const auto element : array) Touch(element, sum, chars);
            break;
        }
        case simdjson::dom::element_type::STRING: chars += e.get_string().value_unsafe().size(); break;
        case simdjson::dom::element_type::INT64: sum += static_cast<double>(e.get_int64().value_unsafe()); break;
        // The parser uses this type just for integers above the signed 64-bit range; smaller
        // positive ones arrive as INT64.
        case simdjson::dom::element_type::UINT64: sum += static_cast<double>(e.get_uint64().value_unsafe()); break;
        case simdjson::dom::element_type::DOUBLE: sum += e.get_double().value_unsafe(); break;
        case simdjson::dom::element_type::BOOL: sum += e.get_bool().value_unsafe() ? 1.0 : 0.0; break;
        // A null has no content to measure, so it counts as one character to leave a trace in the
        // totals.
        case simdjson::dom::element_type::NULL_VALUE: ++chars; break;
    }
}

// simdjson's parse of the shipped bytes into a reused parser, then `walk` of the document.
template <class Walk>
void ParseThen(benchmark::State& state, Walk walk) {
    const platform::Bytes& bytes = ShippedBytes();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // simdjson copies the bytes into its padded buffer first, as it must
        // for bytes it knows nothing of.
        if (parser.parse(bytes.data(), bytes.size()).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("the shipped master data does not parse");
            break;
        }
        walk(root);
    }
    SetBytes(state);
}

void SimdjsonRead(benchmark::State& state) {
    ParseThen(state, [](simdjson::dom::element root) {
        double sum = 0.0;
        std::size_t chars = 0;
        Touch(root, sum, chars);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    });
}
BENCHMARK(SimdjsonRead);

// The parse alone, which both reads above and below begin with: what is left
// of either beyond it is what walking the document costs.
void DocumentParse(benchmark::State& state) {
    ParseThen(state, [](simdjson::dom::element root) { benchmark::DoNotOptimize(root); });
}
BENCHMARK(DocumentParse);

// The same reads with simdjson's on-demand reader, which indexes the bytes
// and parses each value only as it is visited: every key and text unescaped,
// every number parsed, every literal checked, as a record reader that must
// check the whole document would. It skips building the document's tape, and
// is still slower here than parsing it and walking it.
bool TouchOnDemand(simdjson::ondemand::value& v, double& sum, std::size_t& chars) {
    simdjson::ondemand::json_type type;
    if (v.type().get(type)) return false;
    switch (type) {
        case simdjson::ondemand::json_type::object: {
            simdjson::ondemand::object object;
            if (v.get_object().get(object)) return false;
            for (auto item : object) {
                simdjson::ondemand::field field;
                std::string_view key;
                if (std::move(item).get(field) || field.unescaped_key().get(key)) return false;
                chars += key.size();
                if (!TouchOnDemand(field.value(), sum, chars)) return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::array: {
            simdjson::ondemand::array array;
            if (v.get_array().get(array)) return false;
            for (auto item : array) {
                simdjson::ondemand::value element;
                if (std::move(item).get(element) || !TouchOnDemand(element, sum, chars)) return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::number: {
            simdjson::ondemand::number number;
            if (v.get_number().get(number)) return false;
            sum += number.as_double();
            return true;
        }
        case simdjson::ondemand::json_type::string: {
            std::string_view text;
            if (v.get_string().get(text)) return false;
            chars += text.size();
            return true;
        }
        case simdjson::ondemand::json_type::boolean: {
            bool flag = false;
            if (v.get_bool().get(flag)) return false;
            sum += flag ? 1.0 : 0.0;
            return true;
        }
        case simdjson::ondemand::json_type::null: {
            bool null = false;
            if (v.is_null().get(null) || !null) return false;
            ++chars;
            return true;
        }
    }
    return false;
}

void OnDemandRead(benchmark::State& state) {
    const platform::Bytes& bytes = ShippedBytes();
    simdjson::ondemand::parser parser;
    const std::size_t padded = bytes.size() + simdjson::SIMDJSON_PADDING;
    const std::unique_ptr<char[]> buffer(new char[padded]());
    for (auto _ : state) {
        // The bytes copied into a reused padded buffer, as the document parse copies them.
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
        simdjson::ondemand::document document;
        simdjson::ondemand::value root;
        double sum = 0.0;
        std::size_t chars = 0;
        if (parser.iterate(buffer.get(), bytes.size(), padded).get(document) || document.get_value().get(root) ||
            !TouchOnDemand(root, sum, chars)) {
            state.SkipWithError("the shipped master data does not read on demand");
            break;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    SetBytes(state);
}
BENCHMARK(OnDemandRead);

// What loading the shipped copy does: parse into records, fill the five
// databases and link them. The parse reads the store's buffer in place when
// its spare room holds simdjson's padding, as the game's load does.
void ParseAndLink(benchmark::State& state) {
    const platform::Bytes& bytes = ShippedBytes();
    for (auto _ : state) {
        auto root = Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(bytes);
        if (!root) {
            state.SkipWithError("the shipped master data does not parse");
            break;
        }
        ItemDatabase items;
        SkillDatabase skills;
        PassivDatabase passivs;
        EnemyDatabase enemies;
        DungeonDatabase dungeons;
        // As MasterData does: each database moves its own lists out.
        items.Load(std::move(*root));
        skills.Load(std::move(*root));
        passivs.Load(std::move(*root));
        enemies.Load(std::move(*root));
        dungeons.Load(std::move(*root));
        items.Referense(skills);
        items.Referense2(passivs);
        enemies.Referense(items);
        benchmark::DoNotOptimize(dungeons.Dungeons().data());
    }
    SetBytes(state);
}
BENCHMARK(ParseAndLink);

}  // namespace
