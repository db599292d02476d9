/*
 * Checks which asset paths the ResourceSystem requests, and how often, when it preloads a dungeon,
 * loads icons of owned items or gathers a set of pictures. A test hands a routine to FramesToEnd,
 * which runs it frame by frame to its end, and then reads the request log and load counts of
 * platform::Resources. That log is static state shared by the whole process, so it is reset in the
 * set-up and again between cases that are compared. The picture tests look at the delivered
 * sprites instead: their number, their order and whether a photo leads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/DungeonJsonData.h"
#include "game/data/FileUtil.h"
#include "game/items/model/ItemTestWorld.h"
#include "platform/backend/headless/Headless.h"
#include "support/TemporaryDirectory.h"

namespace {

// Contents of the image file that the photo tests write to the documents folder; the sprite made
// from it must measure 1 by 2.
const std::vector<uint8_t> kPng1x2 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99,
    0x81, 0xb6, 0x27, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x44, 0x0c, 0xff, 0xff, 0x03, 0x00, 0x11, 0xf8, 0x03, 0xfd, 0x75, 0x02,
    0x2e, 0x48, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// FramesToEnd is public and static so that RemoteResourceSets, which has a different base fixture,
// can use it too.
class ResourceSets : public itemtest::ItemWorld {
public:
    // Runs the routine on a runner (nested routines included), one step per
    // frame; the number of frames it took to end.
    static int FramesToEnd(platform::Routine routine) {
        // The Track coroutine keeps a reference to this flag, so it is declared before the runner
        // that holds the coroutine and is destroyed after it.
        bool done = false;
        Coroutine runner;
        runner.Start(Track(std::move(routine), done));
        int frames = 0;
        // The first update comes before any frame, so a routine that ends in it gives 0 and one
        // that ends after the first step gives 1. That is why tests expecting a wait ask for more
        // than 0. A routine that never ends stops at the cap and gives 5000.
        for (runner.Update(); !done && frames < 5000; runner.Update()) {
            platform::Headless::Step();
            // Lets real time pass as well, for work that does not follow the frame count; a full
            // run of 5000 frames sleeps for at least one second.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++frames;
        }
        return frames;
    }
    // Yields the routine as a nested one, so the flag is set only after the runner has finished
    // it. The routine is taken by value and so lives in the coroutine frame across suspensions,
    // while the flag belongs to the caller.
    static platform::Routine Track(platform::Routine routine, bool& done) {
        co_yield std::move(routine);
        done = true;
    }

protected:
    void SetUp() override {
        itemtest::ItemWorld::SetUp();
        // Comes after the base set-up, so that requests made there do not count in the tests. The
        // latency is set after the reset, the same order as in the other places that reset the
        // store.
        platform::Resources::Reset();
        platform::Resources::SetAsyncLatency(1);
        _resources = platform::GameObject::Create("Resources")->AddComponent<ResourceSystem>();
    }

    static int Requested(const std::string& path) { return platform::Resources::LoadCount(path); }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It counts log entries, not distinct paths: a path requested twice adds two.
    static int RequestedWithPrefix(const std::string& prefix) {
        const auto& log = platform::Resources::RequestLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& p) { return p.rfind(prefix, 0) == 0; }));
    }

    // Builds two floors with the same contents, so every name comes up at least twice and a
    // repeated request would show in the counts. Slime, for example, is listed twice per floor and
    // four times in all.
    static std::shared_ptr<DungeonJsonData> Dungeon(DungeonJsonData::MapPattern pattern) {
        auto dungeon = std::make_shared<DungeonJsonData>();
        dungeon->Pattern = pattern;
        for (int f = 0; f < 2; ++f) {
            auto floor = std::make_shared<FloorJsonData>();
            floor->FloorScript = "opening";
            auto arrange = std::make_shared<ArrangeJsonData>();
            arrange->Enemys = {"Slime", "Ghost", "Slime"};
            arrange->EquipItems = {"Sword", "Nothing"};
            arrange->StatusItems = {"Seed"};
            arrange->SkillItems = {"Fire"};
            arrange->UseItems = {"Potion"};
            arrange->CoinItems = {"Coin"};
            arrange->Bosss = {"Bat"};
            floor->Arranges = {arrange};
            dungeon->Floors.push_back(floor);
        }
        return dungeon;
    }

    testsupport::TempAssetDir _assets;
    ResourceSystem* _resources = nullptr;
};

TEST_F(ResourceSets, DungeonPreloadRequestsEachAssetOnceAndWaitsForAllAnswers) {
    // The stock holds an owned sword, which the arrange places too.
    auto owned = std::make_shared<ItemDataResponse>();
    owned->ItemId = 1;
    _network->ItemStock().AddBring(owned);
    auto unknown = std::make_shared<ItemDataResponse>();
    // This id has no master record, so the entry must pass through the preload without adding a
    // request.
    unknown->ItemId = 999;
    _network->ItemStock().AddBring(unknown);

    auto dungeon = Dungeon(DungeonJsonData::MapPattern::Ptn3);
    // PreLoad receives a bare pointer, so the local shared pointer has to keep the dungeon alive
    // until the routine has ended.
    EXPECT_GT(FramesToEnd(_resources->PreLoad(dungeon.get())), 0) << "nothing is cached: it waits";

    EXPECT_EQ(RequestedWithPrefix("Prefab/Effect/Game/"), 18);
    EXPECT_EQ(RequestedWithPrefix("Sprite/Item/skill/"), 16);
    EXPECT_EQ(Requested("Prefab/Dungeon"), 1);
    EXPECT_EQ(Requested("Prefab/Cutin/Skill/SkillCutin"), 1);
    EXPECT_EQ(Requested("Sprite/Item/skill/skill_frame_04_02"), 1);
    EXPECT_EQ(Requested("Prefab/Map/vezudov_map_step01"), 1);
    EXPECT_EQ(RequestedWithPrefix("Prefab/Map/"), 4) << "Ptn3: step, floor, wall, sky";
    EXPECT_EQ(Requested("Prefab/Map/vezudov_map_floor03"), 1);
    EXPECT_EQ(Requested("Prefab/Map/vezudov_map_wall03"), 1);
    EXPECT_EQ(Requested("Prefab/Map/vezudov_map_sky03"), 1);
    EXPECT_EQ(Requested("Prefab/Enemy/slime"), 1) << "one enemy named on two floors";
    EXPECT_EQ(Requested("Prefab/Enemy/bat"), 0) << "bosses are not preloaded";
    EXPECT_EQ(Requested("Sprite/Item/master/weapon_sword_01"), 1) << "owned and placed: once";
    EXPECT_EQ(Requested("Sprite/Item/master/item_seed_01"), 1);
    EXPECT_EQ(Requested("Sprite/Item/master/item_potion_01"), 1);
    EXPECT_EQ(Requested("Sprite/Item/master/unused_path"), 1) << "any record with a picture path";
    // The four paths checked above are the whole set, so a coin or boss icon or a second request
    // for the sword would raise this number.
    EXPECT_EQ(RequestedWithPrefix("Sprite/Item/master/"), 4) << "coins and bosses are not preloaded";
    // The script named by both floors: two requests share one store load.
    EXPECT_EQ(Requested("DeliveryResource/Script/opening"), 1);
}

TEST_F(ResourceSets, MapModelsByPattern) {
    struct Case {
        DungeonJsonData::MapPattern pattern;
        std::vector<std::string> models;
    };
    // The models are listed in request order, because the whole lists are compared. The last case
    // casts a number to the enum and must give no models.
    const Case cases[] = {
        {DungeonJsonData::MapPattern::Ptn1,
         {"vezudov_map_floor01", "vezudov_map_tree01", "vezudov_map_wall01", "vezudov_map_sky01"}},
        {DungeonJsonData::MapPattern::Ptn2,
         {"vezudov_map_floor02", "vezudov_map_tree02", "vezudov_map_wall02", "vezudov_map_sky02"}},
        {static_cast<DungeonJsonData::MapPattern>(7), {}},
    };
    for (const Case& c : cases) {
        // Without this the log would still hold the models of the previous pattern.
        platform::Resources::Reset();
        platform::Resources::SetAsyncLatency(1);
        auto dungeon = std::make_shared<DungeonJsonData>();
        dungeon->Pattern = c.pattern;
        FramesToEnd(_resources->PreLoad(dungeon.get()));
        std::vector<std::string> models;
        // The step model is left out, since the expected lists name only models that go with the
        // pattern. The prefix "Prefab/Map/" is 11 characters long, so
        // "Prefab/Map/vezudov_map_sky01" is kept as "vezudov_map_sky01".
        for (const std::string& path : platform::Resources::RequestLog())
            if (path.rfind("Prefab/Map/", 0) == 0 && path != "Prefab/Map/vezudov_map_step01")
                models.push_back(path.substr(11));
        EXPECT_EQ(models, c.models) << static_cast<int>(c.pattern);
    }
}

TEST_F(ResourceSets, OwnedItemIconsOncePerPath) {
    Own(1, 0, 0, 0, 0, 0);
    // A second item with the same id as the one before, whose icon must still be requested only
    // once.
    Own(1, 1, 0, 0, 0, 0);
    Own(11, 0, 0, 0, 0, 0);
    Own(41, 0, 0, 0, 0, 0);
    Own(999, 0, 0, 0, 0, 0);  // no master record: skipped
    EXPECT_GT(FramesToEnd(_resources->LoadHasItemIcon()), 0);
    // The total is made up of the 16 skill sprites, the two colour sprites and three item icons:
    // 16 + 2 + 3 = 21. The five owned items therefore give three icons, since one is a duplicate
    // and one has no record.
    EXPECT_EQ(RequestedWithPrefix("Sprite/"), 21);
    EXPECT_EQ(Requested("Sprite/Item/master/armor_color_01"), 1);
    EXPECT_EQ(Requested("Sprite/Item/master/weapon_color_01"), 1);
    EXPECT_EQ(RequestedWithPrefix("Sprite/Item/skill/"), 16);
    EXPECT_EQ(Requested("Sprite/Item/master/weapon_sword_01"), 1);
    EXPECT_EQ(Requested("Sprite/Item/master/armor_mail_01"), 1);
    EXPECT_EQ(Requested("Sprite/Item/master/unused_path"), 1);
}

// Does not build on ItemWorld, so the test makes its own ResourceSystem and NetworkSystem and
// prepares the store itself.
class RemoteResourceSets : public testsupport::WorldTest {};

TEST_F(RemoteResourceSets, WithoutAnItemListOnlyTheFixedIconsLoad) {
    testsupport::TempAssetDir assets;
    platform::Resources::Reset();
    platform::Resources::SetAsyncLatency(1);
    auto* object = platform::GameObject::Create("System");
    auto* resources = object->AddComponent<ResourceSystem>();
    // Web mode with no service to reach: the list fails and the network-error
    // routine asks for the logo scene.
    object->AddComponent<NetworkSystem>();
    // The player closes the dialog at once.
    NetworkSystem::OpenOk = [](std::string, std::string, NetworkSystem::OnClick onClick) -> platform::Routine {
        if (onClick) onClick();
        co_return;
    };
    // A routine that hangs would come back with the cap of 5000, so a result below 50 shows that
    // it reached its end.
    EXPECT_LT(ResourceSets::FramesToEnd(resources->LoadHasItemIcon()), 50) << "it ends";
    // The hook is static and would otherwise stay in place for later tests.
    NetworkSystem::OpenOk = nullptr;
    const auto& log = platform::Resources::RequestLog();
    // These 18 are the 16 skill sprites and two colour sprites that load whatever the player owns.
    // The log holds 19 entries, so exactly one request lies outside "Sprite/".
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& p) { return p.rfind("Sprite/", 0) == 0; }),
              18);
    EXPECT_EQ(log.size(), 19u);
}

TEST_F(ResourceSets, PictureSetWithAndWithoutPhoto) {
    // Only two of the three paths listed below get a file; the one called "missing" is left
    // without.
    _assets.Write("Sprite/Item/skill/skill_frame_01_02.sprite", "{}");
    _assets.Write("Sprite/Item/skill/skill_frame_01_01.sprite", "{}");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any routine reads it.
    std::ofstream(_documents.File("fire.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng1x2.data()), static_cast<std::streamsize>(kPng1x2.size()));

    ItemPaths paths;
    paths.Paths = {"Sprite/Item/skill/skill_frame_01_02", "Sprite/Item/skill/missing",
                   "Sprite/Item/skill/skill_frame_01_01"};
    // Reuses one path set and changes only the photo name between runs. The result stays null if
    // the callback has not come by the time FramesToEnd returns.
    auto run = [&](std::optional<std::string> photo) {
        paths.PhotoData = std::move(photo);
        std::shared_ptr<SpriteResources> got;
        FramesToEnd(
            _resources->LoadSprites(paths, [&](std::shared_ptr<SpriteResources> r) { got = std::move(r); }));
        return got;
    };

    auto withPhoto = run("fire.png");
    ASSERT_NE(withPhoto, nullptr);
    EXPECT_TRUE(withPhoto->Photo);
    // The photo comes first and the three paths follow in their own order, 1 + 3 = 4. Index 2 is
    // thus the path without a file.
    ASSERT_EQ(withPhoto->Sprites.size(), 4u);
    ASSERT_NE(withPhoto->Sprites[0], nullptr);
    EXPECT_EQ(withPhoto->Sprites[0]->Size().x, 1.0f);
    EXPECT_EQ(withPhoto->Sprites[0]->Size().y, 2.0f);
    EXPECT_NE(withPhoto->Sprites[1], nullptr);
    EXPECT_EQ(withPhoto->Sprites[2], nullptr) << "a path without sprite keeps its place";
    EXPECT_NE(withPhoto->Sprites[3], nullptr);

    // A file that does not exist, a path that climbs out of the documents folder and an absolute
    // path all count as no photo. No fallback is set in this test, so nothing takes the first
    // place and only the three path entries remain.
    for (const char* absent : {"gone.png", "../fire.png", "/etc/passwd"}) {
        auto without = run(absent);
        ASSERT_NE(without, nullptr) << absent;
        EXPECT_FALSE(without->Photo) << absent;
        EXPECT_EQ(without->Sprites.size(), 3u) << absent;
    }
}

TEST_F(ResourceSets, CachedPicturesArriveInsideTheCall) {
    _assets.Write("Sprite/Item/CoinItemChip.sprite", "{}");
    ItemPaths paths;
    paths.Paths = {"Sprite/Item/CoinItemChip"};
    std::shared_ptr<SpriteResources> first;
    // The callback writes to a local of this test, which is still in scope when the frames stepped
    // below deliver the answer.
    _resources->LoadSpriteResources(paths, [&](std::shared_ptr<SpriteResources> r) { first = std::move(r); });
    EXPECT_EQ(first, nullptr) << "not cached yet";
    platform::Headless::StepFrames(4);
    ASSERT_NE(first, nullptr);

    // Listing the path twice shows that duplicates are not merged in the result: both entries are
    // there and point to the same cached sprite. No frame is stepped before the check, so the
    // answer must have come during the call.
    paths.Paths = {"Sprite/Item/CoinItemChip", "Sprite/Item/CoinItemChip"};
    std::shared_ptr<SpriteResources> second;
    _resources->LoadSpriteResources(paths,
                                    [&](std::shared_ptr<SpriteResources> r) { second = std::move(r); });
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Sprites.size(), 2u);
    EXPECT_EQ(second->Sprites[0], first->Sprites[0]);
    EXPECT_EQ(second->Sprites[1], first->Sprites[0]);
}

}  // namespace

TEST_F(ResourceSets, AListedPhotoWhoseFileIsGoneShowsTheIconAgain) {
    _assets.Write("Sprite/Item/skill/skill_icon_01.sprite", "{}");
    _assets.Write("Sprite/Item/skill/skill_frame_01_02.sprite", "{}");
    _assets.Write("Sprite/Item/skill/skill_frame_01_01.sprite", "{}");
    ItemPaths paths;
    paths.Paths = {"Sprite/Item/skill/skill_frame_01_02", "Sprite/Item/skill/skill_frame_01_01"};
    paths.PhotoData = "41_Fire.png";
    // Icon to put in first place when the file named in PhotoData cannot be loaded. Both runs
    // therefore give three sprites: the icon or the photo, then the two frames.
    paths.PhotoFallback = "Sprite/Item/skill/skill_icon_01";
    auto run = [&] {
        std::shared_ptr<SpriteResources> got;
        FramesToEnd(_resources->LoadSprites(paths, [&](std::shared_ptr<SpriteResources> r) { got = std::move(r); }));
        return got;
    };

    // Has to run before the photo file is written, because the second run uses the same name and
    // expects to find it.
    auto gone = run();
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->Photo);
    ASSERT_EQ(gone->Sprites.size(), 3u) << "icon, colour and design layers, as without a photo";
    ASSERT_NE(gone->Sprites[0], nullptr);
    EXPECT_EQ(gone->Sprites[0]->Path(), "Sprite/Item/skill/skill_icon_01");

    std::ofstream(_documents.File("41_Fire.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng1x2.data()), static_cast<std::streamsize>(kPng1x2.size()));
    auto present = run();
    ASSERT_NE(present, nullptr);
    EXPECT_TRUE(present->Photo);
    ASSERT_EQ(present->Sprites.size(), 3u) << "the photo takes the icon's place";
    EXPECT_EQ(platform::Resources::LoadCount("Sprite/Item/skill/skill_icon_01"), 1) << "the icon only when needed";
}
