#pragma once
// Pictures for the fill and blit tables: surfaces of noise to draw over, and
// the test that two pictures agree, naming the first pixel where they part;
// the painter's worker group of a given size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

// The painter's worker group made with this many threads, whatever the
// machine, while this lasts.
class ScopedFillThreads {
public:
    explicit ScopedFillThreads(int threads) { setenv("QM_FILL_THREADS", std::to_string(threads).c_str(), 1); }
    ~ScopedFillThreads() {
        if (_had)
            setenv("QM_FILL_THREADS", _before.c_str(), 1);
        else
            unsetenv("QM_FILL_THREADS");
    }
    ScopedFillThreads(const ScopedFillThreads&) = delete;
    ScopedFillThreads& operator=(const ScopedFillThreads&) = delete;

private:
    bool _had = std::getenv("QM_FILL_THREADS") != nullptr;
    std::string _before = _had ? std::getenv("QM_FILL_THREADS") : "";
};

}  // namespace testsupport
