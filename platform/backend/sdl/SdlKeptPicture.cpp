/*
 * Saves repainting an unchanged picture by reading the painted pixels back into a streaming
 * texture and copying that texture on later frames. Next compares each frame's key with the one
 * before and chooses the step. Keep must run after the painting it reads, and Show relies on a
 * Keep that succeeded, which Next checks through _kept.
 */
#include "platform/backend/sdl/SdlKeptPicture.h"

#include <string>

#include <SDL.h>

#include "platform/object/Log.h"

namespace platform {

bool SdlPictureKey::SameAs(const SdlPictureKey& earlier) const {
    if (_words != earlier._words) return false;
    for (const auto& owner : earlier._owners)
        if (owner.expired()) return false;
    return true;
}

SdlKeptPicture::~SdlKeptPicture() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
}

SdlKeptPicture::Step SdlKeptPicture::Next(SdlPictureKey& key) {
    const bool same = _keyed && key.SameAs(_key);
    // Must follow the comparison, which needs the earlier key; the caller gets the old key's
    // buffers back to refill.
    _key.Swap(key);
    _keyed = true;
    if (!same) {
        _kept = false;
        return Step::Paint;
    }
    // With one key on three frames running: Paint, PaintAndKeep, then Copy if Keep succeeded.
    return _kept ? Step::Copy : Step::PaintAndKeep;
}

void SdlKeptPicture::Forget() {
    _keyed = false;
    _kept = false;
}

bool SdlKeptPicture::Possible() const {
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    return sx == 1.0f && sy == 1.0f;
}

bool SdlKeptPicture::Keep() {
    // Cleared first, so an early return leaves no older picture for Next to copy.
    _kept = false;
    if (!Possible()) return false;
    // Unscaled, the viewport's logical rectangle is the one of its pixels.
    SDL_Rect area{};
    SDL_RenderGetViewport(_renderer, &area);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (target != nullptr)
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    else
        format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(_renderer));
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
    if (area.w <= 0 || area.h <= 0) return false;
    // The texture is reused until the viewport's size or the pixel format changes.
    if (_texture == nullptr || _width != area.w || _height != area.h || _format != format) {
        if (_texture != nullptr) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
        _width = area.w;
        _height = area.h;
        _format = format;
        if (_texture == nullptr) {
            Log::Warning(std::string("desktop: the world's picture cannot be kept: ") + SDL_GetError());
            Forget();
            return false;
        }
        // Copied over the cleared frame as it stands, alpha and all.
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_texture, nullptr, &pixels, &pitch) != 0) {
        Forget();
        return false;
    }
    const bool read = SDL_RenderReadPixels(_renderer, &area, format, pixels, pitch) == 0;
    // Unlocked before the result is looked at, so a failed read also releases the lock.
    SDL_UnlockTexture(_texture);
    if (!read) {
        Forget();
        return false;
    }
    _kept = true;
    return true;
}

void SdlKeptPicture::Show() {
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
}

}  // namespace platform
