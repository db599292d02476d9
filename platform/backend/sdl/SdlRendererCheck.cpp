/*
 * Seeds two equal surfaces with one random picture, lets SDL draw on the first and the routine
 * under test on the second, then compares them.
 */
#include "platform/backend/sdl/SdlRendererCheck.h"

namespace platform {

SdlRendererCheck::SdlRendererCheck(int size, uint32_t seed) : _random(seed) {
    _expected = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGB888);
    _actual = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGB888);
    _renderer = _expected && _actual ? SDL_CreateSoftwareRenderer(_expected) : nullptr;
    _ready = _renderer != nullptr && _target.From(_actual);
    if (!_ready) return;
    auto* e = static_cast<uint32_t*>(_expected->pixels);
    auto* a = static_cast<uint32_t*>(_actual->pixels);
    // One running index covers all rows, which needs a pitch of exactly size * 4 bytes.
    for (int i = 0; i < size * size; ++i) e[i] = a[i] = static_cast<uint32_t>(_random()) & 0xffffff;
}

SdlRendererCheck::~SdlRendererCheck() {
    // Goes before _expected, the surface it draws into.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_expected) SDL_FreeSurface(_expected);
    if (_actual) SDL_FreeSurface(_actual);
}

bool SdlRendererCheck::Same() const {
    // A failed setup counts as a mismatch; callers flush the renderer first, as its draws are
    // queued.
    if (!_ready) return false;
    const auto* e = static_cast<const uint32_t*>(_expected->pixels);
    const auto* a = static_cast<const uint32_t*>(_actual->pixels);
    const int n = _expected->w * _expected->h;
    for (int i = 0; i < n; ++i)
        if ((e[i] & 0xffffff) != (a[i] & 0xffffff)) return false;
    return true;
}

}  // namespace platform
