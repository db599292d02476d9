#pragma once
// A test bench for our own pixel routines against the software renderer's:
// two square surfaces of the same random colours, one drawn by the renderer,
// the other by the routine, compared colour by colour. The routines stand in
// for the renderer only where such a check passes once at load.
#include <SDL.h>

#include <cstdint>
#include <random>

#include "platform/backend/sdl/SdlSoftFill.h"

namespace platform {

class SdlRendererCheck {
public:
    // `seed` picks the starting colours; the generator goes on for the drawing.
    SdlRendererCheck(int size, uint32_t seed);
    ~SdlRendererCheck();
    SdlRendererCheck(const SdlRendererCheck&) = delete;
    SdlRendererCheck& operator=(const SdlRendererCheck&) = delete;

    // Whether both surfaces and the renderer were made.
    bool Ready() const { return _ready; }
    // Draws into the first surface.
    SDL_Renderer* Renderer() const { return _renderer; }
    // The second surface, for the routine under test.
    const SdlFillTarget& Target() const { return _target; }
    std::mt19937& Random() { return _random; }
    // Whether every pixel's colour agrees so far (alpha left out: the window has none).
    bool Same() const;

private:
    SDL_Surface* _expected = nullptr;
    SDL_Surface* _actual = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SdlFillTarget _target;
    std::mt19937 _random;
    bool _ready = false;
};

}  // namespace platform
