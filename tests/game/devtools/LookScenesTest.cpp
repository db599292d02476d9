// The look test scenes opened by name: the floor block with its ring of
// walls, the damage numbers, the colour formulas, the model and result loaders.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/data/ColorCalc.h"
#include "game/data/MasterData.h"
#include "game/devtools/look/EffectScenes.h"
#include "game/devtools/look/GraphicTestControlMain.h"
#include "game/devtools/look/LookScenes.h"
#include "game/dungeon/engine/hud/BattleStartEndUIBridge.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/SkyModelBridge.h"
#include "platform/backend/headless/Headless.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "game/dungeon/map/SnowParticle.h"
#include "platform/ui/Canvas.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/map/FloorModelBridge.h"
#include "game/dungeon/map/WallModelBridge.h"
#include "platform/object/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

// Walks the whole object tree from the roots and gathers each component of type T. It does not ask
// whether an object is active, so hidden ones are found too, such as the floor title card further
// down. The order follows the stack, with the last root first, so callers should rely on counts or
// on a single result.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> found;
    // A working list of objects still to visit, filled with the roots and then with the children
    // of each object taken off it.
    std::vector<platform::GameObject*> open = platform::World::Roots();
    while (!open.empty()) {
        platform::GameObject* o = open.back();
        open.pop_back();
        for (T* c : o->GetComponents<T>()) found.push_back(c);
        for (platform::GameObject* child : o->Children()) open.push_back(child);
    }
    return found;
}

// Compares the names of root objects alone; a child of that name is not found. Null when there is
// none.
platform::GameObject* Root(std::string_view name) {
    for (platform::GameObject* root : platform::World::Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LookScenes : public DevSceneFixture {};

TEST_F(LookScenes, TheBackgroundTestLaysAHundredTintedFloorsInsideARingOfNinetySixWalls) {
    testsupport::ScopedRandom random{112u};
    ASSERT_TRUE(OpenDirectly("BackgroundTest"));
    auto* test = platform::FindObjectOfType<BackgroundTestMain>();
    ASSERT_NE(test, nullptr);
    // The floors are waited for by number, so the test does not depend on how many frames the
    // laying takes.
    ASSERT_TRUE(driver.RunUntil([&] { return test->FloorCount() == 100; }, 300));
    driver.Frames(5);
    // The floors fill 10 by 10 cells and the walls lie within 14 by 14, so a ring two cells thick
    // has 196 - 100 = 96 places.
    EXPECT_EQ(test->WallCount(), 96);
    EXPECT_EQ(AllOf<WallModelBridge>().size(), 96u);
    EXPECT_EQ(AllOf<FloorModelBridge>().size(), 100u);
    // The floors cover the block cell by cell; the walls stand outside it.
    std::set<std::pair<int, int>> cells;
    for (const auto& floor : test->Floors()) {
        ASSERT_TRUE(floor);
        const auto p = floor->transform()->Position();
        // Rounding matters because a bare cast cuts towards zero: -4.9999 would become -4 and fall
        // into its neighbour's cell.
        cells.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
    }
    // A set drops duplicates, so 100 entries mean that no two floors share a cell.
    EXPECT_EQ(cells.size(), 100u);
    // Pairs are ordered by x and then z, so the first and last entries are the two opposite
    // corners of the block.
    EXPECT_EQ(*cells.begin(), std::make_pair(-5, -5));
    EXPECT_EQ(*cells.rbegin(), std::make_pair(4, 4));
    for (auto* wall : AllOf<WallModelBridge>()) {
        const auto p = wall->transform()->Position();
        const int x = static_cast<int>(std::lround(p.x)), z = static_cast<int>(std::lround(p.z));
        // The first check keeps the wall out of the floor block, the second within two cells of
        // it.
        EXPECT_FALSE(x >= -5 && x <= 4 && z >= -5 && z <= 4) << x << "," << z;
        EXPECT_TRUE(x >= -7 && x <= 6 && z >= -7 && z <= 6) << x << "," << z;
    }
    auto* character = platform::FindObjectOfType<CharacterModelBridge>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->WeaponColor(), platform::Color(0, 1, 0.3f, 1));
}

TEST_F(LookScenes, APressMakesNineDamageNumbersOf132OneOfEachColourType) {
    ASSERT_TRUE(OpenDirectly("DamageEffectTest"));
    auto* digits = platform::FindObjectOfType<DamageEffectTest>();
    ASSERT_NE(digits, nullptr);
    // The scene starts with four numbers of its own, which are not the damage effects counted
    // after the press.
    EXPECT_EQ(digits->Numbers().size(), 4u);
    for (const auto& number : digits->Numbers()) EXPECT_EQ(number->gameObject()->Name(), "number");
    EXPECT_TRUE(AllOf<DamageEffectUIBridge>().empty());
    // One press and its release at the same point; the frames after it let the effects appear.
    driver.Frame(true, {300, 300});
    driver.Frame(false, {300, 300});
    driver.Frames(2);
    const auto numbers = AllOf<DamageEffectUIBridge>();
    ASSERT_EQ(numbers.size(), 9u);
    std::set<int> types;
    for (const auto* n : numbers) {
        std::string shown;
        // The digits come with the highest first, so the values 1, 3 and 2 join to "132".
        for (const auto& digit : n->Digits()) shown += std::to_string(digit.Value);
        EXPECT_EQ(shown, "132");
        // front() on an empty list is undefined, so a number without digits is passed over here
        // and has already failed the check above.
        if (!n->Digits().empty()) types.insert(static_cast<int>(n->Digits().front().ColorType));
    }
    // Nine numbers with nine different types leave no type used twice.
    EXPECT_EQ(types.size(), 9u) << "one number of each colour type";

    struct Digits {
        int number, digits;
    };
    // The values sit on both sides of each power of ten, where a digit count goes wrong first: 99
    // has two digits and 100 has three. Zero counts as one digit.
    for (const Digits& d : {Digits{0, 1}, Digits{9, 1}, Digits{10, 2}, Digits{99, 2}, Digits{100, 3}, Digits{999, 3},
                            Digits{1000, 4}})
        EXPECT_EQ(DamageEffectTest::Digit(d.number), d.digits) << d.number;
}

TEST_F(LookScenes, TheColourTestStartsFromRedAndGreenAndShowsTheSnapAndRandomColours) {
    testsupport::ScopedRandom random{3u};
    ASSERT_TRUE(OpenDirectly("RandomizeColor"));
    auto* test = platform::FindObjectOfType<RandomizeColor>();
    ASSERT_NE(test, nullptr);
    driver.Frame();
    // Hue 0 with full saturation and value is pure red, the colour expected of the Src image
    // below.
    EXPECT_FLOAT_EQ(test->_h, 0.0f);
    EXPECT_FLOAT_EQ(test->_s, 1.0f);
    EXPECT_FLOAT_EQ(test->_v, 1.0f);
    auto* src = platform::FindObjectOfType<platform::Canvas>()->gameObject()->Find("Src")->GetComponent<platform::Image>();
    auto* snap = platform::FindObjectOfType<platform::Canvas>()->gameObject()->Find("Snap")->GetComponent<platform::Image>();
    EXPECT_EQ(src->color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(snap->color, platform::Color(0, 1, 0, 1));
    ASSERT_TRUE(Press("SnapColor"));
    // Worked out from the same red and green that the two images show.
    const ColorRGB expected = ColorCalc::SnapColor({255, 0, 0}, {0, 255, 0});
    // ColorCalc works in 0 to 255 and the test scene in 0 to 1, hence the division: 51 becomes
    // 0.2.
    EXPECT_FLOAT_EQ(test->_resultR, expected.R / 255.0f);
    EXPECT_FLOAT_EQ(test->_resultG, expected.G / 255.0f);
    EXPECT_FLOAT_EQ(test->_resultB, expected.B / 255.0f);
}

TEST_F(LookScenes, TheLoadersMakeTheModelTheResultScreenAndThePlayer) {
    ASSERT_TRUE(OpenDirectly("GraphicTest"));
    auto* graphic = platform::FindObjectOfType<GraphicTestMain>();
    // The model is not there as soon as the scene opens, so its arrival is waited for; the result
    // screen and the player are handled the same way.
    ASSERT_TRUE(driver.RunUntil([&] { return graphic->Model() != nullptr; }, 300));
    EXPECT_EQ(graphic->Model()->WeaponColor(), platform::Color(1, 0.5f, 0.5f, 1));
    ASSERT_TRUE(OpenDirectly("ResultAnimationTest"));
    auto* result = platform::FindObjectOfType<ResultAnimationTestMain>();
    EXPECT_TRUE(driver.RunUntil([&] { return result->Screen() != nullptr; }, 300));
    ASSERT_TRUE(OpenDirectly("Resource"));
    auto* resource = platform::FindObjectOfType<ResourceMain>();
    EXPECT_TRUE(driver.RunUntil([&] { return resource->Player() != nullptr; }, 300));
    // For this scene it is enough that it opens.
    for (const char* scene : {"CharaModelTest"}) EXPECT_TRUE(OpenDirectly(scene)) << scene;
}

TEST_F(LookScenes, TheEffectScenesColourTheEnemyDriftTheCompanionAndDriveTheSnow) {
    ASSERT_TRUE(OpenDirectly("EnemyTest"));
    // The enemy scene has no expectations beyond opening and running for two frames.
    driver.Frames(2);
    ASSERT_TRUE(OpenDirectly("VuzeEffectTest"));
    auto* vuze = platform::FindObjectOfType<VuzeEffectTestMain>();
    ASSERT_NE(vuze, nullptr);
    ASSERT_NE(vuze->Effect(), nullptr);
    // Started at (0, 2, 0), it follows targets drawn about it at the same height.
    driver.Frames(30);
    const auto p = vuze->Effect()->transform()->Position();
    // The height stays at the starting 2 while x and z may move by up to 1 from the centre.
    EXPECT_NEAR(p.y, 2.0f, 0.01f);
    EXPECT_LE(std::abs(p.x), 1.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
    // The bounds alone would also hold for an effect that stood still.
    EXPECT_NE(p, (platform::Vector3{0, 2, 0})) << "it drifts";
    ASSERT_TRUE(OpenDirectly("SnowTest"));
    driver.Frames(2);
    auto* snow = platform::FindObjectOfType<SnowParticle>();
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(snow->GetParticleSystem(), nullptr);
    EXPECT_EQ(snow->GetParticleSystem()->maxParticles, 1000);
}

TEST_F(LookScenes, TheShaderTestPutsItsMeshesOnTheConstantShadersInWhite) {
    ASSERT_TRUE(OpenDirectly("ShaderTest"));
    driver.Frame();
    // A root object's name and the shader expected on each of its materials, in order.
    struct Mesh {
        const char* name;
        std::vector<const char*> shaders;
    };
    // The alpha and constant tests change the first material only; the warp test every one.
    for (const Mesh& m : {Mesh{"Alpha", {"Custom/ConstantShaderWithAlphaNonMask"}},
                          Mesh{"Constant", {"Custom/ConstantShaderNonMask"}},
                          Mesh{"Warp", {"Custom/ConstantShaderNonMask", "Custom/ConstantShaderNonMask"}}}) {
        platform::GameObject* object = nullptr;
        for (platform::GameObject* root : platform::World::Roots())
            if (root->Name() == m.name) object = root;
        ASSERT_NE(object, nullptr) << m.name;
        auto* renderer = object->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The counts must agree before the loop below indexes both lists.
        ASSERT_EQ(renderer->materials.size(), m.shaders.size()) << m.name;
        for (size_t i = 0; i < m.shaders.size(); ++i) {
            EXPECT_EQ(renderer->materials[i]->ShaderName(), m.shaders[i]) << m.name;
            EXPECT_EQ(renderer->materials[i]->color(), platform::Color::White()) << m.name;
        }
    }
}

TEST_F(LookScenes, TheGraphicControlSceneShowsTheFirstDungeonsSecondFloorAndMovesTheCharacterByTheArrowKeys) {
    testsupport::ScopedRandom random{112u};
    ASSERT_TRUE(OpenDirectly("GraphicTestControl"));
    auto* test = platform::FindObjectOfType<GraphicTestControlMain>();
    ASSERT_NE(test, nullptr);
    // A floor object alone is not enough: it has to have tiles before its records and objects are
    // compared.
    ASSERT_TRUE(driver.RunUntil([&] { return test->Floor() != nullptr && test->Floor()->TileCount() > 0; }, 600));
    driver.Frames(5);
    // A second floor system, loaded with the same dungeon, tells which record to expect.
    FloorSystem floors;
    floors.LoadData(MasterData::Instance()->DungeonDatabase().Dungeons().front());
    // The first floor is taken off and dropped, so the next Pop gives the second.
    floors.Pop();
    const auto second = floors.Pop();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(test->FloorRecord(), nullptr);
    // The addresses are compared, so both must refer to the same master data record and not to an
    // equal copy.
    EXPECT_EQ(test->FloorRecord()->FloorJsonData().get(), second->FloorJsonData().get())
        << "the first dungeon's second floor";
    // Each tile counted must have its object.
    EXPECT_EQ(test->Floor()->TileObjects().size(), static_cast<size_t>(test->Floor()->TileCount()));
    EXPECT_EQ(AllOf<MapObject>().size(), 1u);

    platform::GameObject* player = Root("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponentInChildren<CharacterModelBridge>()->WeaponColor(), platform::Color(0, 1, 0, 1));
    // The floor title card holds the names, hidden as between two floors of a run.
    const auto banners = AllOf<BattleStartEndUIBridge>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners.front()->NameText()->text(), "最果ての地");
    // The card exists but is inactive, which is why it is gathered with AllOf.
    EXPECT_FALSE(banners.front()->gameObject()->ActiveInHierarchy());

    using platform::KeyCode;
    // The keys held together and the shift expected from them on each axis.
    struct Move {
        std::vector<KeyCode> keys;
        float dx, dz;  // after ten frames of 0.05 s: 10 units a second
    };
    // Ten steps of 0.05 s at 10 units a second make 5 units. Opposite keys cancel out, so up, down
    // and right together move by 5 in x alone. A diagonal keeps the full 5 on both axes and is not
    // shortened to the same total length.
    for (const Move& m : {Move{{KeyCode::RightArrow}, 5, 0}, Move{{KeyCode::LeftArrow}, -5, 0},
                          Move{{KeyCode::UpArrow}, 0, 5}, Move{{KeyCode::DownArrow}, 0, -5},
                          Move{{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
                          Move{{KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow}, 5, 0},
                          Move{{KeyCode::UpArrow, KeyCode::LeftArrow}, -5, 5}}) {
        // Taken anew for each case, since the character goes on from where the last one left it.
        const platform::Vector3 before = player->transform()->Position();
        platform::InputState held;
        for (KeyCode key : m.keys) held.keys[static_cast<size_t>(key)] = true;
        for (int i = 0; i < 10; ++i) {
            // The held keys are set again before each step, so they count as down for all ten.
            platform::Input::SetState(held);
            platform::Headless::Step(0.05f);
        }
        // One step with the keys released comes before the measurement, so any sliding on after
        // release would show as a distance other than 5.
        platform::Input::SetState({});
        platform::Headless::Step(0.05f);
        const platform::Vector3 after = player->transform()->Position();
        EXPECT_NEAR(after.x - before.x, m.dx, 1e-3f) << m.keys.size() << " keys";
        EXPECT_NEAR(after.z - before.z, m.dz, 1e-3f) << m.keys.size() << " keys";
        EXPECT_FLOAT_EQ(after.y, before.y);
    }
    // The camera has come after the character.
    driver.Frames(60);
    auto* camera = platform::FindObjectOfType<MapCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform()->Position().x, player->transform()->Position().x, 0.1f);
    ASSERT_NE(camera->SkyModel(), nullptr);
}

TEST_F(LookScenes, EachPressColoursTheStandImageRedAndTurnsItsDarkShadingOnOrOff) {
    ASSERT_TRUE(OpenDirectly("CharaView"));
    auto* test = platform::FindObjectOfType<CharaViewMain>();
    ASSERT_NE(test, nullptr);
    EXPECT_FALSE(test->Dark());
    platform::GameObject* canvas = Root("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* color = canvas->Find("DiziImage/Color")->GetComponent<platform::Image>();
    auto* design = canvas->Find("DiziImage/Design")->GetComponent<platform::Image>();
    // Frames without a press must leave the image white, which shows that the red comes from the
    // press.
    driver.Frames(3);
    EXPECT_EQ(color->color, platform::Color::White()) << "nothing changes before a press";
    // Within this test the name hides the fixture's Press, so the loop below taps through the
    // driver.
    struct Press {
        bool dark;
        platform::Color color, design;
    };
    // Dark shading halves the colour channels and leaves alpha at 1: red 1 becomes 0.5 on the
    // colour layer, and white becomes 0.5 grey on the design layer. Three presses go on, off and
    // on again, so the state must flip and not just be set.
    for (const Press& p : {Press{true, {0.5f, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}}, Press{false, {1, 0, 0, 1}, {1, 1, 1, 1}},
                           Press{true, {0.5f, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}}}) {
        driver.TapAt({300, 300});
        EXPECT_EQ(test->Dark(), p.dark);
        EXPECT_EQ(color->color, p.color);
        EXPECT_EQ(design->color, p.design);
    }
    // More frames after the last tap must not flip the state again.
    driver.Frames(3);
    EXPECT_TRUE(test->Dark()) << "a held or released pointer is no press";
}

TEST_F(LookScenes, TheModelTestAppliesItsColoursToTheCharacterFloorAndSkyEveryFrame) {
    ASSERT_TRUE(OpenDirectly("ModelTest"));
    auto* test = platform::FindObjectOfType<ModelTestMain>();
    ASSERT_NE(test, nullptr);
    auto* character = platform::FindObjectOfType<CharacterModelBridge>();
    auto* floor = platform::FindObjectOfType<FloorModelBridge>();
    auto* sky = platform::FindObjectOfType<SkyModelBridge>();
    // The three models are dereferenced in the loop, so all must exist first.
    ASSERT_TRUE(character && floor && sky);
    struct Colours {
        platform::Color chara, floor, sky;
        float offset;
    };
    // The second set differs in every colour and in the offset, which shows that values changed
    // while the scene runs are taken up as well as the first ones.
    for (const Colours& c : {Colours{{1, 0.55f, 0.3f, 1}, {0.2f, 0.7f, 1, 1}, {0.5f, 0.75f, 1, 1}, 0.8f},
                             Colours{{0, 1, 0, 1}, {1, 0, 0, 1}, {0.25f, 0.5f, 1, 1}, 0.5f}}) {
        test->_charaColor = c.chara;
        test->_floorColor = c.floor;
        test->_skyColor = c.sky;
        test->_skyColorOffset = c.offset;
        // The floor model fades to its tint; the sky's offset shows from the next colour on.
        driver.Frames(30);
        EXPECT_EQ(character->GetColor(), c.chara);
        const platform::Color line = floor->LineMaterial()->color();
        // The floor's lines are a tenth brighter than its tint: 0.2 gives 0.22. A channel of 1
        // gives 1.1, so the result is not cut off at 1.
        EXPECT_NEAR(line.r, 1.1f * c.floor.r, 1e-4f);
        EXPECT_NEAR(line.g, 1.1f * c.floor.g, 1e-4f);
        EXPECT_NEAR(line.b, 1.1f * c.floor.b, 1e-4f);
        const platform::Color shown = sky->GetColor();
        // The offset scales each sky channel: 0.5 * 0.8 = 0.4 in the first set and 0.25 * 0.5 =
        // 0.125 in the second.
        EXPECT_FLOAT_EQ(shown.r, c.sky.r * c.offset);
        EXPECT_FLOAT_EQ(shown.g, c.sky.g * c.offset);
        EXPECT_FLOAT_EQ(shown.b, c.sky.b * c.offset);
    }
}

TEST_F(LookScenes, TheSkillAndAttackButtonsPlayTheirMotionsAndStartTheEffectsOver) {
    ASSERT_TRUE(OpenDirectly("EffectMotionSyncTest"));
    ASSERT_TRUE(UntilDrawn("Skill"));
    for (const char* label : {"Skill", "Attack"}) {
        const auto* button = Control(label);
        ASSERT_NE(button, nullptr) << label;
        // The rect is in scaled units, so the least size is scaled too: at scale 2 the button must
        // be at least 500 by 300.
        EXPECT_GE(button->rect.width, 250.0f * button->scale) << label;
        EXPECT_GE(button->rect.height, 150.0f * button->scale) << label;
    }
    auto* animator = platform::FindObjectOfType<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // Gathered once and used for every press, as the scene is not opened again.
    const auto particles = AllOf<platform::ParticleSystem>();
    // The wait at the end of the loop reads entries 0 and 1, so there must be exactly two.
    ASSERT_EQ(particles.size(), 2u);
    for (auto* p : particles) EXPECT_FALSE(p->IsAlive()) << "the effects wait for a button";

    struct Step {
        const char* button;
        const char* state;
    };
    // Counts the presses so far, to be compared with the animator's own count.
    int plays = 0;
    // Attack comes twice in a row on purpose: the state name is then the same before and after,
    // and just the play count shows that the motion started over.
    for (const Step& s : {Step{"Skill", "SkillAttack"}, Step{"Attack", "Attack"}, Step{"Attack", "Attack"}}) {
        ASSERT_TRUE(Press(s.button)) << s.button;
        EXPECT_EQ(animator->CurrentState(), s.state);
        EXPECT_EQ(animator->PlayCount(), ++plays);
        // Both effects start with either button, at once with the press.
        for (auto* p : particles) EXPECT_TRUE(p->isPlaying()) << s.button;
        // Playing does not yet mean that particles exist; a few frames let them be emitted before
        // they are counted.
        driver.Frames(3);
        for (auto* p : particles) EXPECT_GT(p->particleCount(), 0) << s.button;
        // The bursts end by themselves before the next press.
        ASSERT_TRUE(driver.RunUntil([&] { return !particles[0]->isPlaying() && !particles[1]->isPlaying(); }, 120));
    }
}

}  // namespace
}  // namespace devtools_test
