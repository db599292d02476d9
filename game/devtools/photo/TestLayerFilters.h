#pragma once
// Camera components that try the filters on layers of their own: one blurs
// what lies on the layer "Blur" with Gaussian weights and blooms the whole
// picture; the other blooms only what lies on the layer "Bloom" and lays it
// over the rest.
#include <array>
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraImage.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

class TestBlurFilter : public CustomBehaviour, public platform::ImageEffect {
    PLATFORM_REGISTRABLE(TestBlurFilter);

public:
    static constexpr int _levels = 8;

    // w(i) = e^(-0.5 (2i)^2 / (blur^2 * 0.001)) for i from 0, each divided by
    // w(0) + 2 (w(1) + ...): the centre and the taps on both sides sum to 1.
    static std::vector<float> Weights(float blur, int count);

    // The camera's picture (its main image): the blurred layer and the bloom
    // of the whole go to the destination.
    void OnRenderImage(const std::shared_ptr<platform::Texture>& source,
                       platform::RenderTexture& destination) override;

    float _offset = 1.0f;
    float _blur = 100.0f;
    int _weightCount = 10;
    float _intensity = 1.0f;
    float _threshold = 0.0f;

    const std::vector<float>& GaussWeights() const { return _weights; }
    platform::Camera* DeferredCamera() const { return _deferredCamera.get(); }
    const std::shared_ptr<platform::RenderTexture>& BlurTarget() const { return _blurTarget; }
    const std::shared_ptr<platform::RenderTexture>& GaussTarget() const { return _gaussTarget; }

protected:
    void OnEnable() override;

private:
    bool _made = false;
    platform::Ref<platform::Camera> _camera;
    platform::Ref<platform::Camera> _deferredCamera;
    platform::Material _postMaterial{"Filter/TestPost"};
    platform::Material _blurMaterial{"Custom/BlurEffect"};
    platform::Material _bloomMaterial{"Filter/Bloom"};
    std::shared_ptr<platform::RenderTexture> _gaussTarget, _copyTarget, _blurTarget, _bloomedTarget;
    std::array<std::shared_ptr<platform::RenderTexture>, _levels> _bloomLevels;
    std::vector<float> _weights;
};

class TestLayerFilter : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TestLayerFilter);

public:
    const std::shared_ptr<platform::RenderTexture>& MainTarget() const { return _mainTarget; }
    const std::shared_ptr<platform::RenderTexture>& SubTarget() const { return _subTarget; }

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::RenderTexture> _mainTarget, _subTarget;
};
