// The floor's items: scatter over the seeded floor, find, pick up (remove),
// put back (recreate), the picture of one item, and the goal.
#include "game/dungeon/engine/objects/ItemManager.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/ColorCalc.h"
#include "game/dungeon/engine/objects/GoalObject.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/map/GoalModelBridge.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/StatusItem.h"
#include "game/items/model/UseItem.h"
#include "platform/object/World.h"
#include "tests/support/FloorSceneTest.h"
#include "support/KernelTest.h"
#include "support/ScriptedRandom.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

namespace {

using Interaction = platform::SpriteMaskInteraction;

// An item with no renderers fails the check, so a picture that was never built can't pass as
// correctly masked. The shadow's renderer is part of the list and has to match as well.
bool AllRenderers(const ItemObject& item, Interaction interaction) {
    const auto renderers = item.Renderers();
    if (renderers.empty()) return false;
    for (const platform::SpriteRenderer* r : renderers)
        if (r->maskInteraction != interaction) return false;
    return true;
}

// Looks through root objects alone, which is enough for a shadow because it is created without a
// parent.
bool Alive(const char* name) {
    for (platform::GameObject* root : platform::World::Roots()) {
        // An object already marked for destruction can still be listed among the roots, so it
        // counts as gone here.
        if (root->IsDestroyPending()) continue;
        if (root->Name() == name) return true;
    }
    return false;
}

class FloorItemsTest : public testsupport::FloorSceneTest {
protected:
    // A floor of rooms whose status and equipment lists come from the shipped data.
    std::shared_ptr<FloorJsonData> Floor(int status, int equip) {
        maptest::Arrange a;
        a.Width = 24;
        a.Height = 20;
        a.MinAreaSize = 6;
        a.MinRoomSize = 3;
        a.MinRoom = 3;
        a.MaxRoom = 6;
        // The two counts are exact, not upper limits: a floor asked for 3 and 2 is expected to
        // hold five items.
        a.StatusItems = status;
        a.EquipItems = equip;
        auto arrange = maptest::MakeArrange(a);
        scene->LendItemLists(*arrange);
        auto floor = std::make_shared<FloorJsonData>();
        floor->Arranges.push_back(arrange);
        return floor;
    }
    // Looked up through the scene on each call, so a test that builds several floors reads the one
    // in place at that moment.
    ItemManager& Items() { return scene->Map->MapPlace()->ItemManager(); }
};

// Builds each case twice from the same seed. The first run records what was placed where, and the
// second must reproduce that list in the same order.
TEST_F(FloorItemsTest, TheSeededScatterPutsEachKindOnItsOwnMarkedRoomCell) {
    struct Case {
        uint32_t seed;
        int status, equip;
    };
    // The zero counts cover a floor where one kind is missing. With 0 status items, index 0 must
    // already be equipment; with 0 equipment, all four must be status items.
    const Case cases[] = {{8, 3, 2}, {5, 0, 2}, {13, 4, 0}};
    for (const Case& c : cases) {
        std::vector<std::tuple<int, int, bool, int, std::string>> first;
        for (int run = 0; run < 2; ++run) {
            // Seeded inside the run loop so that both builds start from the same point of the
            // random sequence. Seeded once outside, the second build would carry on from where the
            // first stopped.
            testsupport::ScopedRandom seed(c.seed);
            ASSERT_TRUE(scene->Build(nullptr, Floor(c.status, c.equip))) << c.seed;
            const auto items = Items().Items();
            // The total has to be right before the loop can tell the kinds apart by index.
            ASSERT_EQ(static_cast<int>(items.size()), c.status + c.equip) << c.seed;
            std::set<std::pair<int, int>> cells;
            std::vector<std::tuple<int, int, bool, int, std::string>> placed;
            for (size_t i = 0; i < items.size(); ++i) {
                const ItemObject& item = *items[i];
                const MapChip& cell = scene->Map->MapData().GetMapChip(item.X, item.Y);
                EXPECT_EQ(cell.Type, MapChip::ChipType::Room);
                // Stops the test on an unmarked cell, because the next line dereferences the
                // optional.
                ASSERT_TRUE(cell.ItemArrange.has_value());
                EXPECT_EQ(cell.ItemArrange->Type, MapArrange::ArrangeType::Item);
                EXPECT_EQ(item.RoomId, cell.RoomId);
                cells.insert({item.X, item.Y});
                // Status items are placed before equipment.
                const bool status = static_cast<int>(i) < c.status;
                ASSERT_NE(item.GetItemData(), nullptr);
                if (status)
                    EXPECT_NE(dynamic_cast<StatusItem*>(item.GetItemData().get()), nullptr) << i;
                else
                    EXPECT_NE(dynamic_cast<EquipItem*>(item.GetItemData().get()), nullptr) << i;
                // A scattered item starts without an id and not as a carried-in piece; the pick-up
                // test sets both values and checks that they survive.
                EXPECT_EQ(item.GetItemData()->MultiId(), -1);
                EXPECT_FALSE(item.GetItemData()->Bring());
                // Hidden under the fog until its room is revealed.
                EXPECT_TRUE(AllRenderers(item, Interaction::VisibleInsideMask));
                placed.emplace_back(item.X, item.Y, status, item.GetItemData()->Strong(), item.GetItemData()->ViewName());
            }
            // The set drops repeated cells, so two of five items sharing a cell would leave four
            // entries and fail.
            EXPECT_EQ(cells.size(), items.size()) << "one item a cell";
            // These counters are static and outlive a build, so they must describe the latest
            // floor and not a running total: 3 again on the second run of the first case, then 0
            // for the next case.
            EXPECT_EQ(ItemManager::_statusItemCount, c.status);
            EXPECT_EQ(ItemManager::_equipItemCount, c.equip);
            if (run == 0)
                first = placed;
            else
                EXPECT_EQ(placed, first) << "the same seed scatters the same way, seed " << c.seed;
            // Clears the floor and steps one frame, so that pending destruction can finish before
            // the next build.
            scene->Clear();
            platform::Headless::Step();
        }
    }
}

TEST_F(FloorItemsTest, APickedUpItemLeavesTheFloorAndComesBackVisibleAsItself) {
    testsupport::ScopedRandom seed(8);
    ASSERT_TRUE(scene->Build(nullptr, Floor(3, 2)));
    const int startRoom = scene->Map->MapPlace()->StartChip->RoomId;
    ItemObject* hidden = nullptr;
    // Keeps the last match. An item outside the start room is needed because one inside a revealed
    // room could be visible anyway, and the visibility check after the item is put back would
    // prove nothing.
    for (ItemObject* item : Items().Items())
        if (item->RoomId != startRoom) hidden = item;
    ASSERT_NE(hidden, nullptr) << "the seed puts an item outside the start room";
    // Copied now because the item object must not be read once it has been removed.
    const int x = hidden->X, y = hidden->Y;

    EXPECT_EQ(Items().Find(x, y), hidden);
    EXPECT_EQ(Items().Find(-1, -1), nullptr);
    // Sharing ownership keeps the item's data alive after its scene object is gone, as happens
    // when a player picks it up.
    std::shared_ptr<ItemData> picked = hidden->GetItemData();
    ASSERT_NE(hidden->Shadow(), nullptr);
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    const platform::Ref<platform::GameObject> shadow(hidden->Shadow());

    Items().Remove(hidden);
    EXPECT_EQ(Items().Find(x, y), nullptr);
    // The list shrinks at once, from 3 + 2 to 4; the shadow is checked after a frame step.
    EXPECT_EQ(Items().Items().size(), 4u);
    platform::Headless::Step();
    EXPECT_FALSE(shadow) << "the shadow goes with its item";

    // A carried-in piece the player drops keeps who it is.
    picked->SetBring(true);
    picked->SetMultiId(17);
    const MapChip cell = scene->Map->MapData().GetMapChip(x, y);
    Items().RecreateItem(picked, cell);
    ItemObject* back = Items().Find(x, y);
    ASSERT_NE(back, nullptr);
    // Compares pointers: the floor must hold the very same data object, not an equal copy.
    EXPECT_EQ(back->GetItemData(), picked);
    EXPECT_EQ(back->GetItemData()->MultiId(), 17);
    EXPECT_TRUE(back->GetItemData()->Bring());
    EXPECT_EQ(back->RoomId, cell.RoomId);
    EXPECT_NE(back->RoomId, startRoom);
    EXPECT_TRUE(AllRenderers(*back, Interaction::None)) << "visible though its room is not revealed";
    // A recreated item joins the end of the list, so the status-before-equipment order holds just
    // for a fresh scatter.
    EXPECT_EQ(Items().Items().back(), back);

    Items().Dispose();
    EXPECT_TRUE(Items().Items().empty());
    platform::Headless::Step();
    EXPECT_FALSE(Alive("Shadow"));
}

// The picture of one item, from sprites of known widths.
class ItemPictureTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        // Make reads the result of Instantiate without stepping a frame, so the prefab has to
        // arrive within that call.
        platform::Resources::SetAsyncLatency(-1);
        // The sprite widths are picked to give easy scales. A layer is drawn at 100 / width, so
        // Frame gets 100 / 250 = 0.4, Body 100 / 50 = 2 and Mark 100 / 100 = 1.
        assets.Write("Prefab/Item.json", R"({"objects": [{"name": "Item", "components": [{"type": "ItemObject"}]}]})");
        assets.Write("Sprite/Item/Shadow.sprite", R"({"color": "#00000080", "width": 200, "height": 50})");
        assets.Write("Sprite/T/Frame.sprite", R"({"color": "#ffffff", "width": 250, "height": 250})");
        assets.Write("Sprite/T/Body.sprite", R"({"color": "#ff0000", "width": 50, "height": 50})");
        assets.Write("Sprite/T/Mark.sprite", R"({"color": "#00ff00", "width": 100, "height": 100})");
        platform::GameObject::Create("System")->AddComponent<ResourceSystem>();
    }
    ItemObject* Make(ItemPaths recipe, platform::Color tint = platform::Color::White()) {
        auto item = std::make_shared<UseItem>();
        item->SetItemPath(std::move(recipe));
        item->SetColor(tint);
        ItemObject* object = nullptr;
        ItemObject::Instantiate(nullptr, [&](ItemObject* o) { object = o; });
        // A fatal assertion can't be used in a function that returns a value, so this records the
        // failure and the next line returns null for the caller to check.
        EXPECT_NE(object, nullptr);
        if (object == nullptr) return nullptr;
        object->SetPosition(4, 7);
        bool done = false;
        object->Initialize(item, 3, [&] { done = true; });
        // Ends as soon as the pictures are ready, and gives up after ten frames so that a lost
        // callback fails the test instead of hanging it.
        for (int i = 0; i < 10 && !done; ++i) platform::Headless::Step();
        EXPECT_TRUE(done);
        return object;
    }
    static float Scale(const platform::SpriteRenderer* r) { return r->transform()->LocalScale().x; }
    testsupport::TempAssetDir assets;
};

TEST_F(ItemPictureTest, LayersStackBottomFirstWithTheShadowFlatBelow) {
    struct Layer {
        int order;
        float scale;
    };
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool skill;
        float recipeScale;
        std::vector<Layer> layers;
    };
    // Stacks count their sorting order up from 1, while a single layer takes 3. The recipe's scale
    // multiplies each layer, so Body at 1.5 gives 3.0. For a skill piece the first layer is
    // halved, 0.4 to 0.2, and the second is not. Missing art keeps its order and a scale of 1.
    const Case cases[] = {
        {"one layer draws above a stack", {"Sprite/T/Body"}, false, 1.0f, {{3, 2.0f}}},
        {"three layers", {"Sprite/T/Frame", "Sprite/T/Body", "Sprite/T/Mark"}, false, 1.0f,
         {{1, 0.4f}, {2, 2.0f}, {3, 1.0f}}},
        {"a skill piece's frame at half size", {"Sprite/T/Frame", "Sprite/T/Body"}, true, 1.0f,
         {{1, 0.2f}, {2, 2.0f}}},
        {"the recipe's scale", {"Sprite/T/Mark", "Sprite/T/Body"}, false, 1.5f, {{1, 1.5f}, {2, 3.0f}}},
        {"a layer without shipped art keeps its place", {"Sprite/T/None", "Sprite/T/Body"}, false, 1.0f,
         {{1, 1.0f}, {2, 2.0f}}},
    };
    for (const Case& c : cases) {
        ItemPaths recipe;
        recipe.Paths = c.paths;
        recipe.Skill = c.skill;
        recipe.Scale = c.recipeScale;
        // Tints the second layer where there is one: 1 % 1 is 0 for a single layer, 1 % 2 and 1 %
        // 3 are 1.
        recipe.ColorLayer = 1 % static_cast<int>(c.paths.size());
        recipe.OffsetZ = 0.25f;
        recipe.ShadowScale = 0.5f;
        ItemObject* item = Make(recipe, platform::Color(0.2f, 0.4f, 0.6f, 1));
        ASSERT_NE(item, nullptr) << c.name;
        const auto renderers = item->Renderers();
        // One more than the layers, because the shadow comes last in the list.
        ASSERT_EQ(renderers.size(), c.layers.size() + 1) << c.name;
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const platform::SpriteRenderer* r = renderers[i];
            EXPECT_EQ(r->sortingOrder(), c.layers[i].order) << c.name << " layer " << i;
            EXPECT_FLOAT_EQ(Scale(r), c.layers[i].scale) << c.name << " layer " << i;
            EXPECT_EQ(r->sortingLayerName(), "Item");
            EXPECT_EQ(r->maskInteraction, Interaction::VisibleInsideMask);
            EXPECT_EQ(r->gameObject()->Parent(), item->gameObject());
            const bool tinted = static_cast<int>(i) == recipe.ColorLayer;
            EXPECT_EQ(r->color, tinted ? platform::Color(0.2f, 0.4f, 0.6f, 1) : platform::Color::White())
                << c.name << " layer " << i;
        }
        const platform::SpriteRenderer* shadow = renderers.back();
        EXPECT_EQ(shadow->gameObject(), item->Shadow());
        EXPECT_EQ(shadow->gameObject()->Parent(), nullptr) << "stays flat while the item turns";
        EXPECT_EQ(shadow->sortingOrder(), 0);
        EXPECT_FLOAT_EQ(shadow->color.a, 0.6f);
        EXPECT_FLOAT_EQ(Scale(shadow), 0.25f) << "0.5 x 100 / 200 pixels";
        // The item stands 0.3 above its cell, shifted by the recipe; the shadow lies on the cell.
        const platform::Vector3 cell = BasicObject::CalcPosition(4, 7);
        // Make placed the item before Initialize handed it the recipe. Placing it again on the
        // same cell brings in the recipe's offset and moves the finished shadow.
        item->SetPosition(4, 7);
        EXPECT_FLOAT_EQ(item->transform()->Position().y, 0.3f);
        EXPECT_FLOAT_EQ(item->transform()->Position().z, cell.z + 0.25f);
        EXPECT_FLOAT_EQ(shadow->transform()->Position().x, cell.x);
        EXPECT_FLOAT_EQ(shadow->transform()->Position().y, 0.01f);
        EXPECT_FLOAT_EQ(shadow->transform()->Position().z, cell.z);
        EXPECT_EQ(item->RoomId, 3);

        item->SetVisible(nullptr);
        EXPECT_TRUE(AllRenderers(*item, Interaction::None)) << c.name;
        // The shadow is no child of the item, so destroying the item does not take it along by
        // itself; the item has to see to it. This also keeps one case's shadow from being found in
        // the next.
        platform::Object::Destroy(item->gameObject());
        platform::Headless::Step();
        EXPECT_FALSE(Alive("Shadow")) << c.name;
    }
}

TEST_F(ItemPictureTest, AnItemGoneBeforeItsPicturesArriveBuildsNothing) {
    auto item = std::make_shared<UseItem>();
    ItemPaths recipe;
    recipe.Paths = {"Sprite/T/Body"};
    item->SetItemPath(recipe);
    ItemObject* object = nullptr;
    ItemObject::Instantiate(nullptr, [&](ItemObject* o) { object = o; });
    ASSERT_NE(object, nullptr);
    // Raised after the prefab has arrived, so that just the picture loads are delayed and the item
    // can be destroyed while they are under way.
    platform::Resources::SetAsyncLatency(3);
    bool done = false;
    object->Initialize(item, 1, [&] { done = true; });
    platform::Object::Destroy(object->gameObject());
    // Ten frames are well past the latency of 3, so a late arrival would have had time to call
    // back or leave a shadow behind.
    platform::Headless::StepFrames(10);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Alive("Shadow"));
}

TEST_F(FloorItemsTest, TheGoalCarriesItsStepModelAndShowsItWhenMadeVisible) {
    GoalObject* goal = nullptr;
    GoalObject::Instantiate(5, [&](GoalObject* g) { goal = g; });
    // The goal may arrive some frames later, so this steps until the callback has set it, ten
    // frames at most.
    for (int i = 0; i < 10 && goal == nullptr; ++i) platform::Headless::Step();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->RoomId, 5);
    EXPECT_FLOAT_EQ(goal->OffsetY, 0.0f);
    GoalModelBridge* model = goal->ModelBridge();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->gameObject()->Parent(), goal->gameObject());
    EXPECT_EQ(model->transform()->LocalPosition(), platform::Vector3(0, 0, 0));
    EXPECT_EQ(model->ShaderName(), "Custom/ConstantShader") << "hidden under the fog";

    // With a zero local position and no height offset, the model must stand exactly on the cell,
    // unlike an item, which floats 0.3 above it.
    goal->SetPosition(2, 3);
    EXPECT_EQ(model->transform()->Position(), BasicObject::CalcPosition(2, 3));
    const platform::Color floorColour(0.9f, 0.3f, 0.5f, 1);
    goal->SetColor(floorColour);
    EXPECT_EQ(goal->Color(), floorColour);
    // For the goal, becoming visible swaps the model's shader, where an item changes the mask
    // setting of its sprites.
    goal->SetVisible(nullptr);
    EXPECT_EQ(model->ShaderName(), "Custom/ConstantShaderNonMask");

}

}  // namespace
