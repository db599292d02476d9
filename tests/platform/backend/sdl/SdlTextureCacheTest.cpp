// The renderer's copies of engine textures: a texture's pixels are the ones
// last given to it, also for a new texture where a dropped one lived.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/asset/Texture.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace platform {
namespace {

std::shared_ptr<Texture> Plain(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto texture = std::make_shared<Texture>("Sprite/Test/plain", 4, 3, Color::White());
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 3; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    EXPECT_TRUE(texture->SetPixels(4, 3, std::move(rgba)));
    return texture;
}

// Alpha, red, green, blue of the kept pixels' first one.
uint32_t FirstPixel(const SdlBlitSource* pixels) {
    return pixels != nullptr && pixels->Width() > 0 ? pixels->Row(0)[0] : 0;
}

TEST(SdlTextureCacheTest, PixelsFollowTheTextureTheyAreAskedFor) {
    SdlWindowOptions options;
    options.offscreen = true;
    options.screenWidth = 32;
    options.screenHeight = 32;
    SdlWindow window;
    ASSERT_TRUE(window.Open(options)) << window.Error();
    SdlTextureCache cache(window.Renderer());

    std::shared_ptr<Texture> texture = Plain(10, 20, 30, 255);
    ASSERT_NE(cache.Get(texture), nullptr);
    EXPECT_EQ(FirstPixel(cache.Pixels(texture)), 0xff0a141eu);
    EXPECT_TRUE(cache.IsOpaque(texture));

    // New pixels for the same texture.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 3; ++i) rgba.insert(rgba.end(), {200, 100, 50, 128});
    ASSERT_TRUE(texture->SetPixels(4, 3, std::move(rgba)));
    EXPECT_EQ(FirstPixel(cache.Pixels(texture)), 0x80c86432u);
    EXPECT_FALSE(cache.IsOpaque(texture));

    // Textures dropped and made again, often at the same place: each shows its own.
    for (uint8_t shade : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        texture.reset();
        texture = Plain(shade, shade, shade, 255);
        EXPECT_EQ(FirstPixel(cache.Pixels(texture)), 0xff000000u | (uint32_t{shade} * 0x010101u)) << int{shade};
    }

    // None for a texture without pixels.
    const auto missing = std::make_shared<Texture>("Sprite/Test/missing", 4, 4, Color::White());
    EXPECT_EQ(cache.Get(missing), nullptr);
    EXPECT_EQ(cache.Pixels(missing), nullptr);
    EXPECT_FALSE(cache.IsOpaque(missing));
}

}  // namespace
}  // namespace platform
