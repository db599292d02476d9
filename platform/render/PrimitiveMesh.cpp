/*
 * Builds the built-in shapes as vertex and index lists and joins placed parts into one mesh. Make
 * picks the builder for a type, and the builders add their faces mostly through AddQuad. Combine
 * then scales, turns and moves the vertices of each part, and shifts its indices past the vertices
 * already in the mesh. Create is Combine with a single part.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Shape {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// Two triangles a, b, c and a, c, d.
void AddQuad(Shape& s, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Taken before the insert, so the indices name the new corners: with 4 vertices present they
    // are 4, 5, 6 and 4, 6, 7. Corners must come clockwise as seen from the front, or the face
    // points the other way.
    const int base = static_cast<int>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), {a, b, c, d});
    s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces share no corners, so a cube has 24 vertices and 36 indices.
Shape Cube() {
    Shape s;
    const float h = 0.5f;
    AddQuad(s, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // front (-z)
    AddQuad(s, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back
    AddQuad(s, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
    AddQuad(s, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
    AddQuad(s, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left
    AddQuad(s, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
    return s;
}

Shape Quad() {
    Shape s;
    AddQuad(s, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return s;
}

Shape Plane() {
    Shape s;
    AddQuad(s, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    return s;
}

Shape Cylinder() {
    Shape s;
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSides, a1 = 2 * kPi * static_cast<float>(i + 1) / kSides;
        const Vector3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)), p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
        AddQuad(s, p0 + Vector3(0, -1, 0), p0 + Vector3(0, 1, 0), p1 + Vector3(0, 1, 0), p1 + Vector3(0, -1, 0));
        // Read again after AddQuad has added four vertices, so these indices name the cap corners.
        // The two caps run round in opposite orders because they are seen from opposite sides.
        const int base = static_cast<int>(s.vertices.size());
        s.vertices.insert(s.vertices.end(), {Vector3(0, 1, 0), p1 + Vector3(0, 1, 0), p0 + Vector3(0, 1, 0),
                                             Vector3(0, -1, 0), p0 + Vector3(0, -1, 0), p1 + Vector3(0, -1, 0)});
        s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
    }
    return s;
}

Shape Sphere() {
    Shape s;
    constexpr int kRings = 8, kSegments = 12;
    auto point = [](int ring, int segment) {
        // Ring 0 is the top pole, ring 4 the equator and ring 8 the bottom pole. Ring 2, segment 3
        // lies at about (0, 0.35, 0.35).
        const float polar = kPi * static_cast<float>(ring) / kRings;
        const float around = 2 * kPi * static_cast<float>(segment) / kSegments;
        return Vector3(0.5f * std::sin(polar) * std::cos(around), 0.5f * std::cos(polar),
                       0.5f * std::sin(polar) * std::sin(around));
    };
    // At the poles two corners of each quad meet in one point, so one of its two triangles has no
    // area; the index count stays a multiple of three all the same.
    for (int r = 0; r < kRings; ++r)
        for (int g = 0; g < kSegments; ++g) AddQuad(s, point(r, g), point(r, g + 1), point(r + 1, g + 1), point(r + 1, g));
    return s;
}

Shape Make(PrimitiveMesh::Type type) {
    switch (type) {
        case PrimitiveMesh::Type::Cube: return Cube();
        case PrimitiveMesh::Type::Quad: return Quad();
        case PrimitiveMesh::Type::Plane: return Plane();
        case PrimitiveMesh::Type::Cylinder: return Cylinder();
        case PrimitiveMesh::Type::Sphere: return Sphere();
    }
    // Reached only by a value outside the enum; NameOf falls back to the cube as well, so shape
    // and name agree.
    return Cube();
}

const char* NameOf(PrimitiveMesh::Type type) {
    switch (type) {
        case PrimitiveMesh::Type::Cube: return "Cube";
        case PrimitiveMesh::Type::Quad: return "Quad";
        case PrimitiveMesh::Type::Plane: return "Plane";
        case PrimitiveMesh::Type::Cylinder: return "Cylinder";
        case PrimitiveMesh::Type::Sphere: return "Sphere";
    }
    return "Cube";
}

}  // namespace

// The match is exact, so "cube" finds nothing. A new type has to be added to this list as well as
// to Make and NameOf.
std::optional<PrimitiveMesh::Type> PrimitiveMesh::FromName(std::string_view name) {
    for (Type t : {Type::Cube, Type::Quad, Type::Plane, Type::Cylinder, Type::Sphere})
        if (name == NameOf(t)) return t;
    return std::nullopt;
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(Type type) {
    Part part;
    part.type = type;
    return Combine({part});
}

std::shared_ptr<Mesh> PrimitiveMesh::Combine(const std::vector<Part>& parts) {
    // The name lists the types only, as in "Builtin/Cube/Sphere", so meshes that differ in
    // placement or colour can share one.
    std::string name = "Builtin";
    for (const Part& p : parts) name += std::string("/") + NameOf(p.type);
    auto mesh = std::make_shared<Mesh>(name);
    bool coloured = false;
    // One part that is not white gives colours to all vertices, white parts included, because a
    // mesh holds either no colours or one per vertex. A white cube with a red sphere gets 24 +
    // 384.
    for (const Part& part : parts) coloured = coloured || !(part.color == Color::White());
    for (const Part& part : parts) {
        const Shape shape = Make(part.type);
        const int base = static_cast<int>(mesh->vertices.size());
        for (const Vector3& v : shape.vertices) {
            const Vector3 scaled(v.x * part.scale.x, v.y * part.scale.y, v.z * part.scale.z);
            // Scaling comes before the turn, so it follows the shape's own axes. Without a turn, x
            // = 0.5 with scale 2 and position 3 ends at 4.
            mesh->vertices.push_back(part.rotation * scaled + part.position);
            if (coloured) mesh->colors.push_back(part.color);
        }
        std::vector<int> list;
        list.reserve(shape.triangles.size());
        for (int i : shape.triangles) list.push_back(base + i);
        mesh->subMeshes.push_back(std::move(list));
    }
    // A single part goes into the plain triangle list instead of a list of one sub-mesh. With no
    // parts the mesh comes back without vertices.
    if (mesh->subMeshes.size() == 1) {
        mesh->triangles = std::move(mesh->subMeshes.front());
        mesh->subMeshes.clear();
    }
    return mesh;
}

}  // namespace platform
