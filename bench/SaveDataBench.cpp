// Enciphering and writing a save of about 200 KB, and reading it back, each
// beside its peer in plain file work on the same bytes: writing them with the
// same two flushes, reading them. The difference is what records and cipher
// cost; the part before the flushes is also measured alone.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/SaveData.h"
#include "platform/device/FileSystem.h"

namespace {

// MakeDocument fills this by position, so a change in the order of the members has to be made
// there as well.
struct Entry {
    int ItemId = 0;
    int MultiId = 0;
    float R = 0, G = 0, B = 0;
    bool LockFlg = false;
    std::string SystemName;
};
RECORD_FIELDS(Entry, ItemId, MultiId, R, G, B, LockFlg, SystemName)

struct Document {
    std::int64_t VersionDate = 0;
    std::vector<Entry> Items;
};
RECORD_FIELDS(Document, VersionDate, Items)

Document MakeDocument() {
    Document document;
    document.VersionDate = 20240101000000LL;
    // Runs i from 0 to 1999. Entry 3, for example, gets MultiId 21, R 15.5, a set LockFlg (every
    // third entry has one) and the name item_weapon_sword_3.
    for (int i = 0; document.Items.size() < 2000; ++i)
        document.Items.push_back(
            {i, i * 7, 12.5f + i, 200.25f, 3.0f, i % 3 == 0, "item_weapon_sword_" + std::to_string(i)});
    return document;
}

// Gives each benchmark call its own temporary directory with a document ready to save, and removes
// the directory at the end. It is built before the timing loop, so none of this is measured.
struct Fixture {
    Fixture() {
        // mkdtemp replaces the six X in place, so the string must be writable and must end with
        // them.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        directory = pattern;
        // A constructor has no benchmark state to report an error to, so a missing pass phrase
        // ends the program here, before anything is enciphered.
        if (Encrypt::LoadPassword() != Encrypt::PasswordStatus::Ready) std::abort();
        // The path set here ends in .dat, but the benchmarks find the written save as
        // LocalData.json beside it.
        save.SetPath(directory + "/LocalData.dat");
        save.SetData(MakeDocument());
    }
    ~Fixture() { std::filesystem::remove_all(directory); }
    std::string directory;
    Norvik::SaveData<Document> save;
};

void BM_SaveEnciphered(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        if (!fixture.save.Save()) state.SkipWithError("save failed");
    }
    // Read after the loop, when at least one save has created the file. This is the enciphered
    // size on disk, not the size of the JSON text.
    const auto size = std::filesystem::file_size(fixture.directory + "/LocalData.json");
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveEnciphered)->Unit(benchmark::kMillisecond);

void BM_SerializeAndEncipher(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Works in memory only, so subtracting this time from the full save leaves roughly the
        // cost of the file work.
        auto json = Norvik::JsonSerializer::Serialize(*fixture.save.Data());
        if (!json) state.SkipWithError("serialize failed");
        auto cipher = Encrypt::Enc(platform::ByteView(*json));
        benchmark::DoNotOptimize(cipher);
    }
}
BENCHMARK(BM_SerializeAndEncipher)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytes(benchmark::State& state) {
    Fixture fixture;
    // One untimed save produces the enciphered bytes. They are read back once, and the loop then
    // writes that same content over the same file.
    if (!fixture.save.Save()) state.SkipWithError("save failed");
    const std::string file = fixture.directory + "/LocalData.json";
    const auto bytes = platform::FileSystem::ReadAll(file);
    for (auto _ : state) {
        if (!platform::FileSystem::WriteAtomic(file, *bytes)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_LoadEnciphered(benchmark::State& state) {
    Fixture fixture;
    // Load needs an existing file, so one is saved before timing starts.
    if (!fixture.save.Save()) state.SkipWithError("save failed");
    for (auto _ : state) {
        // Any status other than Loaded counts as a failure, so a load that ended some other way
        // can't pass as a fast one.
        if (fixture.save.Load() != Norvik::LoadStatus::Loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(fixture.save.Data());
    }
    const auto size = std::filesystem::file_size(fixture.directory + "/LocalData.json");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_LoadEnciphered)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytes(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.save.Save()) state.SkipWithError("save failed");
    const std::string file = fixture.directory + "/LocalData.json";
    // The returned buffer is a temporary, so allocating and freeing it is part of each measured
    // read.
    for (auto _ : state) benchmark::DoNotOptimize(platform::FileSystem::ReadAll(file));
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
