#pragma once
// How a camera's image reaches where it goes.
//
// A camera with neither a target texture nor an image effect on its object
// draws straight to the screen. One with a target and no effect draws into
// the target (over what it holds when it clears nothing). One with effects
// draws into a fresh image (its background when it clears to a colour,
// otherwise transparent); the effects take it in component order, each one's
// result the next one's source, and the last writes the destination: the
// target, or a screen-sized image laid over the screen by its alpha.
//
// A back end draws cameras through the installed CameraDrawing. Without one
// that draws the world (headless), a camera's drawn image is only its clear:
// the fresh image above, or the target as its clear flags leave it.
#include <memory>
#include <vector>

#include "platform/render/RenderTexture.h"

namespace platform {

class Camera;
class Texture;

// A component that takes its camera's finished image.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const std::shared_ptr<Texture>& source, RenderTexture& destination) = 0;
};

// The back end's drawing of cameras.
class CameraDrawing {
public:
    virtual ~CameraDrawing() = default;
    // Draws one camera now, enabled or not.
    virtual void Render(Camera& camera) = 0;
    // Once a frame in the draw phase, for a back end whose window pass does not
    // draw the cameras itself.
    virtual void DrawFrame() {}
};

// Draws what headless can: each camera that takes its image, in depth order,
// from its clear alone.
class HeadlessCameraDrawing final : public CameraDrawing {
public:
    void Render(Camera& camera) override;
    void DrawFrame() override;
};

class CameraImage {
public:
    // The enabled image effects on the camera's object, in component order.
    static std::vector<ImageEffect*> Effects(const Camera& camera);
    // Whether the camera's image goes anywhere but straight to the screen.
    static bool IsTaken(const Camera& camera);
    // A temporary image of that size as the camera starts it: its opaque
    // background when it clears to a colour, else transparent.
    static std::shared_ptr<RenderTexture> FreshImage(const Camera& camera, int width, int height);
    // Runs the effects over the source; the last one writes the destination.
    // Images in between come from the temporary pool and go back to it.
    static void RunEffects(const std::vector<ImageEffect*>& effects, const std::shared_ptr<RenderTexture>& source,
                           RenderTexture& destination);

    // The drawing in use; headless until a back end installs its own.
    static CameraDrawing& Drawing();
    static void Install(std::shared_ptr<CameraDrawing> drawing);
};

}  // namespace platform
