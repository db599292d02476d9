/*
 * Decides where a camera's picture goes and passes it through the image effects on the camera's
 * object. The installed CameraDrawing is called once a frame by a draw hook, or directly for a
 * single camera. The headless one fills images with the clear colour alone, yet still runs the
 * effects in full. Temporary images are given back by whichever function took them, except
 * FreshImage's, which its caller must release.
 */
#include "platform/render/CameraImage.h"

#include "platform/device/Screen.h"
#include "platform/object/FrameLoop.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace platform {

namespace {

// The first call creates the headless drawing and adds the frame hook, once. The hook asks for the
// drawing each time it runs, so one installed later takes over without a second hook.
std::shared_ptr<CameraDrawing>& Installed() {
    static std::shared_ptr<CameraDrawing> drawing = std::make_shared<HeadlessCameraDrawing>();
    static const bool hooked = [] {
        FrameLoop::AddHook(FrameLoop::Hook::Draw, [] { CameraImage::Drawing().DrawFrame(); });
        return true;
    }();
    (void)hooked;
    return drawing;
}

Color Opaque(const Color& c) { return Color(c.r, c.g, c.b, 1.0f); }

}  // namespace

std::vector<ImageEffect*> CameraImage::Effects(const Camera& camera) {
    std::vector<ImageEffect*> effects;
    const GameObject* object = camera.gameObject();
    if (object == nullptr) return effects;
    for (const auto& c : object->Components()) {
        // ImageEffect does not derive from Component, so the effect is found by a cast across the
        // object's bases.
        auto* effect = dynamic_cast<ImageEffect*>(c.get());
        if (effect != nullptr && !c->IsDestroyPending() && c->IsActiveAndEnabled()) effects.push_back(effect);
    }
    return effects;
}

bool CameraImage::IsTaken(const Camera& camera) {
    return camera.targetTexture != nullptr || !Effects(camera).empty();
}

std::shared_ptr<RenderTexture> CameraImage::FreshImage(const Camera& camera, int width, int height) {
    auto image = RenderTexture::GetTemporary(width, height);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) image->Clear(Opaque(camera.backgroundColor));
    return image;
}

// With three effects: source to A, A to B, B to destination, where A and B are temporaries of the
// destination's size. With no effects the destination stays untouched.
void CameraImage::RunEffects(const std::vector<ImageEffect*>& effects, const std::shared_ptr<RenderTexture>& source,
                             RenderTexture& destination) {
    std::shared_ptr<RenderTexture> current = source;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (i + 1 == effects.size()) {
            effects[i]->OnRenderImage(current, destination);
            break;
        }
        auto next = RenderTexture::GetTemporary(destination.Width(), destination.Height());
        effects[i]->OnRenderImage(current, *next);
        // The image just read is finished with. The source belongs to the caller and is not
        // released here.
        if (current != source) RenderTexture::ReleaseTemporary(current);
        current = next;
    }
    if (current != source) RenderTexture::ReleaseTemporary(current);
}

CameraDrawing& CameraImage::Drawing() { return *Installed(); }

void CameraImage::Install(std::shared_ptr<CameraDrawing> drawing) {
    // A null drawing is ignored, so Drawing can always return a reference.
    if (drawing) Installed() = std::move(drawing);
}

void HeadlessCameraDrawing::Render(Camera& camera) {
    const std::vector<ImageEffect*> effects = CameraImage::Effects(camera);
    // Holding a share keeps the target alive even if an effect replaces the camera's texture
    // meanwhile.
    const std::shared_ptr<RenderTexture> target = camera.targetTexture;
    if (target && effects.empty()) {
        if (camera.clearFlags == Camera::ClearFlags::SolidColor) target->Clear(Opaque(camera.backgroundColor));
        return;
    }
    // Nothing is kept of the screen.
    if (effects.empty()) return;
    const int width = target ? target->Width() : Screen::Width();
    const int height = target ? target->Height() : Screen::Height();
    auto source = CameraImage::FreshImage(camera, width, height);
    if (target) {
        CameraImage::RunEffects(effects, source, *target);
    } else {
        // The effects need somewhere to write, though headless discards the result.
        auto screen = RenderTexture::GetTemporary(width, height);
        CameraImage::RunEffects(effects, source, *screen);
        RenderTexture::ReleaseTemporary(screen);
    }
    RenderTexture::ReleaseTemporary(source);
}

void HeadlessCameraDrawing::DrawFrame() {
    for (Camera* camera : Camera::AllActive())
        if (CameraImage::IsTaken(*camera)) Render(*camera);
}

}  // namespace platform
