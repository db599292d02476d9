#pragma once
// Triangles of a model. A model whose art we do not have is a mesh without
// vertices that keeps the path it was asked for; it draws as a labelled box.
// A mesh has one or more sub-meshes; a renderer draws sub-mesh n with its
// material n.
#include <string>
#include <vector>

#include "platform/asset/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

class Mesh final : public Asset {
public:
    explicit Mesh(std::string path) : Asset(std::move(path)) {}

    std::vector<Vector3> vertices;
    // Three indices per triangle, clockwise seen from the front: the only
    // sub-mesh while `subMeshes` is empty.
    std::vector<int> triangles;
    // The triangles of each sub-mesh, when the model has several.
    std::vector<std::vector<int>> subMeshes;
    // Empty, or one per vertex.
    std::vector<Color> colors;

    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    const std::vector<int>& SubMeshTriangles(int index) const {
        return subMeshes.empty() ? triangles : subMeshes[static_cast<size_t>(index)];
    }
    bool IsMissing() const;
    // Triangle lists that name only existing vertices.
    bool IsValid() const;
};

}  // namespace platform
