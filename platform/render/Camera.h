#pragma once
// A perspective camera posed by its transform: it looks along its forward
// axis (+z), y up. Cameras draw by depth, lowest first; each clears as its
// flags say. The main camera is kept in a list, not searched for.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

class RenderTexture;

class Camera final : public Component {
public:
    enum class ClearFlags { Nothing, SolidColor, Depth };

    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::Clear();
    // The render layers this camera draws (bit n: layer n of LayerMask).
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool useOcclusionCulling = true;
    // Candidates for Main(); a scene marks its main camera.
    bool isMainCamera = false;
    // Where the camera draws; none: the screen (see CameraImage.h).
    std::shared_ptr<RenderTexture> targetTexture;

    // The active main camera with the lowest depth; none when there is none.
    static Camera* Main();
    // Active cameras, lowest depth first (creation order among equals).
    static std::vector<Camera*> AllActive();

    // Takes over every setting of the other camera but its pose and the main
    // camera mark (a copy must not become the main camera).
    void CopyFrom(const Camera& other);
    // Draws this camera now, enabled or not, as a frame would.
    void Render();

    // World point to the camera's own frame (x right, y up, z forward).
    Vector3 WorldToCameraPoint(const Vector3& world) const;
    // Screen pixels, origin at the lower left, for a screen of the given size;
    // z is the distance in front of the camera (negative behind it).
    Vector3 CameraToScreenPoint(const Vector3& cameraPoint, float screenWidth, float screenHeight) const;
    // The same for the device screen's current size.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Whether this camera draws an object of the given layer.
    bool DrawsLayer(int layer) const;
};

}  // namespace platform
