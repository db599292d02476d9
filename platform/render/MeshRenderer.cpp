#include "platform/render/MeshRenderer.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Resources.h"

namespace platform {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::MeshRenderer, "MeshRenderer") {
    using platform::MeshRenderer;
    type.Base<platform::Renderer>()
        .Property(
            "mesh",
            [](MeshRenderer& r, const platform::Json& j) {
                if (!j.is_string()) return false;
                const auto path = j.get<std::string>();
                // A model we have no art for still draws, as a labelled box.
                r.mesh = platform::Resources::Load<platform::Mesh>(path);
                if (!r.mesh) r.mesh = std::make_shared<platform::Mesh>(path);
                return true;
            },
            [](const platform::Json& j) { return j.is_string(); })
        .Property(
            "color",
            [](MeshRenderer& r, const platform::Json& j) {
                platform::Color c;
                if (!platform::FromJson(j, c)) return false;
                if (!r.material())
                    r.SetMaterial(std::make_shared<platform::Material>("Custom/ConstantShader"));
                r.material()->SetColor(c);
                return true;
            },
            [](const platform::Json& j) {
                platform::Color c;
                return platform::FromJson(j, c);
            });
}
