/*
 * Keeps one list of cameras, which the constructor adds to and the destructor removes from;
 * AllActive filters and sorts it afresh on each call, and Main picks from that result. World
 * points become pixels in two steps: into the camera's frame by its transform, then onto a screen
 * by its field of view. Drawing is handed to the installed CameraDrawing. The registration at the
 * end names the settings that can be loaded.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/asset/ComponentRegistry.h"
#include "platform/device/Screen.h"
#include "platform/object/Transform.h"
#include "platform/render/CameraImage.h"
#include "platform/render/LayerMask.h"

namespace platform {

namespace {

// The pointers are not owned. Being local, the list is built on first use, so it exists before the
// first camera enters it.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
    // Arms the frame's camera pass of the drawing in use.
    (void)CameraImage::Drawing();
}

Camera::~Camera() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> active;
    for (Camera* c : Cameras())
        if (c->gameObject() && c->IsActiveAndEnabled()) active.push_back(c);
    // Stable, so equal depths keep list order: depths 1, 0, 1 give the second camera, then the
    // first, then the third.
    std::stable_sort(active.begin(), active.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return active;
}

Camera* Camera::Main() {
    for (Camera* c : AllActive())
        if (c->isMainCamera) return c;
    return nullptr;
}

// The target texture is shared, not duplicated, so afterwards both cameras draw into the same one.
void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    cullingMask = other.cullingMask;
    useOcclusionCulling = other.useOcclusionCulling;
    targetTexture = other.targetTexture;
}

void Camera::Render() { CameraImage::Drawing().Render(*this); }

bool Camera::DrawsLayer(int layer) const {
    return LayerMask::Contains(cullingMask, layer);
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    const Transform* t = transform();
    // Undoes the position first, then the rotation; the transform's scale plays no part.
    return t->Rotation().Inverse() * (world - t->Position());
}

Vector3 Camera::CameraToScreenPoint(const Vector3& p, float screenWidth, float screenHeight) const {
    // Half the vertical angle in radians: 60 degrees gives tan(30°) = 0.577 and a focal factor of
    // 1.732.
    const float halfFov = fieldOfView * 0.5f * 3.14159265358979f / 180.0f;
    const float focal = 1.0f / std::tan(halfFov);
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f;
    // Points on the camera plane have no projection; keep them finite.
    const float z = std::fabs(p.z) < 1e-6f ? (p.z < 0.0f ? -1e-6f : 1e-6f) : p.z;
    // Dividing by the aspect keeps the field of view vertical. At 60 degrees, y = 1 and z = 2 give
    // ndcY 0.866, which is pixel 933 on a screen 1000 high. A negative z mirrors the point through
    // the centre, so callers must look at the returned z.
    const float ndcX = p.x * focal / aspect / z;
    const float ndcY = p.y * focal / z;
    return Vector3((ndcX + 1.0f) * 0.5f * screenWidth, (ndcY + 1.0f) * 0.5f * screenHeight, p.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return CameraToScreenPoint(WorldToCameraPoint(world), static_cast<float>(Screen::Width()),
                               static_cast<float>(Screen::Height()));
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Camera, "Camera") {
    using platform::Camera;
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMainCamera", &Camera::isMainCamera)
        .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
        // A list of layer names; an unknown name fails the load.
        .Property(
            "cullingMask",
            [](Camera& c, const platform::Json& j) {
                // An empty list leaves the mask at 0, and the camera then draws no layer.
                uint32_t mask = 0;
                for (const auto& name : j) mask |= platform::LayerMask::GetMask(name.get<std::string>());
                c.cullingMask = mask;
                return true;
            },
            [](const platform::Json& j) {
                // The setter above reads each element as a string without testing it, so the shape
                // of the value is checked here.
                if (!j.is_array()) return false;
                for (const auto& name : j)
                    if (!name.is_string() || platform::LayerMask::NameToLayer(name.get<std::string>()) < 0) return false;
                return true;
            });
}
