#pragma once
// Draws the world through every active camera, lowest depth first: mesh and
// sprite renderers are projected on the CPU and submitted as triangles, in
// sorting layer and order, then farthest first. Missing models draw as a box
// in their material colour and missing sprites as a plate in their colour,
// each with its short name.
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlPainter.h"

namespace platform {

class Camera;
class GameObject;
class MeshRenderer;
class SdlTextureCache;
class SpriteRenderer;
struct Vector3;

class SdlWorldDrawer {
public:
    SdlWorldDrawer(SdlPainter& painter, SdlTextureCache& textures) : _painter(painter), _textures(textures) {}

    void DrawAll(float renderWidth, float renderHeight);

private:
    struct Item {
        int sortingLayer;
        int sortingOrder;
        float distance;
        int sequence;
        MeshRenderer* mesh;
        SpriteRenderer* sprite;
    };
    void Collect(GameObject* object, const Camera& camera, std::vector<Item>& items, int& sequence);
    void DrawMesh(const Camera& camera, MeshRenderer& renderer);
    void DrawSprite(const Camera& camera, SpriteRenderer& renderer);
    // Projects world points; false when any lies behind the near plane.
    bool Project(const Camera& camera, const std::vector<Vector3>& world, std::vector<SdlPoint>& screen,
                 std::vector<float>& depth) const;
    void Label(const Camera& camera, const Vector3& worldCentre, const Color& color, const std::string& path);

    SdlPainter& _painter;
    SdlTextureCache& _textures;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace platform
