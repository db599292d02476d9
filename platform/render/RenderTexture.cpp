/*
 * Fills render targets with RGBA bytes and recycles temporary ones through one static pool.
 * GetTemporary takes a free target of the same size or makes a new one, and ReleaseTemporary puts
 * it back, keeping at most 32 idle targets across all sizes. Both adjust the count that
 * TemporaryInUse reports, so pair each take with one release.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

struct Pool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    int inUse = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : Texture("", 0, 0, Color::Clear()) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    SetPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
    Pool& pool = ThePool();
    ++pool.inUse;
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
        // The request is clamped like the constructor's sizes, so -5 by 10 matches a pooled 0 by
        // 10 target.
        if ((*it)->Width() != std::max(width, 0) || (*it)->Height() != std::max(height, 0)) continue;
        // Copied before the erase, which invalidates the iterator and drops the pool's own
        // reference.
        std::shared_ptr<RenderTexture> target = *it;
        pool.free.erase(it);
        target->Clear(Color::Clear());
        return target;
    }
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    Pool& pool = ThePool();
    // Releasing a target that already lies in the pool stops here; otherwise it would be counted
    // down twice and could be handed to two takers.
    if (std::find(pool.free.begin(), pool.free.end(), target) != pool.free.end()) return;
    --pool.inUse;
    // A few per size are enough for a frame's chain; the rest go.
    if (pool.free.size() < 32) pool.free.push_back(target);
}

int RenderTexture::TemporaryInUse() { return ThePool().inUse; }

void RenderTexture::Clear(const Color& color) {
    // Clamping first keeps the result within a byte; 0.5 gives 127.5, which lround takes to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    std::vector<uint8_t> pixels(static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * 4u);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = px[i % 4];
    SetPixels(Width(), Height(), std::move(pixels));
}

}  // namespace platform
