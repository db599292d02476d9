#pragma once
// Engine textures uploaded to the renderer, once per pixel change. A texture
// without pixels (missing art) has no upload; callers draw its placeholder.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/backend/sdl/SdlSoftBlit.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture;

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's copy, or null for a texture without pixels.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // Whether every pixel of the renderer's copy is fully opaque (uploading
    // it first); false for a texture without pixels.
    bool IsOpaque(const std::shared_ptr<Texture>& texture);
    // The pixels of the renderer's copy, kept from the first call on while
    // they stay; null for a texture without pixels.
    const SdlBlitSource* Pixels(const std::shared_ptr<Texture>& texture);
    // Drops uploads of textures that are gone or were not drawn for a while.
    void EndFrame();
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture* uploaded = nullptr;
        uint64_t version = 0;  // the pixel version that was uploaded
        bool opaque = false;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        std::unique_ptr<SdlBlitSource> pixels;  // made on demand
    };
    // The entry of an uploaded texture, brought up to date; null for one without pixels.
    Entry* Find(const std::shared_ptr<Texture>& texture);

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture*, Entry> _entries;
    uint64_t _frame = 0;
};

}  // namespace platform
