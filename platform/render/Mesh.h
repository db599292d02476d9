#pragma once
// Triangles of a model. A model whose art we do not have is a mesh without
// vertices that keeps the path it was asked for; it draws as a labelled box.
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
    // Three indices per triangle, clockwise seen from the front.
    std::vector<int> triangles;
    // Empty, or one per vertex.
    std::vector<Color> colors;

    bool IsMissing() const { return vertices.empty() || triangles.empty(); }
    // A triangle list that names only existing vertices.
    bool IsValid() const;
};

}  // namespace platform
