// A material's stamp, which drawing trusts to tell whether what it read of
// the material (shader and colour) still stands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Material.h"

namespace platform {
namespace {

TEST(MaterialTest, TheStampChangesExactlyWhenTheShaderOrAColourDoes) {
    struct Case {
        const char* What;
        std::function<void(Material&)> Change;
        bool Changes;
    };
    const std::vector<Case> cases = {
        {"the main colour changes", [](Material& m) { m.SetColor(Color(0, 0, 1, 1)); }, true},
        {"only the alpha changes", [](Material& m) { m.SetColor(Color(1, 0, 0, 0.5f)); }, true},
        {"another colour is set for the first time", [](Material& m) { m.SetColor("_Tint", Color(1, 0, 0, 1)); },
         true},
        {"the shader is swapped", [](Material& m) { m.SetShaderName("Custom/ConstantShader"); }, true},
        {"the main colour is set to what it is", [](Material& m) { m.SetColor(Color(1, 0, 0, 1)); }, false},
        {"a float is set", [](Material& m) { m.SetFloat("_Range", 2.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Material m("Custom/ConstantShaderNonMask");
        m.SetColor(Color(1, 0, 0, 1));
        const uint64_t before = m.Stamp();
        c.Change(m);
        EXPECT_EQ(m.Stamp() != before, c.Changes);
    }
}

TEST(MaterialTest, MaterialsMadeApartNeverShareAStamp) {
    // Drawing keys what it read by material and stamp: a material made later
    // at the address of one gone must not pass for it.
    std::vector<uint64_t> stamps;
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_unique<Material>("Custom/ConstantShaderNonMask");
        stamps.push_back(m->Stamp());
    }
    EXPECT_NE(stamps[0], stamps[1]);
    EXPECT_NE(stamps[1], stamps[2]);
    EXPECT_NE(stamps[0], stamps[2]);
}

}  // namespace
}  // namespace platform
