/*
 * Builds a raw image from a template, checks its texture, UV rectangle and pointer hit, then
 * checks that malformed UV rectangles are rejected.
 */
#include "platform/ui/RawImage.h"

#include "UiFixture.h"
#include "platform/asset/Template.h"
#include "platform/object/Log.h"

namespace {

class RawImageTest : public UiFixture {};

TEST_F(RawImageTest, TextureAndUvRectComeFromTheTemplate) {
    auto layout = platform::Template::Parse(
        "Test/Raw", R"({"objects": [{"name": "Photo", "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "RawImage", "texture": "Sprite/MaskBase", "uvRect": [0, 0.5, 1, 0.5]}]}]})");
    ASSERT_TRUE(layout);
    platform::GameObject* photo = platform::UILayout::Build(layout, canvasObject);
    auto* raw = photo->GetComponent<platform::RawImage>();
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->Width(), 256);
    // The four template numbers are x, y, width and height, so this selects half of the texture's
    // height.
    EXPECT_EQ(raw->uvRect, platform::Rect(0, 0.5f, 1, 0.5f));
    // A graphic like any other: it catches the pointer over its rectangle.
    EXPECT_TRUE(platform::EventSystem::IsPointerOverUI({540, 960}));

    // The log switch is static, so it is turned back on after the loop.
    platform::Log::SetEnabled(false);
    // Too few numbers, a string, and a non-number element each make the whole parse return null.
    for (const char* bad : {"[0, 0, 1]", "\"full\"", "[0, 0, 1, \"x\"]"}) {
        std::string json =
            std::string(
                R"({"objects": [{"name": "P", "rect": {}, "components": [{"type": "RawImage", "uvRect": )") +
            bad + "}]}]}";
        EXPECT_EQ(platform::Template::Parse("Test/RawBad", json), nullptr) << bad;
    }
    platform::Log::SetEnabled(true);
}

}  // namespace
