/*
 * Checks that a SortingLayer component puts its layer name and order onto the SpriteRenderer of
 * its own object when a headless frame runs. Each test builds its objects, steps the platform and
 * reads the values back from the renderer. The fixture resets the headless platform before and
 * after each test.
 */
#include "game/core/SortingLayer.h"

#include <gtest/gtest.h>

#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class SortingLayerComponentTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Headless::Reset(); }
    void TearDown() override { platform::Headless::Reset(); }
};

TEST_F(SortingLayerComponentTest, TemplateValuesAreKeptOnTheRendererEveryFrame) {
    auto t = platform::Template::Parse("Prefab/Sorted", R"({"objects": [{"name": "Sorted",
        "components": [{"type": "SpriteRenderer"},
                       {"type": "SortingLayer", "layerName": "MapMask", "orderInLayer": 7}]}]})");
    ASSERT_TRUE(t);
    platform::GameObject* o = t->Instantiate();
    ASSERT_NE(o, nullptr);
    auto* renderer = o->GetComponent<platform::SpriteRenderer>();
    platform::Headless::Step();
    EXPECT_EQ(renderer->sortingLayerName(), "MapMask");
    EXPECT_EQ(renderer->sortingOrder(), 7);

    // Overwrites both values on the renderer but changes only the order on the component. The next
    // step must bring back "MapMask" and carry over the 2, which a component that applied its
    // values just once would fail.
    renderer->SetSortingLayerName("Item");
    renderer->SetSortingOrder(-3);
    o->GetComponent<SortingLayer>()->orderInLayer = 2;
    platform::Headless::Step();
    EXPECT_EQ(renderer->sortingLayerName(), "MapMask");
    EXPECT_EQ(renderer->sortingOrder(), 2);
}

TEST_F(SortingLayerComponentTest, DefaultsAndAnObjectWithoutRenderer) {
    platform::GameObject* plain = platform::GameObject::Create("Plain");
    // There is no renderer beside this component, so the step below must get past it without one.
    plain->AddComponent<SortingLayer>();
    platform::GameObject* o = platform::GameObject::Create("Sprite");
    auto* renderer = o->AddComponent<platform::SpriteRenderer>();
    renderer->SetSortingLayerName("Alpha");
    renderer->SetSortingOrder(5);
    o->AddComponent<SortingLayer>();
    platform::Headless::Step();
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(renderer->sortingOrder(), 0);
}

}  // namespace
