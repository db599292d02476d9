#pragma once
// Draws the world through every active camera, lowest depth first: mesh and
// sprite renderers and particles of the layers the camera draws are projected
// on the CPU and submitted as triangles, in sorting layer and order, then
// farthest first. Each sub-mesh takes its own material. Sprite masks clip the
// renderers that interact with them (sprites by their rule, meshes whose
// shader is a masked one); a camera's post-processing brightness and colour
// balance multiply what it draws, and its vignette darkens the edges towards
// the vignette colour. Missing models draw as a box in their material
// colour and missing sprites as a plate in their colour, each with its short
// name.
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlMaskClip.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

class Camera;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class PostProcess;
class SdlTextureCache;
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
        ParticleSystem* particles;
    };
    void Collect(GameObject* object, const Camera& camera, std::vector<Item>& items, int& sequence);
    void CollectMasks(const Camera& camera);
    void DrawMesh(const Camera& camera, MeshRenderer& renderer);
    void DrawSprite(const Camera& camera, SpriteRenderer& renderer);
    void DrawParticles(const Camera& camera, ParticleSystem& particles);
    // Plain triangles (three points each) under a mask rule.
    void DrawClipped(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                     SpriteMaskInteraction rule);
    // Projects world points; false when any lies behind the near plane.
    bool Project(const Camera& camera, const std::vector<Vector3>& world, std::vector<SdlPoint>& screen,
                 std::vector<float>& depth) const;
    // Rings around the image centre that multiply it by the vignette's tint.
    void DrawVignette(const PostProcess& post);
    void Label(const Camera& camera, const Vector3& worldCentre, const Color& color, const std::string& path);

    SdlPainter& _painter;
    SdlTextureCache& _textures;
    SdlMaskClip _masks;
    // The drawing camera's post-processing multiplier (brightness x colour balance).
    Color _post = Color::White();
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace platform
