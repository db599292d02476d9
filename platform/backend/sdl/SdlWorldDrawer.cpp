#include "platform/backend/sdl/SdlWorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/asset/Sprite.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

// The unit box a missing model stands in as, centred on its object.
const std::vector<Vector3>& BoxVertices() {
    static const std::vector<Vector3> v = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                           {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                           {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    return v;
}
const std::vector<int>& BoxTriangles() {
    static const std::vector<int> t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                       3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return t;
}

Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}
Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

void SdlWorldDrawer::DrawAll(float renderWidth, float renderHeight) {
    _width = renderWidth;
    _height = renderHeight;
    for (Camera* camera : Camera::AllActive()) {
        if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
            const Color bg = camera->backgroundColor;
            _painter.FillQuad(
                {SdlPoint{0, _height}, SdlPoint{0, 0}, SdlPoint{_width, 0}, SdlPoint{_width, _height}},
                Color(bg.r, bg.g, bg.b, 1.0f));
        }
        std::vector<Item> items;
        int sequence = 0;
        for (GameObject* root : World::Roots()) Collect(root, *camera, items, sequence);
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.sequence < b.sequence;
        });
        for (const Item& item : items) {
            if (item.mesh) DrawMesh(*camera, *item.mesh);
            if (item.sprite) DrawSprite(*camera, *item.sprite);
        }
    }
}

void SdlWorldDrawer::Collect(GameObject* object, const Camera& camera, std::vector<Item>& items,
                             int& sequence) {
    if (!object->ActiveInHierarchy()) return;
    const float distance = camera.WorldToCameraPoint(object->transform()->Position()).z;
    for (auto* r : object->GetComponents<MeshRenderer>())
        if (r->enabled())
            items.push_back({SortingLayer::Index(r->sortingLayerName), r->sortingOrder, distance, sequence++,
                             r, nullptr});
    for (auto* r : object->GetComponents<SpriteRenderer>())
        if (r->enabled())
            items.push_back({SortingLayer::Index(r->sortingLayerName), r->sortingOrder, distance, sequence++,
                             nullptr, r});
    for (GameObject* child : object->Children()) Collect(child, camera, items, sequence);
}

bool SdlWorldDrawer::Project(const Camera& camera, const std::vector<Vector3>& world,
                             std::vector<SdlPoint>& screen, std::vector<float>& depth) const {
    screen.resize(world.size());
    depth.resize(world.size());
    bool allInFront = true;
    for (size_t i = 0; i < world.size(); ++i) {
        const Vector3 c = camera.WorldToCameraPoint(world[i]);
        const Vector3 s = camera.CameraToScreenPoint(c, _width, _height);
        screen[i] = SdlPoint{s.x, _height - s.y};
        depth[i] = c.z;
        if (c.z < camera.nearClipPlane || c.z > camera.farClipPlane) allInFront = false;
    }
    return allInFront;
}

void SdlWorldDrawer::DrawMesh(const Camera& camera, MeshRenderer& renderer) {
    const Transform* t = renderer.transform();
    const auto material = renderer.material();
    const Color base = material ? material->color() : Color::White();
    const bool missing = !renderer.mesh || renderer.mesh->IsMissing() || !renderer.mesh->IsValid();
    const auto& local = missing ? BoxVertices() : renderer.mesh->vertices;
    const auto& triangles = missing ? BoxTriangles() : renderer.mesh->triangles;

    const Matrix4x4 toWorld = t->LocalToWorldMatrix();
    std::vector<Vector3> world(local.size());
    for (size_t i = 0; i < local.size(); ++i) world[i] = toWorld.MultiplyPoint3x4(local[i]);
    std::vector<SdlPoint> screen;
    std::vector<float> depth;
    Project(camera, world, screen, depth);

    // Farthest triangles first; those reaching behind the near plane are left out.
    std::vector<size_t> order;
    for (size_t tri = 0; tri + 2 < triangles.size(); tri += 3) {
        const int a = triangles[tri], b = triangles[tri + 1], c = triangles[tri + 2];
        if (depth[a] < camera.nearClipPlane || depth[b] < camera.nearClipPlane ||
            depth[c] < camera.nearClipPlane)
            continue;
        order.push_back(tri);
    }
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const float dx = depth[triangles[x]] + depth[triangles[x + 1]] + depth[triangles[x + 2]];
        const float dy = depth[triangles[y]] + depth[triangles[y + 1]] + depth[triangles[y + 2]];
        return dx > dy;
    });

    std::vector<SdlPoint> positions;
    std::vector<Color> colors;
    std::vector<int> indices;
    positions.reserve(order.size() * 3);
    colors.reserve(order.size() * 3);
    indices.reserve(order.size() * 3);
    const Vector3 light = Vector3(0.3f, 0.8f, -0.5f).Normalized();
    for (size_t tri : order) {
        Color c = base;
        if (missing) {
            // The stand-in box is shaded per face so its shape reads.
            const Vector3& p0 = world[triangles[tri]];
            const Vector3 n =
                Vector3::Cross(world[triangles[tri + 1]] - p0, world[triangles[tri + 2]] - p0).Normalized();
            c = Shade(base, 0.55f + 0.45f * std::fabs(Vector3::Dot(n, light)));
        }
        for (int k = 0; k < 3; ++k) {
            const int v = triangles[tri + k];
            positions.push_back(screen[v]);
            colors.push_back(!missing && !renderer.mesh->colors.empty() ? Times(c, renderer.mesh->colors[v])
                                                                        : c);
            indices.push_back(static_cast<int>(positions.size() - 1));
        }
    }
    _painter.DrawTriangles(positions, colors, indices);
    if (missing)
        Label(camera, t->Position(), base, renderer.mesh ? renderer.mesh->Path() : std::string("Mesh"));
}

void SdlWorldDrawer::DrawSprite(const Camera& camera, SpriteRenderer& renderer) {
    const auto& sprite = renderer.sprite;
    if (!sprite) return;
    const Color tint = renderer.material ? Times(renderer.color, renderer.material->color()) : renderer.color;
    if (tint.a <= 0.0f) return;
    const Vector2 size = sprite->Size() / SpriteRenderer::PixelsPerUnit;
    const Vector2 pivot = sprite->Pivot();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const Matrix4x4 toWorld = renderer.transform()->LocalToWorldMatrix();
    const std::vector<Vector3> world = {
        toWorld.MultiplyPoint3x4({x0, y0, 0}), toWorld.MultiplyPoint3x4({x0, y1, 0}),
        toWorld.MultiplyPoint3x4({x1, y1, 0}), toWorld.MultiplyPoint3x4({x1, y0, 0})};
    std::vector<SdlPoint> screen;
    std::vector<float> depth;
    if (!Project(camera, world, screen, depth)) return;
    const SdlQuad quad = {screen[0], screen[1], screen[2], screen[3]};
    if (SDL_Texture* texture = _textures.Get(sprite->GetTexture())) {
        _painter.DrawQuad(quad, texture, SdlUv{}, tint);
    } else {
        _painter.DrawPlaceholder(quad, Times(tint, sprite->PlaceholderColor()), sprite->Path());
    }
}

void SdlWorldDrawer::Label(const Camera& camera, const Vector3& worldCentre, const Color& color,
                           const std::string& path) {
    const Vector3 c = camera.WorldToCameraPoint(worldCentre);
    if (c.z < camera.nearClipPlane) return;
    const Vector3 s = camera.CameraToScreenPoint(c, _width, _height);
    const float x = s.x, y = _height - s.y;
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const Color ink = luminance > 0.5f ? Color(0.1f, 0.1f, 0.1f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
    SdlTextStyle style;
    style.pixelSize = 16;
    const SdlQuad box = {SdlPoint{x - 100, y + 12}, SdlPoint{x - 100, y - 12}, SdlPoint{x + 100, y - 12},
                         SdlPoint{x + 100, y + 12}};
    _painter.DrawText(box, {TextRun{SdlPainter::ShortName(path), ink}}, style, SdlTextHAlign::Center,
                      SdlTextVAlign::Middle, color.a);
}

}  // namespace platform
