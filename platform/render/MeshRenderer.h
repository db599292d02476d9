#pragma once
// A model in the world: its mesh and its own materials (a wall has two).
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The first material; none when there is none.
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> m);
    // The material that draws a sub-mesh; none without materials.
    std::shared_ptr<Material> MaterialOf(int subMesh) const;
};

}  // namespace platform
