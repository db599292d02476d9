/*
 * Keeps one renderer texture per engine texture, keyed by the engine texture's address, and on
 * demand a second copy of its pixels for software blending. Get, IsOpaque and Pixels all go
 * through Find, which uploads again when owner, version or size differs and stamps the entry with
 * the current frame. EndFrame advances that frame count and drops entries, so a pointer handed out
 * can die there or at the next lookup after a change.
 */
#include "platform/backend/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/asset/Texture.h"

namespace platform {

namespace {

// An entry last looked up in frame 10 survives the EndFrame that reaches 310 and goes at 311.
constexpr uint64_t kKeepFrames = 300;

SDL_Texture* Upload(SDL_Renderer* renderer, const Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    // Engine rows run from the bottom; the renderer's from the top.
    const auto& src = texture.Pixels();
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(src.size());
    // With three rows, output row 0 is source row 2; the source must hold width * height * 4
    // bytes.
    for (int y = 0; y < h; ++y)
        std::copy_n(src.data() + static_cast<size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    SDL_UpdateTexture(t, nullptr, flipped.data(), static_cast<int>(row));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

bool EveryPixelOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

}  // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, e] : _entries)
        if (e.uploaded) SDL_DestroyTexture(e.uploaded);
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    const Entry* e = Find(texture);
    return e != nullptr ? e->uploaded : nullptr;
}

SdlTextureCache::Entry* SdlTextureCache::Find(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->HasPixels() || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    // A new address gets an empty entry, whose expired owner forces the upload below. The owner
    // test also catches a new texture living at a dead one's address.
    Entry& e = _entries[texture.get()];
    // The same texture when it shares the kept one's owner (told apart
    // without taking a reference: every image asks every frame).
    const bool sameOwner = !e.owner.expired() && !e.owner.owner_before(texture) && !texture.owner_before(e.owner);
    if (!sameOwner || e.version != texture->Version() || e.width != texture->Width() ||
        e.height != texture->Height()) {
        if (e.uploaded) SDL_DestroyTexture(e.uploaded);
        e.owner = texture;
        // A failed upload leaves null here and is not tried again until the owner, version or size
        // changes.
        e.uploaded = Upload(_renderer, *texture);
        // The blending copy shows the old pixels; Pixels makes it anew when next asked.
        e.pixels.reset();
        e.opaque = e.uploaded && EveryPixelOpaque(texture->Pixels());
        e.version = texture->Version();
        e.width = texture->Width();
        e.height = texture->Height();
    }
    e.lastUsed = _frame;
    return e.uploaded ? &e : nullptr;
}

bool SdlTextureCache::IsOpaque(const std::shared_ptr<Texture>& texture) {
    const Entry* e = Find(texture);
    return e != nullptr && e->opaque;
}

const SdlBlitSource* SdlTextureCache::Pixels(const std::shared_ptr<Texture>& texture) {
    Entry* found = Find(texture);
    if (found == nullptr) return nullptr;
    Entry& e = *found;
    if (!e.pixels) {
        // As uploaded: rows from the top, bytes red, green, blue, alpha.
        const int w = texture->Width(), h = texture->Height();
        const auto& src = texture->Pixels();
        std::vector<uint32_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                        src.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4,
                        static_cast<size_t>(w) * 4);
        // On a little-endian machine the two formats are one: bytes 1, 2, 3, 4 read as 0x04030201,
        // alpha highest.
        constexpr bool kAbgr = SDL_PIXELFORMAT_RGBA32 == SDL_PIXELFORMAT_ABGR8888;
        e.pixels = std::make_unique<SdlBlitSource>(rows.data(), w, h, w,
                                                   kAbgr ? SdlBlitSource::Order::Abgr : SdlBlitSource::Order::Argb);
    }
    return e.pixels.get();
}

void SdlTextureCache::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The weak owner keeps no texture alive, so a dead one's upload goes at the next EndFrame,
        // without the wait.
        if (it->second.owner.expired() || _frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.uploaded) SDL_DestroyTexture(it->second.uploaded);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
