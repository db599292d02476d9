#pragma once
#include <functional>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/Template.h"
#include "platform/math/Color.h"

class ModelBridge;

// One tile of the floor in the scene: a floor tile, a wall tile or the tile
// of a tree. It forwards colour, light, field of view and the per-frame call
// to its model and drops calls that would change nothing. Its cell size is
// the one conversion between grid cells and world units.
class TileObject : public CustomBehaviour {
public:
    static inline float ChipScale = 1.0f;
    static float ChipSize() { return ChipScale; }
    static float Width() { return ChipSize(); }
    static float Height() { return ChipSize(); }

    // Builds a tile from a loaded template under `parent` and hands it to the
    // callback before returning; nothing without a template.
    static void Instantiate(const std::shared_ptr<const platform::Template>& source, int x, int z, float rotation,
                            platform::Transform* parent, bool wall, const std::function<void(TileObject*)>& callback);

    // Moves the tile onto its cell, keeping the height the template gives it.
    void SetPosition(int x, int z, bool wall);
    void SetModel(ModelBridge* model);
    void SetColor(const platform::Color& c, bool open);
    void SetLight(const platform::Color& c);
    void SetFov(bool close);
    platform::Color GetColor();
    void Execute();

    ModelBridge* Model() const;

    int X = 0;
    int Z = 0;
    bool Open = false;

private:
    platform::Ref<ModelBridge> _model;
    float _preLightR = -1.0f, _preLightG = -1.0f, _preLightB = -1.0f;
    float _preColorR = -1.0f, _preColorG = -1.0f, _preColorB = -1.0f;
};
