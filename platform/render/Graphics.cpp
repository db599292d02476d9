#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination,
                    const Material& material) {
    const int dw = destination.Width(), dh = destination.Height();
    Color tint = material.color();
    if (material.HasProperty("_Range")) tint.a *= Clamp01(1.0f - material.GetFloat("_Range"));

    const bool sampled = source && source->HasPixels() && source->Width() > 0 && source->Height() > 0;
    const int sw = sampled ? source->Width() : 1, sh = sampled ? source->Height() : 1;
    std::vector<uint8_t> out(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4u);
    for (int y = 0; y < dh; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * sw / dw);
            float s[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (sampled) {
                const uint8_t* p =
                    source->Pixels().data() + (static_cast<size_t>(sy) * static_cast<size_t>(sw) + sx) * 4u;
                for (int i = 0; i < 4; ++i) s[i] = static_cast<float>(p[i]) / 255.0f;
            }
            uint8_t* d = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(dw) + x) * 4u;
            d[0] = ToByte(s[0] * tint.r);
            d[1] = ToByte(s[1] * tint.g);
            d[2] = ToByte(s[2] * tint.b);
            d[3] = ToByte(s[3] * tint.a);
        }
    }
    destination.SetPixels(dw, dh, std::move(out));
}

}  // namespace platform
