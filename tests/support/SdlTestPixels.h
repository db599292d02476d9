#pragma once
// Pictures for the fill and blit tables: surfaces of noise to draw over, and
// the test that two pictures agree, naming the first pixel where they part.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace testsupport {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline Surface Noise(int width, int height, Uint32 format, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    std::mt19937 random(seed);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < width * height; ++i) pixels[i] = static_cast<Uint32>(random());
    return s;
}

// Whether the pixels agree in the bits of `used`; the names say which is which.
inline ::testing::AssertionResult SamePixels(const SDL_Surface* expected, const SDL_Surface* actual,
                                             const char* expectedName, const char* actualName,
                                             Uint32 used = 0xffffffffu) {
    const int width = expected->w, height = expected->h;
    const auto* e = static_cast<const Uint32*>(expected->pixels);
    const auto* a = static_cast<const Uint32*>(actual->pixels);
    int differing = 0;
    std::string first;
    for (int i = 0; i < width * height; ++i)
        if ((e[i] & used) != (a[i] & used) && differing++ == 0)
            first = "at " + std::to_string(i % width) + "," + std::to_string(i / width) + ": " + expectedName + " " +
                    std::to_string(e[i] & used) + ", " + actualName + " " + std::to_string(a[i] & used);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first " << first;
}

}  // namespace testsupport
