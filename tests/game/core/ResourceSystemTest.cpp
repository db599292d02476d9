/*
 * Tests the caching and callback rules of the ResourceSystem: a load that is not cached answers in
 * a later frame, a cached one answers inside the call, and a failed one answers with none and is
 * not kept. The load counts of platform::Resources tell a cache hit from a new load. Further tests
 * cover the frame in which a waiting routine goes on, the split between scene and resident caches,
 * and textures read from image files. The platform state is static, so the fixture resets it
 * before and after each test.
 */
#include "game/core/ResourceSystem.h"

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/core/Coroutine.h"
#include "platform/asset/TextAsset.h"
#include "platform/backend/headless/Headless.h"

namespace {

using platform::Asset;
using platform::TextAsset;

const std::vector<uint8_t> kPng1x2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99, 0x81, 0xb6, 0x27, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x44, 0x0c, 0xff, 0xff, 0x03, 0x00, 0x11, 0xf8, 0x03,
    0xfd, 0x75, 0x02, 0x2e, 0x48, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A screen routine that prefetches and notes the frame it goes on in.
platform::Routine Prefetch(CustomResourceSystem* rs, std::string path, long* resumed) {
    // Suspends until the nested load routine has ended, so the line below runs in the very update
    // that resumes this one. The pointer must stay valid until then.
    co_yield rs->FindLoad<TextAsset>(std::move(path));
    *resumed = platform::Time::FrameCount();
}

class ResourceSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, because the object and the asset created below belong to the state that it
        // resets.
        platform::Headless::Reset();
        platform::GameObject* o = platform::GameObject::Create("ResourceSystem");
        o->AddComponent<ResourceSystem>();
        rs = ResourceSystem::Get();
        ASSERT_NE(rs, nullptr);
        // Puts the asset straight into the store, so the tests that load it need no file on disk.
        platform::Resources::Add("Test/A", std::make_shared<TextAsset>("Test/A", std::vector<uint8_t>{'a'}));
    }
    void TearDown() override {
        platform::Headless::Reset();
    }
    // Runs a texture routine to its end, as a caller's runner would.
    std::shared_ptr<platform::Texture> RunTexture(const std::string& path, int* calls) {
        std::shared_ptr<platform::Texture> got;
        platform::Routine r = rs->LoadAsyncTexture(path, [&](std::shared_ptr<platform::Texture> t) {
            ++*calls;
            got = std::move(t);
        });
        // Drives the routine by hand without stepping frames. The pauses of 1 ms give a load at
        // least five seconds of real time before the loop gives up. The call counter is only added
        // to, so a caller that checks it again must set it back first.
        for (int i = 0; i < 5000 && r.MoveNext(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return got;
    }

    ResourceSystem* rs = nullptr;
    TemporaryDirectory _folder;
    std::filesystem::path dir{_folder.Path()};
};

TEST_F(ResourceSystemTest, SamePathTwiceIsOneLoadAndTwoCallbacks) {
    std::vector<std::shared_ptr<TextAsset>> got;
    rs->Load<TextAsset>("Test/A", [&](std::shared_ptr<TextAsset> a) { got.push_back(a); });
    // Made before any frame has run, so the first request is still under way and this one joins
    // it.
    rs->Load<TextAsset>("Test/A", [&](std::shared_ptr<TextAsset> a) { got.push_back(a); });
    EXPECT_TRUE(got.empty());
    platform::Headless::StepFrames(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(platform::Resources::LoadCount("Test/A"), 1);

    // Cached now: the callback runs inside the call and the store is not asked.
    bool inside = false;
    rs->Load<TextAsset>("Test/A", [&](std::shared_ptr<TextAsset> a) { inside = a == got[0]; });
    EXPECT_TRUE(inside);
    EXPECT_EQ(rs->SyncLoad<TextAsset>("Test/A"), got[0]);
    EXPECT_EQ(platform::Resources::LoadCount("Test/A"), 1);
    // Another type under the same path answers none.
    EXPECT_EQ(rs->SyncLoad<platform::Sprite>("Test/A"), nullptr);
}

TEST_F(ResourceSystemTest, MissingPathCallsBackOnceWithNoneAndIsAskedAgain) {
    int calls = 0;
    bool none = false;
    rs->Load<TextAsset>("Test/Missing", [&](std::shared_ptr<TextAsset> a) {
        ++calls;
        none = a == nullptr;
    });
    platform::Headless::StepFrames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(none);
    // A failed load must also leave the list of running loads, not only a successful one.
    EXPECT_EQ(rs->RunningLoadCount(), 0);
    EXPECT_EQ(rs->SyncLoad<TextAsset>("Test/Missing"), nullptr);
    // A missing asset is not remembered: the asynchronous load asked the store once and SyncLoad
    // asked it again, which makes 2.
    EXPECT_EQ(platform::Resources::LoadCount("Test/Missing"), 2);
}

TEST_F(ResourceSystemTest, PrefetchGoesOnOneFrameAfterArrival) {
    platform::Resources::SetAsyncLatency(2);
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "loaded");
        if (cached) rs->SyncLoad<TextAsset>("Test/A");
        // A load of the same path shares the request: its callback marks the arrival.
        long arrived = -1;
        rs->Load<TextAsset>("Test/A", [&](std::shared_ptr<TextAsset>) { arrived = platform::Time::FrameCount(); });
        // Stays at -1 until the routine goes on, which is also what keeps the loop below running.
        long resumed = -1;
        Coroutine co;
        co.Start(Prefetch(rs, "Test/A", &resumed));
        long firstStep = -1;
        // Each turn steps the frame first and then updates the runner, so the routine sees the new
        // frame number. Six turns are enough for a latency of two frames plus the extra one.
        for (int i = 0; i < 6 && resumed < 0; ++i) {
            platform::Headless::Step();
            if (firstStep < 0) firstStep = platform::Time::FrameCount();
            co.Update();
        }
        ASSERT_GE(arrived, 0);
        if (cached) {
            // Even a cached asset costs a frame. If the first step is frame 5, the routine goes on
            // in frame 6, although the callback had already come before frame 5.
            EXPECT_EQ(resumed, firstStep + 1);
        } else {
            EXPECT_GT(arrived, firstStep);
            // When the asset has to be loaded, the extra frame counts from its arrival: an asset
            // that arrives in frame 7 lets the routine go on in frame 8.
            EXPECT_EQ(resumed, arrived + 1);
        }
        rs->UnLoad();
    }
}

TEST_F(ResourceSystemTest, UnLoadEmptiesOnlyTheSceneCache) {
    auto scene = rs->SyncLoad<TextAsset>("Test/A");
    platform::Resources::Add("Test/B", std::make_shared<TextAsset>("Test/B", std::vector<uint8_t>{'b'}));
    // The qualified name picks the template of the base class, which keeps the asset in the
    // resident cache that UnLoad leaves alone.
    auto resident = rs->CustomResourceSystem::SystemLoad<TextAsset>("Test/B");
    rs->UnLoad();
    // Read after the unload, so that one further load proves that Test/A had been dropped from the
    // cache.
    int before = platform::Resources::LoadCount("Test/A");
    rs->SyncLoad<TextAsset>("Test/A");
    EXPECT_EQ(platform::Resources::LoadCount("Test/A"), before + 1);
    bool inside = false;
    rs->Load<TextAsset>("Test/B", [&](std::shared_ptr<TextAsset> a) { inside = a == resident; });
    EXPECT_TRUE(inside);
}

TEST_F(ResourceSystemTest, TexturesFromImageFiles) {
    auto good = dir / "photo.png";
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(kPng1x2.data()), kPng1x2.size());
    int calls = 0;
    auto tex = RunTexture(good.string(), &calls);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 1);
    EXPECT_EQ(tex->Height(), 2);
    // Rows from the bottom: the blue lower pixel first.
    EXPECT_EQ(tex->Pixels()[2], 255);
    // Each row is one pixel of four bytes, so index 4 is the first byte of the upper row.
    EXPECT_EQ(tex->Pixels()[4], 255);
    EXPECT_EQ(rs->FindResourceTexture(good.string()), tex);
    // Cached: answered even after the file is gone.
    std::filesystem::remove(good);
    EXPECT_EQ(RunTexture(good.string(), &calls), tex);

    // Missing, undecodable and unreadable files call back with none, uncached.
    auto garbage = dir / "garbage.png";
    std::ofstream(garbage, std::ios::binary) << "not a picture";
    // The last entry is the folder itself, a path that exists but cannot be read as a file.
    for (auto path : {dir / "missing.png", garbage, dir}) {
        calls = 0;
        EXPECT_EQ(RunTexture(path.string(), &calls), nullptr) << path;
        EXPECT_EQ(calls, 1) << path;
        EXPECT_EQ(rs->FindResourceTexture(path.string()), nullptr) << path;
    }
}

TEST_F(ResourceSystemTest, ResidentSetLoadsFromTheAssetsInOrder) {
    rs->SystemLoad();
    auto paths = ResourceSystem::ResidentPaths();
    ASSERT_EQ(paths.size(), 183u);
    // The dialog's template names its layout, which the store reads with it.
    auto requested = paths;
    // Inserted at index 1, because the layout is requested right after the first resident path and
    // before the second. The whole log is compared, so the order counts too.
    requested.insert(requested.begin() + 1, "Prefab/UI/DialogUILayout");
    EXPECT_EQ(platform::Resources::RequestLog(), requested);
    EXPECT_EQ(paths[12], "Sprite/DamageNo/300B0");
    // The two names differ only in their last digit and lie 17 entries apart, at 12 and 29.
    EXPECT_EQ(paths[12 + 17], "Sprite/DamageNo/300B1");
    EXPECT_TRUE(rs->FontSystem());
    // Empties the scene cache, so whatever still answers inside the call below comes from the
    // resident one.
    rs->UnLoad();
    for (const auto& path : paths) {
        bool inside = false;
        rs->Load<Asset>(path, [&](std::shared_ptr<Asset> a) { inside = a != nullptr; });
        EXPECT_TRUE(inside) << path;
    }
    // The loop above asked for the general Asset type; resident entries must also be found under
    // their own type.
    EXPECT_TRUE(rs->SyncLoad<platform::Template>("Prefab/UI/DialogUI"));
    EXPECT_TRUE(rs->SyncLoad<platform::Sprite>("Sprite/DamageNo/H9"));
}

}  // namespace
