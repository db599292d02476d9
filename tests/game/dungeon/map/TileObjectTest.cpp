/*
 * Checks what a tile passes on to its model and what it holds back. A counting model is attached
 * to a tile, and each call on the tile is judged by how far the model's counters have moved.
 * Colours and lights are filtered by the tile, while the open state and the field of view go
 * through each time. Further tests cover a tile whose model has been destroyed and a tile built
 * from a template at a given cell.
 */
#include "game/dungeon/map/TileObject.h"

#include <gtest/gtest.h>

#include "game/dungeon/map/ModelBridge.h"
#include "platform/asset/Template.h"
#include "support/KernelTest.h"

namespace {

using platform::Color;

// Counts what reaches the model.
class CountingModel : public ModelBridge {
public:
    // Counts repeated values too, so a count that stays put means the tile held the call back.
    void SetColor(const Color& c) override { ++Colors, LastColor = c; }
    void SetOpen(bool open) override { ++Opens, LastOpen = open; }
    void SetLight(const Color& c) override { ++Lights, LastLight = c; }
    void SetFov(bool close) override { ++Fovs, LastFov = close; }
    Color GetColor() override { return LastColor; }
    int Colors = 0, Opens = 0, Lights = 0, Fovs = 0;
    Color LastColor, LastLight;
    bool LastOpen = false, LastFov = false;
};

class TileObjectTest : public testsupport::WorldTest {
protected:
    // The world's objects own both components; the pointers handed out are only borrowed.
    TileObject* Make(CountingModel** model) {
        auto* o = platform::GameObject::Create("Tile");
        *model = o->AddComponent<CountingModel>();
        auto* tile = o->AddComponent<TileObject>();
        tile->SetModel(*model);
        return tile;
    }
};

TEST_F(TileObjectTest, RepeatedColoursAndLightsDoNotReachTheModel) {
    CountingModel* model = nullptr;
    TileObject* tile = Make(&model);
    // The three counts are running totals since the tile was made, not changes per step, so the
    // order of the rows matters.
    struct Step {
        const char* What;
        bool Light;
        Color Value;
        bool Open;
        int Colors, Opens, Lights;
    };
    // In row two only alpha differs, so Colors stays at 1 while Opens goes to 2. In the last row
    // blue moves from 0.4 to 0.41, which is enough to send the light again.
    const Step steps[] = {
        {"first colour always reaches the model", false, Color(0.5f, 0.5f, 0.5f, 1), false, 1, 1, 0},
        {"alpha alone is not compared; open is passed on", false, Color(0.5f, 0.5f, 0.5f, 0.2f), true, 1, 2, 0},
        {"a new colour", false, Color(0.5f, 0.6f, 0.5f, 1), true, 2, 3, 0},
        {"first light", true, Color(0.4f, 0.4f, 0.4f, 1), false, 2, 3, 1},
        {"the same light", true, Color(0.4f, 0.4f, 0.4f, 0.1f), false, 2, 3, 1},
        {"one channel differs", true, Color(0.4f, 0.4f, 0.41f, 1), false, 2, 3, 2},
    };
    for (const Step& s : steps) {
        if (s.Light)
            tile->SetLight(s.Value);
        else
            tile->SetColor(s.Value, s.Open);
        EXPECT_EQ(model->Colors, s.Colors) << s.What;
        EXPECT_EQ(model->Opens, s.Opens) << s.What;
        EXPECT_EQ(model->Lights, s.Lights) << s.What;
        // SetLight carries no open flag, so the column means nothing in the light rows.
        if (!s.Light) {
            EXPECT_EQ(tile->Open, s.Open) << s.What;
        }
    }
    tile->SetFov(true);
    tile->SetFov(true);
    EXPECT_EQ(model->Fovs, 2) << "the field of view is the model's to filter";
}

TEST_F(TileObjectTest, WithoutAModelEveryCallIsAcceptedAndGetColorIsBlack) {
    CountingModel* model = nullptr;
    TileObject* tile = Make(&model);
    platform::Object::Destroy(model);
    // Destruction takes effect with the frame, so one has to pass before the model counts as gone.
    platform::Headless::Step();
    ASSERT_EQ(tile->Model(), nullptr) << "a destroyed model counts as absent";
    tile->SetColor(Color(1, 0, 0, 1), true);
    tile->SetLight(Color(1, 1, 1, 1));
    tile->SetFov(false);
    tile->Execute();
    // The tile keeps the open state itself, so it is recorded without a model.
    EXPECT_TRUE(tile->Open);
    EXPECT_EQ(tile->GetColor(), Color::Black());
}

TEST_F(TileObjectTest, ATileStandsOnItsCellAtTheTemplatesHeight) {
    // The position and scale are chosen to differ from the result: only the height 0.3 may
    // survive, while x and z come from the cell and the scale becomes 1.
    auto source = platform::Template::Parse(
        "Test/Tile", R"({"objects": [{"name": "Tile", "transform": {"position": [9, 0.3, 9], "scale": [2, 2, 2]}}]})");
    ASSERT_NE(source, nullptr);
    auto* parent = platform::GameObject::Create("Floor");
    TileObject* made = nullptr;
    TileObject::Instantiate(source, 4, 7, 90, parent->transform(), false, [&](TileObject* t) { made = t; });
    ASSERT_NE(made, nullptr) << "handed over before Instantiate returns";
    const platform::Vector3 p = made->transform()->Position();
    EXPECT_FLOAT_EQ(p.x, 4 * TileObject::Width());
    EXPECT_FLOAT_EQ(p.y, 0.3f);
    EXPECT_FLOAT_EQ(p.z, 7 * TileObject::Height());
    EXPECT_EQ(made->transform()->LocalScale(), platform::Vector3(1, 1, 1));
    EXPECT_EQ(made->gameObject()->Parent(), parent);
    EXPECT_EQ(made->X, 4);
    EXPECT_EQ(made->Z, 7);
    // The template has no model component, and a tile without one is still handed over.
    EXPECT_EQ(made->Model(), nullptr);

    bool called = false;
    TileObject::Instantiate(nullptr, 0, 0, 0, parent->transform(), false, [&](TileObject*) { called = true; });
    EXPECT_FALSE(called) << "nothing is built without a template";
}

}  // namespace
