#pragma once
// Bloom: the bright parts of a picture blurred by successive halvings and
// laid back over it; and the combine filter, which draws a main picture
// with a second one over it. The shaders "Filter/Bloom" and "Filter/Combine"
// do the pixel work; these fix which pass runs when.
#include <array>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/render/CameraImage.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

class BloomFilter : public CustomBehaviour, public platform::ImageEffect {
    PLATFORM_REGISTRABLE(BloomFilter);

public:
    static constexpr int _iteration = 8;

    // A camera's finished picture into the destination.
    void OnRenderImage(const std::shared_ptr<platform::Texture>& source,
                       platform::RenderTexture& destination) override;

    float _threshold = 1.0f;
    float _intensity = 2.0f;
    bool _debug = false;
    const platform::Material& Material() const { return _material; }

private:
    platform::Material _material{"Filter/Bloom"};
    std::array<std::shared_ptr<platform::RenderTexture>, _iteration> _renderTextures;
};

// The same bloom with its levels made once, for a screen's size.
class PostBloom {
public:
    static constexpr int _iteration = 8;

    void Initialize(int screenWidth, int screenHeight);
    void SetParameter(float threshold, float intensity);
    void Render(const std::shared_ptr<platform::Texture>& source, platform::RenderTexture& destination, bool debug);
    const platform::Material& Material() const { return _material; }
    const std::array<std::shared_ptr<platform::RenderTexture>, _iteration>& Levels() const { return _renderTextures; }

private:
    platform::Material _material{"Filter/Bloom"};
    std::array<std::shared_ptr<platform::RenderTexture>, _iteration> _renderTextures;
    int _screenWidth = 0, _screenHeight = 0;
};

class CombineFilter : public CustomBehaviour, public platform::ImageEffect {
    PLATFORM_REGISTRABLE(CombineFilter);

public:
    void SetTexture(std::shared_ptr<platform::RenderTexture> main, std::shared_ptr<platform::RenderTexture> sub);
    // Draws the main picture (not the camera's own) with the second over it.
    void OnRenderImage(const std::shared_ptr<platform::Texture>& source,
                       platform::RenderTexture& destination) override;
    const platform::Material& Material() const { return _material; }

private:
    std::shared_ptr<platform::RenderTexture> _mainTexture;
    std::shared_ptr<platform::RenderTexture> _subTexture;
    platform::Material _material{"Filter/Combine"};
};
