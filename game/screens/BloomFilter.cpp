/*
 * Runs bloom as a chain of blits: pass 0 draws the source at half size, pass 1 keeps halving, pass
 * 2 climbs back level by level, and pass 3 (4 in debug) writes the destination. BloomFilter
 * borrows temporary textures for each picture, while PostBloom reuses levels made once, so it
 * needs Initialize before Render has any to work with. CombineFilter instead blits the pair last
 * given to SetTexture.
 */
#include "game/screens/BloomFilter.h"

#include "platform/render/Graphics.h"

PLATFORM_REGISTER_COMPONENT(BloomFilter, "BloomFilter") {
    type.Field("_threshold", &BloomFilter::_threshold)
        .Field("_intensity", &BloomFilter::_intensity)
        .Field("_debug", &BloomFilter::_debug);
}

PLATFORM_REGISTER_COMPONENT(CombineFilter, "CombineFilter") {}

void BloomFilter::OnRenderImage(const std::shared_ptr<platform::Texture>& source,
                                platform::RenderTexture& destination) {
    using platform::Graphics;
    using platform::RenderTexture;
    _material.SetFloat("_Threshold", _threshold);
    _material.SetFloat("_Intensity", _intensity);
    _material.SetTexture("_SourceTex", source);
    int w = source ? source->Width() : 0, h = source ? source->Height() : 0;
    std::shared_ptr<platform::Texture> current = source;
    int n = 0;
    for (int i = 0; i < _iteration; ++i) {
        // Tested before halving, so no side falls below 2: a 20x12 source gives 10x6 and 5x3, then
        // stops because 3 is under 4. A null source counts as 0x0 and gets no level.
        if (w < 4 || h < 4) break;
        w /= 2;
        h /= 2;
        _renderTextures[static_cast<size_t>(i)] = RenderTexture::GetTemporary(w, h);
        Graphics::Blit(current, *_renderTextures[static_cast<size_t>(i)], _material, i == 0 ? 0 : 1);
        current = _renderTextures[static_cast<size_t>(i)];
        n = i + 1;
    }
    // Climbs from the second smallest level to level 0, giving level j + 1 back once it has been
    // read. With n = 2 only j = 0 runs; with n of 0 or 1 there is nothing to climb.
    for (int j = n - 2; j >= 0; --j) {
        Graphics::Blit(current, *_renderTextures[static_cast<size_t>(j)], _material, 2);
        RenderTexture::ReleaseTemporary(_renderTextures[static_cast<size_t>(j + 1)]);
        _renderTextures[static_cast<size_t>(j + 1)].reset();
        current = _renderTextures[static_cast<size_t>(j)];
    }
    Graphics::Blit(current, destination, _material, _debug ? 4 : 3);
    // Level 0 is the input of the last blit, so it can only be released after it. When n is 0
    // nothing was borrowed.
    if (n > 0) {
        RenderTexture::ReleaseTemporary(_renderTextures[0]);
        _renderTextures[0].reset();
    }
}

// Uses the same integer halving as Render, so the levels fit its passes: 1920x1080 gives 960x540
// first and 7x4 last.
void PostBloom::Initialize(int screenWidth, int screenHeight) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    int w = screenWidth, h = screenHeight;
    for (auto& level : _renderTextures) {
        w /= 2;
        h /= 2;
        level = std::make_shared<platform::RenderTexture>(w, h);
    }
}

// The values stay in the material; Render does not set them again.
void PostBloom::SetParameter(float threshold, float intensity) {
    _material.SetFloat("_Threshold", threshold);
    _material.SetFloat("_Intensity", intensity);
}

void PostBloom::Render(const std::shared_ptr<platform::Texture>& source, platform::RenderTexture& destination,
                       bool debug) {
    using platform::Graphics;
    _material.SetTexture("_SourceTex", source);
    // The size test runs on the screen's size; the levels were made for it.
    int w = _screenWidth, h = _screenHeight;
    std::shared_ptr<platform::Texture> current = source;
    int n = 0;
    // Also stops at a missing level, so before Initialize the source goes straight to the last
    // blit.
    for (int i = 0; i < _iteration && _renderTextures[static_cast<size_t>(i)]; ++i) {
        if (w < 4 || h < 4) break;
        w /= 2;
        h /= 2;
        Graphics::Blit(current, *_renderTextures[static_cast<size_t>(i)], _material, i == 0 ? 0 : 1);
        current = _renderTextures[static_cast<size_t>(i)];
        n = i + 1;
    }
    for (int j = n - 2; j >= 0; --j) {
        Graphics::Blit(current, *_renderTextures[static_cast<size_t>(j)], _material, 2);
        current = _renderTextures[static_cast<size_t>(j)];
    }
    Graphics::Blit(current, destination, _material, debug ? 4 : 3);
}

void CombineFilter::SetTexture(std::shared_ptr<platform::RenderTexture> main,
                               std::shared_ptr<platform::RenderTexture> sub) {
    _mainTexture = std::move(main);
    _subTexture = std::move(sub);
    _material.SetTexture("_MainTex", _mainTexture);
    _material.SetTexture("_SubTex", _subTexture);
}

void CombineFilter::OnRenderImage(const std::shared_ptr<platform::Texture>&, platform::RenderTexture& destination) {
    platform::Graphics::Blit(_mainTexture, destination, _material);
}
