// The gallery's model: the kinds that count for the total, the owned count
// taken with the same test, one entry per kind; and a photo written anew is
// read anew, not taken from the picture cache.
#include "game/screens/GallerySystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../items/model/ItemTestWorld.h"
#include "game/core/ResourceSystem.h"
#include "game/items/model/ItemUtil.h"
#include "game/screens/PhotoFile.h"
#include "platform/backend/headless/Headless.h"

namespace {

// Checks the gallery's counts on the item test world's records, and the texture cache on photos
// written to disk. The first test changes one record before the model is initialized, then adds
// copies and compares the total, the entries and the owned count. The second registers two photos
// under one file name and loads each through a coroutine, with the picture's width telling the two
// apart.
class GalleryModel : public itemtest::ItemWorld {};

TEST_F(GalleryModel, TheOwnedCountTakesOnlyKindsThatCountForTheTotal) {
    // The record must change before Initialize, which takes the count of kinds. Otherwise 44 would
    // be counted as well.
    Record(44)->Name = "Dash_I_Enemy";  // an enemy's piece
    GallerySystem gallery;
    gallery.Initialize();
    EXPECT_EQ(gallery.SkillCount(), 3) << "41, 42 and 43: no enemy piece, none without a skill (45)";
    // Five adds make four entries, since 41 comes twice. Of these 44 is an enemy piece and 45 has
    // no skill, which leaves 41 and 42 as owned.
    for (auto [id, multi] : std::vector<std::pair<int, int>>{{41, 1}, {41, 2}, {42, 1}, {44, 1}, {45, 1}}) {
        auto item = ItemUtil::ConvertItemData(id, multi, 0, 10, 10, 10);
        ASSERT_TRUE(item && item->ItemData) << id;
        gallery.AddItem(item->ItemData);
    }
    ASSERT_EQ(gallery.Gallerys().size(), 4u) << "one entry per kind, enemy pieces shown";
    EXPECT_EQ(gallery.Gallerys()[0]->MultiId(), 1) << "the first copy";
    EXPECT_EQ(gallery.OwnedCount(), 2) << "never more owned than exist";
}

TEST_F(GalleryModel, APhotoWrittenAgainIsReadAgain) {
    auto* resources = platform::GameObject::Create("Resources")->AddComponent<ResourceSystem>();
    auto load = [&](const std::string& path) {
        std::shared_ptr<platform::Texture> got;
        bool done = false;
        Coroutine runner;
        // The lambda captures nothing and takes all it needs as parameters, because the lambda
        // object dies at the end of this statement while its coroutine runs on. Parameters live in
        // the coroutine's frame. The two references point to locals declared before the runner, so
        // they outlive it.
        runner.Start([](CustomResourceSystem* r, std::string p, std::shared_ptr<platform::Texture>& out,
                        bool& finished) -> platform::Routine {
            co_yield r->LoadAsyncTexture(p, [&out](std::shared_ptr<platform::Texture> t) { out = std::move(t); });
            finished = true;
        }(resources, path, got, done));
        // Loading may need real time as well as frames, so each round sleeps briefly. After 500
        // rounds the helper gives up and returns null, which the callers assert on.
        for (int i = 0; i < 500 && !done; ++i) {
            runner.Update();
            platform::Headless::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return got;
    };
    const std::string path = PhotoFile::PathOf("41_Fire.png");
    ASSERT_TRUE(PhotoFile::Register(41, "Fire", "41_Fire.png", std::vector<uint8_t>(4u * 4u * 4u, 10), 4, 4));
    auto first = load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(resources->FindResourceTexture(path), first) << "kept in the scene cache";
    // The new photo is 8 by 8 where the old one was 4 by 4, so a stale texture would give itself
    // away by its width.
    ASSERT_TRUE(PhotoFile::Register(41, "Fire", "41_Fire.png", std::vector<uint8_t>(8u * 8u * 4u, 200), 8, 8));
    EXPECT_FALSE(resources->FindResourceTexture(path)) << "forgotten when written again";
    auto second = load(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Width(), 8);
}

}  // namespace
