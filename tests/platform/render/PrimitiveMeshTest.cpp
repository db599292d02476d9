// Models authored as data: built-in shapes, one material per sub-mesh,
// shaders by name and render layers.
#include <gtest/gtest.h>

#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/render/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Shader.h"
#include "support/KernelTest.h"

namespace platform {
namespace {

class PrimitiveMeshTest : public testsupport::WorldTest {};

TEST_F(PrimitiveMeshTest, ATemplateBuildsShapesAsSubMeshesWithTheirMaterials) {
    // Each entry of the mesh list becomes one sub-mesh, and the materials pair with them by index:
    // the cube takes the first, the cylinder the second.
    auto source = Template::Parse("Test/Wall", R"({"objects": [{"name": "Wall", "layer": "SkyDome", "components": [
        {"type": "MeshRenderer",
         "mesh": [{"primitive": "Cube", "position": [0, 0.5, 0], "color": [0.5, 0.5, 0.5, 1]},
                  {"primitive": "Cylinder", "scale": [1, 0.1, 1]}],
         "materials": [{"shader": "Custom/ConstantShaderNonMask", "color": [1, 0, 0, 1]},
                       {"shader": "Custom/ConstantShader"}]}]}]})");
    ASSERT_NE(source, nullptr);
    GameObject* a = Instantiate(source);
    GameObject* b = Instantiate(source);
    EXPECT_EQ(a->layer(), LayerMask::NameToLayer("SkyDome"));
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra->mesh);
    EXPECT_EQ(ra->mesh->SubMeshCount(), 2);
    EXPECT_TRUE(ra->mesh->IsValid());
    EXPECT_FALSE(ra->mesh->IsMissing());
    // Only the cube names a colour, yet the colours must cover the cylinder's vertices too, one
    // for each vertex.
    EXPECT_EQ(ra->mesh->colors.size(), ra->mesh->vertices.size()) << "part colours become vertex colours";
    // Since the shape is shared, changing its vertices through one copy would change the other;
    // the materials, checked below, can be changed for one copy alone.
    EXPECT_EQ(ra->mesh, rb->mesh) << "copies share the shape";
    ASSERT_EQ(ra->materials.size(), 2u);
    EXPECT_EQ(ra->MaterialOf(0)->ShaderName(), "Custom/ConstantShaderNonMask");
    EXPECT_EQ(ra->MaterialOf(1)->ShaderName(), "Custom/ConstantShader");
    EXPECT_EQ(ra->MaterialOf(0)->color(), Color(1, 0, 0, 1));
    EXPECT_NE(ra->materials[0], rb->materials[0]) << "each copy has its own materials";
    // There are two materials, so index 5 falls back to index 1 instead of reading past the end.
    EXPECT_EQ(ra->MaterialOf(5), ra->materials.back()) << "extra sub-meshes take the last material";

    // The cube's corners sit where the part puts them.
    float top = -1;
    // The indices of sub-mesh 0 pick out the cube's vertices from the list both parts share. Its
    // centre is at 0.5 and its top half a unit higher, so the highest corner is at 1.
    for (int i : ra->mesh->SubMeshTriangles(0)) top = std::max(top, ra->mesh->vertices[static_cast<size_t>(i)].y);
    EXPECT_FLOAT_EQ(top, 1.0f);
}

TEST_F(PrimitiveMeshTest, FaultyModelDataFailsTheLoadLoudly) {
    // Each text has one unknown name: a shader, a shape, a layer, and a layer inside a culling
    // mask whose other entry is good. One bad entry in a list is enough to fail the whole
    // template.
    const char* faulty[] = {
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": [{"shader": "Custom/NoSuchShader"}]}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "Teapot"}}]}]})",
        R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Camera", "cullingMask": ["Default", "Nowhere"]}]}]})",
    };
    for (const char* text : faulty) {
        // A new capture for each text keeps the errors of one case from satisfying the check of
        // the next. The failure comes from Parse itself, before anything is instantiated.
        testsupport::LogCapture log;
        EXPECT_EQ(Template::Parse("Test/Faulty", text), nullptr) << text;
        EXPECT_FALSE(log.errors.empty()) << text;
    }
    // Looking up an unknown shader directly gives null and exactly one error, so a caller has to
    // check the result before using it.
    testsupport::LogCapture log;
    EXPECT_EQ(Shader::Find("Custom/NoSuchShader"), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
    ASSERT_NE(Shader::Find("Custom/ConstantShader"), nullptr);
    EXPECT_TRUE(Shader::Find("Custom/ConstantShader")->masked);
    EXPECT_FALSE(Shader::Find("Custom/ConstantShaderNonMask")->masked);
    EXPECT_TRUE(Shader::Find("Custom/ConstantShaderWithAlphaNonMask")->alpha);
}

}  // namespace
}  // namespace platform
