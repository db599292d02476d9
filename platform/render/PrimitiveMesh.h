#pragma once
// The built-in shapes, so simple models can be authored as data: a template
// names a shape, or a list of placed shapes that become one sub-mesh each.
// Sizes follow the usual unit shapes: cube, quad, cylinder (height 2) and
// sphere of extent 1 centred on the origin; the plane is 10 x 10 on x-z.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

class PrimitiveMesh {
public:
    enum class Type { Cube, Quad, Plane, Cylinder, Sphere };

    struct Part {
        Type type = Type::Cube;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
        // Vertex colour of the part, standing in for the art we do not have.
        Color color = Color::White();
    };

    static std::optional<Type> FromName(std::string_view name);
    // A new mesh of one shape, one sub-mesh.
    static std::shared_ptr<Mesh> Create(Type type);
    // The shapes placed in the model's frame, sub-mesh n made of part n.
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);
};

}  // namespace platform
