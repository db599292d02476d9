/*
 * Two camera filters that treat one layer apart from the rest of the picture. TestBlurFilter draws
 * its layer with a camera of its own, blurs it at half size, runs bloom over the main picture and
 * merges the two in a last pass. TestLayerFilter uses three cameras instead: the main one and a
 * bloomed one each draw into a target, and a third combines them. Both build their cameras and
 * targets once, at the screen size of that moment.
 */
#include "game/devtools/photo/TestLayerFilters.h"

#include <cmath>

#include "game/screens/BloomFilter.h"
#include "platform/device/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/LayerMask.h"

PLATFORM_REGISTER_COMPONENT(TestBlurFilter, "TestBlurFilter") {
    type.Field("_offset", &TestBlurFilter::_offset)
        .Field("_blur", &TestBlurFilter::_blur)
        .Field("_weightCount", &TestBlurFilter::_weightCount)
        .Field("_intensity", &TestBlurFilter::_intensity)
        .Field("_threshold", &TestBlurFilter::_threshold);
}

PLATFORM_REGISTER_COMPONENT(TestLayerFilter, "TestLayerFilter") {}

namespace {

// A camera under `parent` at its place, copied from `from`; never the main one.
platform::Camera* ChildCamera(platform::GameObject* parent, const char* name, const platform::Camera& from) {
    auto* camera = platform::GameObject::Create(name, parent)->AddComponent<platform::Camera>();
    // The copy comes first, so callers can override the mask, clearing, depth and target
    // afterwards without losing those changes.
    camera->CopyFrom(from);
    return camera;
}

}  // namespace

// Builds one half of a symmetric bell curve, sampled at distances 0, 2, 4 and so on. With blur 100
// the divisor is 100 * 100 * 0.001 = 10, so a count of 3 gives raw weights of about 1, 0.819 and
// 0.449. Blur must not be zero, or the centre weight becomes 0 / 0; a count of zero gives an empty
// list.
std::vector<float> TestBlurFilter::Weights(float blur, int count) {
    std::vector<float> weights;
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float r = 2.0f * static_cast<float>(i);
        const float w = std::exp(-0.5f * (r * r) / (blur * blur * 0.001f));
        weights.push_back(w);
        // Every weight but the centre one stands for a sample on both sides, so it counts twice.
        // The example totals about 3.536, and the weights become 0.283, 0.232 and 0.127, which add
        // up to 1 over both sides and keep the brightness unchanged.
        total += i == 0 ? w : 2.0f * w;
    }
    for (float& w : weights) w /= total;
    return weights;
}

void TestBlurFilter::OnEnable() {
    // Enabling the component again must not add a second child camera or new targets. Without a
    // camera the flag stays false, so a later enable tries again.
    if (_made) return;
    platform::Camera* camera = gameObject()->GetComponent<platform::Camera>();
    if (camera == nullptr) return;
    _made = true;
    _camera = camera;
    const int width = platform::Screen::Width(), height = platform::Screen::Height();
    _gaussTarget = std::make_shared<platform::RenderTexture>(width / 2, height / 2);
    _copyTarget = std::make_shared<platform::RenderTexture>(width / 2, height / 2);
    // The weights are computed once here, so later changes to _blur or _weightCount have no
    // effect, while _offset, _threshold and _intensity are read for each image.
    _weights = Weights(_blur, _weightCount);

    // The layer to blur is drawn apart, by a camera rendered on demand.
    platform::Camera* deferred = ChildCamera(gameObject(), "__deferred camera", *camera);
    deferred->SetEnabled(false);
    deferred->cullingMask = platform::LayerMask::GetMask("Blur");
    // The camera does not clear its target, so OnRenderImage clears it before each render;
    // otherwise earlier frames would remain in it.
    deferred->clearFlags = platform::Camera::ClearFlags::Nothing;
    deferred->backgroundColor = platform::Color::Clear();
    deferred->useOcclusionCulling = false;
    deferred->depth = 0.0f;
    _blurTarget = std::make_shared<platform::RenderTexture>(width, height);
    deferred->targetTexture = _blurTarget;
    _deferredCamera = deferred;

    int w = width / 2, h = height / 2;
    // Each level is half the one before, rounded down: a 1920 x 1080 screen gives 960 x 540, then
    // 480 x 270, 240 x 135 and 120 x 67, for as many levels as the array holds.
    for (auto& level : _bloomLevels) {
        level = std::make_shared<platform::RenderTexture>(w, h);
        w /= 2;
        h /= 2;
    }
    _bloomedTarget = std::make_shared<platform::RenderTexture>(width, height);
    _postMaterial.SetTexture("_BlurTex", _gaussTarget);
}

void TestBlurFilter::OnRenderImage(const std::shared_ptr<platform::Texture>& source,
                                   platform::RenderTexture& destination) {
    using platform::Graphics;
    // Without the setup the picture is passed on unchanged, so the camera still shows something.
    if (!_made || !_deferredCamera) {
        Graphics::Blit(source, destination);
        return;
    }
    _blurTarget->Clear(platform::Color::Clear());
    _deferredCamera->Render();

    // The layer is scaled down to half size first, because the blur pass needs a source other than
    // the target it writes to.
    Graphics::Blit(_blurTarget, *_copyTarget);
    _blurMaterial.SetFloatArray("_Weights", _weights);
    // Dividing by the target size turns an offset in pixels into texture coordinates: an offset of
    // 1 on a target 960 wide is about 0.00104.
    _blurMaterial.SetFloatArray("_Offsets", {_offset / static_cast<float>(_gaussTarget->Width()),
                                             _offset / static_cast<float>(_gaussTarget->Height()), 0.0f, 0.0f});
    Graphics::Blit(_copyTarget, *_gaussTarget, _blurMaterial);

    // Every level, without a size test: the levels were made for the screen.
    _bloomMaterial.SetFloat("_Threshold", _threshold);
    _bloomMaterial.SetFloat("_Intensity", _intensity);
    _bloomMaterial.SetTexture("_SourceTex", source);
    Graphics::Blit(source, *_bloomLevels[0], _bloomMaterial, 0);
    // Works down the chain, each level being filled from the larger one before it, so the order
    // matters.
    for (size_t i = 1; i < _bloomLevels.size(); ++i)
        Graphics::Blit(_bloomLevels[i - 1], *_bloomLevels[i], _bloomMaterial, 1);
    // Walks back up from the second smallest level to the largest. The test comes before the
    // decrement, so an unsigned index ends cleanly at 0: with four levels j is 2, 1, 0.
    for (size_t j = _bloomLevels.size() - 1; j-- > 0;)
        Graphics::Blit(_bloomLevels[j + 1], *_bloomLevels[j], _bloomMaterial, 2);
    Graphics::Blit(_bloomLevels[0], *_bloomedTarget, _bloomMaterial, 3);

    _postMaterial.SetTexture("_BlurTex", _gaussTarget);
    Graphics::Blit(_bloomedTarget, destination, _postMaterial);
}

void TestLayerFilter::Awake() {
    platform::Camera* camera = gameObject()->GetComponent<platform::Camera>();
    if (camera == nullptr) return;
    const int width = platform::Screen::Width(), height = platform::Screen::Height();
    _mainTarget = std::make_shared<platform::RenderTexture>(width, height);
    _subTarget = std::make_shared<platform::RenderTexture>(width, height);
    // The main camera now draws into a texture, so its picture reaches the screen only through the
    // combining camera below.
    camera->targetTexture = _mainTarget;

    platform::Camera* sub = ChildCamera(gameObject(), "__sub camera", *camera);
    sub->cullingMask = platform::LayerMask::GetMask("Bloom");
    sub->clearFlags = platform::Camera::ClearFlags::Nothing;
    sub->backgroundColor = platform::Color::Clear();
    sub->useOcclusionCulling = false;
    sub->depth = 0.0f;
    sub->targetTexture = _subTarget;
    // The bloom sits on the camera that draws the Bloom layer alone, so the main picture is left
    // as it is.
    sub->gameObject()->AddComponent<BloomFilter>();

    platform::Camera* combine = ChildCamera(gameObject(), "__combine camera", *camera);
    // An empty mask draws no objects; this camera exists to run the combining filter.
    combine->cullingMask = 0u;
    combine->clearFlags = platform::Camera::ClearFlags::Nothing;
    // A higher depth renders later, so the layer target is already filled when the two are
    // combined.
    combine->depth = 1.0f;
    combine->targetTexture = nullptr;
    combine->gameObject()->AddComponent<CombineFilter>()->SetTexture(_mainTarget, _subTarget);
}
