#include "platform/render/MeshRenderer.h"

#include <map>
#include <string>

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Resources.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Shader.h"

namespace platform {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

std::shared_ptr<Material> MeshRenderer::MaterialOf(int subMesh) const {
    if (materials.empty()) return nullptr;
    // Sub-meshes past the list take the last material, as a short list draws.
    const size_t i = std::min(static_cast<size_t>(subMesh), materials.size() - 1);
    return materials[i];
}

namespace {

bool ParsePart(const Json& j, PrimitiveMesh::Part& part) {
    if (!j.is_object()) return false;
    auto type = j.find("primitive");
    if (type == j.end() || !type->is_string()) return false;
    const auto parsed = PrimitiveMesh::FromName(type->get<std::string>());
    if (!parsed) return false;
    part.type = *parsed;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "primitive") continue;
        if (it.key() == "position" && FromJson(it.value(), part.position)) continue;
        if (it.key() == "rotation" && FromJson(it.value(), part.rotation)) continue;
        if (it.key() == "scale" && FromJson(it.value(), part.scale)) continue;
        if (it.key() == "color" && FromJson(it.value(), part.color)) continue;
        return false;
    }
    return true;
}

// A resource path, one built-in shape {"primitive": "Cube", "position",
// "rotation", "scale", "color"}, or a list of them, one sub-mesh each.
bool ParseMesh(const Json& j, std::shared_ptr<Mesh>* out) {
    if (j.is_string()) {
        if (out) {
            const auto path = j.get<std::string>();
            // A model we have no art for still draws, as a labelled box.
            *out = Resources::Load<Mesh>(path);
            if (!*out) *out = std::make_shared<Mesh>(path);
        }
        return true;
    }
    std::vector<PrimitiveMesh::Part> parts;
    for (const Json& p : j.is_array() ? j : Json::array({j})) {
        PrimitiveMesh::Part part;
        if (!ParsePart(p, part)) return false;
        parts.push_back(part);
    }
    if (parts.empty()) return false;
    if (out) {
        // Every copy of a template shares the mesh of the same shapes.
        static std::map<std::string, std::shared_ptr<Mesh>> built;
        auto& mesh = built[j.dump()];
        if (!mesh) mesh = PrimitiveMesh::Combine(parts);
        *out = mesh;
    }
    return true;
}

// [{"shader": name, "name": material name, "color": [r, g, b, a]}, ...]: one new material per entry.
bool ParseMaterials(const Json& j, std::vector<std::shared_ptr<Material>>* out) {
    if (!j.is_array()) return false;
    for (const Json& m : j) {
        if (!m.is_object()) return false;
        auto shader = m.find("shader");
        if (shader == m.end() || !shader->is_string()) return false;
        // An unknown shader fails the template loudly.
        if (Shader::Find(shader->get<std::string>()) == nullptr) return false;
        auto material = std::make_shared<Material>(shader->get<std::string>());
        for (auto it = m.begin(); it != m.end(); ++it) {
            if (it.key() == "shader") continue;
            // Models pick their colour-carrying parts by material name.
            if (it.key() == "name" && it.value().is_string()) {
                material->SetName(it.value().get<std::string>());
                continue;
            }
            Color c;
            if (it.key() != "color" || !FromJson(it.value(), c)) return false;
            material->SetColor(c);
        }
        if (out) out->push_back(std::move(material));
    }
    return true;
}

}  // namespace

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::MeshRenderer, "MeshRenderer") {
    using platform::MeshRenderer;
    type.Base<platform::Renderer>()
        .Property(
            "mesh", [](MeshRenderer& r, const platform::Json& j) { return platform::ParseMesh(j, &r.mesh); },
            [](const platform::Json& j) { return platform::ParseMesh(j, nullptr); })
        .Property(
            "materials",
            [](MeshRenderer& r, const platform::Json& j) {
                r.materials.clear();
                return platform::ParseMaterials(j, &r.materials);
            },
            [](const platform::Json& j) { return platform::ParseMaterials(j, nullptr); })
        .Property(
            "color",
            [](MeshRenderer& r, const platform::Json& j) {
                platform::Color c;
                if (!platform::FromJson(j, c)) return false;
                if (!r.material())
                    r.SetMaterial(std::make_shared<platform::Material>("Custom/ConstantShaderNonMask"));
                r.material()->SetColor(c);
                return true;
            },
            [](const platform::Json& j) {
                platform::Color c;
                return platform::FromJson(j, c);
            });
}
