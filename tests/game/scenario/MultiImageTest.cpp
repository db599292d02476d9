// The layered picture built from its template: one image per sprite, sprite 0
// in front, each layer tinted on its own, the whole put under its parent.
#include <gtest/gtest.h>

#include "game/core/ResourceSystem.h"
#include "game/scenario/MultiImage.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// A template parsed from JSON is registered under one path, so the test can instantiate a layered
// picture by that path and needs no prefab file. The finished component arrives through a
// callback, so the test steps the headless loop until it is there. From then on layer indices and
// child indices are compared, which run in opposite directions, along with the sprite, size and
// tint of the layers.
constexpr const char* kPath = "Prefab/Test/Layered";

class MultiImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::GameObject::Create("ResourceSystem")->AddComponent<ResourceSystem>();
        platform::Resources::Add(kPath, platform::Template::Parse(kPath, R"({"objects":[{"name":"Layered",
            "rect":{"sizeDelta":[40,30]},
            "components":[{"type":"MultiImage","_width":40,"_height":30,"_sprites":[
                "Sprite/Adventure/DiziColor","Sprite/Adventure/DiziActionArmor","Sprite/Adventure/DiziActionLine"]}]}]})"));
    }
};

TEST_F(MultiImageTest, EachSpriteBecomesALayerWithSpriteZeroInFrontUnderTheParent) {
    platform::GameObject* parent = platform::UILayout::CreateUIObject("Holder", nullptr);
    MultiImage* made = nullptr;
    MultiImage::Instantiate(parent, kPath, [&](MultiImage* m) { made = m; });
    // The callback may come during Instantiate or some frames later, so the loop stops as soon as
    // it has run and gives up after three steps. The assertion below then reports a component that
    // did not arrive.
    for (int i = 0; i < 3 && made == nullptr; ++i) platform::Headless::Step();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->Parent(), parent);
    EXPECT_EQ(made->transform()->LocalPosition(), (platform::Vector3{0, 0, 0}));
    ASSERT_EQ(made->SpriteCount(), 3);

    const auto& children = made->gameObject()->Children();
    ASSERT_EQ(children.size(), 3u);
    const char* sprites[] = {"Sprite/Adventure/DiziColor", "Sprite/Adventure/DiziActionArmor",
                             "Sprite/Adventure/DiziActionLine"};
    // With three sprites, layer 0 is child 2, layer 1 is child 1 and layer 2 is child 0.
    for (int i = 0; i < 3; ++i) {
        platform::Image* layer = made->Layer(i);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->sprite, nullptr);
        EXPECT_EQ(layer->sprite->Path(), sprites[i]);
        EXPECT_EQ(layer->gameObject()->Name(), "Image");
        // Children draw in order: the first sprite is the last child, on top.
        EXPECT_EQ(children[static_cast<size_t>(2 - i)], layer->gameObject());
        auto* rect = dynamic_cast<platform::RectTransform*>(layer->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->SizeDelta(), (platform::Vector2{40, 30}));
    }

    // Only the middle layer is tinted, so a colour that spread to a neighbour would show in layer
    // 0 or layer 2, which must stay white. Index 7 lies past the last valid index, 2.
    made->SetColor(1, {1, 0, 0, 1});
    made->SetColor(7, {0, 1, 0, 1});  // no such layer: ignored
    EXPECT_EQ(made->Layer(1)->color, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(made->Layer(0)->color, platform::Color::White());
    EXPECT_EQ(made->Layer(2)->color, platform::Color::White());
}

}  // namespace
