// How an enemy looks: its model's shared colour material and fog shaders, and
// the label over it (life, numbers, icons), each written only on a change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/dungeon/engine/enemies/EnemyModelBridge.h"
#include "game/dungeon/engine/hud/EnemyUIBridge.h"
#include "game/items/model/CustomItemPanel.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// Makes a material with a known name and colour. It starts on the shader without a mask, so a test
// can see when the code under test has switched it.
std::shared_ptr<platform::Material> Named(const std::string& name, const platform::Color& c) {
    auto m = std::make_shared<platform::Material>("Custom/ConstantShaderNonMask");
    m->SetName(name);
    m->SetColor(c);
    return m;
}

// Fixture on top of the user interface one, which has to be set up first; it adds a resource
// system for loading the label prefabs.
class EnemyLook : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // With no artificial delay, loads settle within a few frames and the tests can wait with a
        // short, bounded loop.
        platform::Resources::SetAsyncLatency(0);
        loader = platform::GameObject::Create("Loader")->AddComponent<ResourceSystem>();
    }
    ResourceSystem* loader = nullptr;
};

}  // namespace

// Two separate rules work on the material's name. A colour part is swapped for the shared material
// unless it sits on the first renderer; apart from that, a material turns white unless its name
// marks an outline. The name "wing_color_outline" meets both: its slot is replaced, but the
// material read from it stays dark.
TEST(EnemyModelMaterials, TheColourMaterialReplacesColourPartsBeyondTheFirstRendererAndOutlinesKeepTheirColour) {
    const platform::Color dark(0.1f, 0.1f, 0.1f, 1.0f);
    struct Case {
        const char* Name;
        bool FirstRenderer;
        bool Replaced;
        bool TurnsWhite;
    };
    const Case cases[] = {
        {"body_color", false, true, true},
        {"body_color", true, false, true},
        {"_colorless", false, false, true},  // "_color" must come after the first letter
        {"trim_outline", false, false, false},
        {"wing_color_outline", false, true, false},
        {"eyes", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.FirstRenderer ? " (first renderer)" : ""));
        // Both materials are made anew per case because the call changes them, and a white or
        // switched one would hide the next result.
        auto shared = Named("EnemyColor", platform::Color::White());
        auto read = Named(c.Name, dark);
        // The list shares ownership with the local pointer, so the material can still be inspected
        // after its slot in the list has been replaced.
        std::vector<std::shared_ptr<platform::Material>> list{read};
        EnemyModelBridge::ShareColorMaterial(list, c.FirstRenderer, shared, "Custom/ConstantShader");
        EXPECT_EQ(list[0] == shared, c.Replaced);
        // The shader is switched on the material that was read, whether or not it stays in the
        // list.
        EXPECT_EQ(read->ShaderName(), "Custom/ConstantShader");
        EXPECT_EQ(read->color() == platform::Color::White(), c.TurnsWhite);
    }
}

// Runs the real path for a shipped model: create it by name, recolour it through the shared
// material, then switch the fog shaders both ways.
TEST_F(EnemyLook, AShippedModelIsRecolouredByOneWriteAndShowsOverTheFogOnlyOnRequest) {
    EnemyModelBridge* model = nullptr;
    EnemyModelBridge::InstantiateName("enemy_wolf01", [&model](EnemyModelBridge* m) { model = m; });
    // The model arrives through the callback, possibly some frames later. Five steps bound the
    // wait, so a missing model fails the test instead of hanging it.
    for (int i = 0; i < 5 && model == nullptr; ++i) platform::Headless::Step();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Models().size(), 3u);
    // These are references into the renderers, not copies, so they show what later calls do to the
    // materials. The checks depend on the renderer order: eyes, body, trim.
    const auto& eyes = model->Models()[0]->materials;
    const auto& body = model->Models()[1]->materials;
    const auto& trim = model->Models()[2]->materials;
    ASSERT_FALSE(body.empty());
    // The body uses the shared material itself, which is why one write in SetColor is enough to
    // recolour it.
    EXPECT_EQ(body[0], model->ColorMaterial());
    const platform::Color red(0.9f, 0.2f, 0.1f, 1.0f);
    model->SetColor(red);
    EXPECT_EQ(body[0]->color(), red);
    EXPECT_EQ(model->GetColor(), red);
    EXPECT_EQ(eyes[0]->color(), platform::Color::White());
    EXPECT_NE(trim[0]->color(), red) << "the outline keeps its own colour";

    // Reads the shader names afresh on each call, in renderer order, so the same lambda serves
    // before and after each switch.
    const auto shaders = [&] {
        std::vector<std::string> out;
        for (const auto& r : model->Models())
            for (const auto& m : r->materials) out.push_back(m->ShaderName());
        return out;
    };
    const std::vector<std::string> masked(3, "Custom/ConstantShader"), open(3, "Custom/ConstantShaderNonMask");
    model->SetVisible(false);
    EXPECT_EQ(shaders(), masked) << "hidden at creation, so nothing changes";
    // Showing the model over the fog means the shader without a mask on all three materials, eyes
    // and outline included; hiding it puts the masked one back.
    model->SetVisible(true);
    EXPECT_EQ(shaders(), open);
    model->SetVisible(false);
    EXPECT_EQ(shaders(), masked);
    model->SetActive(false);
    EXPECT_FALSE(model->gameObject()->ActiveSelf());
}

// Runs the same checks on the normal and the boss label, so both prefabs have to offer the same
// named parts.
TEST_F(EnemyLook, TheLabelWritesLifeNumbersAndPlaceOnlyOnAChange) {
    for (const char* path : {EnemyUIBridge::PrefabEnemyUI, EnemyUIBridge::PrefabEnemyBossUI}) {
        SCOPED_TRACE(path);
        std::unique_ptr<EnemyUIBridge> label =
            EnemyUIBridge::Instantiate(canvasObject, loader->SyncLoad<platform::Template>(path));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->Hp(), nullptr);
        ASSERT_NE(label->StatusPanel(), nullptr);
        EXPECT_FALSE(label->StatusPanel()->gameObject()->ActiveSelf()) << "numbers hidden until the floor is analysed";
        // Removal is deferred, so looking at the slots before this step could still find the
        // pictures.
        platform::Headless::Step();  // the slots' pictures go at the end of the frame
        for (int i = 1; i <= EnemyUIBridge::BuffCount; ++i) {
            // The slots are found by name and numbered from 1, not from 0.
            platform::GameObject* slot = platform::UILayout::FindObject(label->UI(), "Wdgt" + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->GetComponent<platform::Image>(), nullptr) << "the slots are empty holders";
        }
        for (int channel = 0; channel < 3; ++channel) EXPECT_TRUE(label->Number(channel)->IsBold());

        // The first place at the origin is not written.
        platform::RectTransform* root = Rect(label->UI());
        ASSERT_NE(root, nullptr);
        // Remembers the place given by the prefab, to tell an unwritten position from one that was
        // set.
        const platform::Vector3 before = root->Position();
        label->SetPosition({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(root->Position(), before);
        label->SetPosition({300.0f, 900.0f, 0.0f});
        EXPECT_NEAR(root->Position().x, 300.0f, 1e-3f);
        EXPECT_NEAR(root->Position().y, 900.0f, 1e-3f);

        label->SetLife(30, 120);
        // The bar holds the share of life left: 30 of 120 is 0.25.
        EXPECT_FLOAT_EQ(label->Hp()->value(), 0.25f);
        label->SetColor(ColorRGB(12.7f, 0.0f, 255.0f));
        // Numbers are cut, not rounded: 12.7 shows as 12. Channels 0, 1 and 2 are red, green and
        // blue.
        EXPECT_EQ(label->Number(0)->text(), "12");
        EXPECT_EQ(label->Number(1)->text(), "0");
        EXPECT_EQ(label->Number(2)->text(), "255");
        // A marker text written behind the label's back. If SetColor wrote again, the marker would
        // be gone; 12.2 is cut to 12 as before, so it must stay.
        label->Number(0)->SetText("x");
        label->SetColor(ColorRGB(12.2f, 0.0f, 255.0f));
        EXPECT_EQ(label->Number(0)->text(), "x") << "the same truncated number is not written again";

        label->ViewRGB(true);
        EXPECT_TRUE(label->StatusPanel()->gameObject()->ActiveSelf());
        label->SetActive(false);
        EXPECT_FALSE(label->UI()->ActiveSelf());
        label->Destroy();
        // After Destroy the label object still exists but gives back null for its interface
        // object, so callers have to check before using it.
        EXPECT_EQ(label->UI(), nullptr);
    }
}

// Follows the three icon slots through a full set, an unchanged repeat and the end of the stun.
TEST_F(EnemyLook, TheLabelShowsStunFirstAndAtMostThreeIconsAndRebuildsOnlyOnAChange) {
    std::unique_ptr<EnemyUIBridge> label =
        EnemyUIBridge::Instantiate(canvasObject, loader->SyncLoad<platform::Template>(EnemyUIBridge::PrefabEnemyUI));
    ASSERT_NE(label, nullptr);
    CharacterParam param;
    param.StunCount = 2;
    // Four buffs are more than the slots can hold, with the stun or without it, so the limit is
    // tested in both states.
    for (int i = 0; i < 4; ++i) {
        auto buff = std::make_shared<BuffParam>();
        buff->EffectTime = 3;
        param.AttackBuffParams.push_back(buff);
    }
    label->SetStatus(param);
    ASSERT_NE(label->StunPanel(), nullptr);
    EXPECT_EQ(label->StunPanel()->gameObject()->Parent()->Name(), "Wdgt1");
    ASSERT_EQ(label->Params().size(), 2u) << "stun and two buffs fill the three slots";
    // The stun icon takes the first slot and moves the buffs along by one: buff 0 goes to the
    // second slot and buff 1 to the third.
    EXPECT_EQ(label->Params()[1].Panel->gameObject()->Parent()->Name(), "Wdgt3");
    // The panel's address serves as its identity. The label keeps the panel, so an equal address
    // after the second call means it was not rebuilt.
    const CustomItemPanel* first = label->Params()[0].Panel.get();
    label->SetStatus(param);
    EXPECT_EQ(label->Params()[0].Panel.get(), first) << "unchanged modifiers make no new panels";
    // Only the stun changes here, and that alone must trigger a rebuild: the freed slot goes to a
    // third buff.
    param.StunCount = 0;
    label->SetStatus(param);
    EXPECT_EQ(label->StunPanel(), nullptr);
    EXPECT_EQ(label->Params().size(), 3u);
}
