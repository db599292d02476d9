// Damage and heal numbers: the style a critical colour picks, the message it
// logs, the digits and sprites of a number, and its short life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapCamera.h"
#include "platform/asset/Template.h"

namespace {

using Type = DamageEffectUIBridge::ColorType;

// Checks damage numbers from two sides. The first test goes through the map camera, which creates
// the popup on its canvas and logs a critical message through the engine into the backlog of the
// fixture's message window. The second creates popups directly and follows their digits, sprites
// and fading. SetUp moves the scenario layer into the engine, so these tests advance frames with
// the headless platform and not with the fixture's Step, which needs that layer.
class DamagePopupTest : public AdventureFixture {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        // The smallest layout that works here: a camera object whose _uiCanvas path leads to its
        // child canvas, the parent the popups are expected under.
        auto layout = platform::Template::Parse("test/MapCamera", R"({"objects":[{"name":"MapCamera",
            "components":[{"type":"MapCamera","_uiCanvas":"MapCamera/UICanvas"}],
            "children":[{"name":"UICanvas","rect":{},"components":[{"type":"Canvas"},{"type":"CanvasScaler"}]}]}]})");
        ASSERT_NE(layout, nullptr);
        camera = platform::Instantiate(layout)->GetComponent<MapCamera>();
        // The engine logs through the fixture's scenario layer under its own turn count.
        engine.SetAdventureSystem(std::move(system));
    }
    void TearDown() override {
        // Lets go of the scenario layer before the base class takes the UI down. The engine is a
        // member and outlives TearDown, so it would otherwise keep a layer whose window is gone.
        engine.SetAdventureSystem(nullptr);
        AdventureFixture::TearDown();
    }
    // Returns whichever popup the search finds, so no more than one may exist at a time.
    DamageEffectUIBridge* Popup() {
        platform::Headless::StepFrames(2);
        return platform::FindObjectOfType<DamageEffectUIBridge>();
    }
    MapCamera* camera = nullptr;
    GameEngine engine;
};

TEST_F(DamagePopupTest, TheCriticalColourPicksTheStyleAndTheLoggedMessage) {
    // An empty message means that nothing may be logged.
    struct Case {
        ColorRGB color;
        bool heal;
        Type style;
        std::string message;
    };
    // Only which channels are above zero matters, not how far: {0, 0, 9} is plain blue and {0, 5,
    // 5} is green with blue. Healing overrides the style but not the message.
    const std::vector<Case> cases = {
        {{0, 0, 0}, false, Type::K, ""},
        {{1, 0, 0}, false, Type::R, MessageTextSystem::RedCritical()},
        {{0, 3, 0}, false, Type::G, MessageTextSystem::GreenCritical()},
        {{0, 0, 9}, false, Type::B, MessageTextSystem::BlueCritical()},
        {{1, 1, 0}, false, Type::RG, MessageTextSystem::RedGreenCritical()},
        {{0, 5, 5}, false, Type::GB, MessageTextSystem::GreenBlueCritical()},
        {{2, 0, 2}, false, Type::RB, MessageTextSystem::RedBlueCritical()},
        {{1, 1, 1}, false, Type::W, MessageTextSystem::WhiteCritical()},
        {{0, 0, 0}, true, Type::H, ""},
        {{0, 5, 5}, true, Type::H, MessageTextSystem::GreenBlueCritical()},  // logged for heals too
    };
    for (const Case& c : cases) {
        // The backlog grows over all the cases, so each one compares with the size just before its
        // own popup.
        const size_t logged = window->GetBacklog().Logs().size();
        camera->CreateDamageEffect(engine, {120, 300, 0}, c.color, 42, c.heal);
        DamageEffectUIBridge* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Digits().front().ColorType, c.style) << c.message;
        EXPECT_EQ(popup->gameObject()->Parent(), camera->GetUICanvas());
        const auto& logs = window->GetBacklog().Logs();
        EXPECT_EQ(logs.size(), logged + (c.message.empty() ? 0u : 1u));
        if (!c.message.empty()) {
            EXPECT_EQ(logs.back(), c.message);
        }
        EXPECT_TRUE(window->LogLines().empty()) << "critical messages go to the backlog only";
        // Clears the popup and runs a frame, so that the search in the next case cannot return
        // this one.
        platform::Object::Destroy(popup->gameObject());
        platform::Headless::Step();
    }
}

TEST_F(DamagePopupTest, NumbersHaveOneImagePerDigitFromTheirSpriteSet) {
    // Here createdAtOnce is the number of digits that already have their image after the first
    // frame; the others follow later.
    struct Case {
        Type color;
        int value;
        std::vector<std::string> sprites;
        float scale;
        int createdAtOnce;
    };
    // The R number starts with one image of its five, while K and H numbers have all theirs at
    // once. 1234567 is capped to 99999, so it yields five nines.
    const std::vector<Case> cases = {
        {Type::K, 7, {"Sprite/DamageNo/K7"}, 1.0f, 1},
        {Type::R, 12345,
         {"Sprite/DamageNo/300R1", "Sprite/DamageNo/300R2", "Sprite/DamageNo/300R3", "Sprite/DamageNo/300R4",
          "Sprite/DamageNo/300R5"},
         1.5f, 1},
        {Type::H, 1234, {"Sprite/DamageNo/H1", "Sprite/DamageNo/H2", "Sprite/DamageNo/H3", "Sprite/DamageNo/H4"}, 1.0f, 4},
        {Type::K, 120, {"Sprite/DamageNo/K1", "Sprite/DamageNo/K2", "Sprite/DamageNo/K0"}, 1.0f, 3},
        // Past five places the number shows the most it can, and still fades out.
        {Type::K, 1234567,
         {"Sprite/DamageNo/300K9", "Sprite/DamageNo/300K9", "Sprite/DamageNo/300K9", "Sprite/DamageNo/300K9",
          "Sprite/DamageNo/300K9"},
         1.0f, 5},
    };
    for (const Case& c : cases) {
        DamageEffectUIBridge* popup = nullptr;
        DamageEffectUIBridge::Instantiate(c.color, c.value, [&](DamageEffectUIBridge* p) { popup = p; });
        platform::Headless::Step();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> sprites;
        int created = 0;
        for (const auto& no : popup->Digits()) {
            // Digits are listed from the highest place down, so 120 gives K1, K2, K0 and keeps its
            // final zero.
            sprites.push_back(DamageEffectUIBridge::SpritePath(no));
            EXPECT_EQ(no.Scale, c.scale);
            if (no.Img) ++created;
        }
        EXPECT_EQ(sprites, c.sprites);
        EXPECT_EQ(created, c.createdAtOnce) << c.value;
        // A critical number's digits follow one by one, and every number fades out by itself.
        platform::Ref<DamageEffectUIBridge> alive(popup);
        // 0.06 s is enough for all five digits of the critical number. The guarded reference turns
        // false once the popup is destroyed, so its digits are read only while it exists.
        platform::Headless::StepFrames(6, 0.01f);
        if (alive) {
            for (const auto& no : alive->Digits()) EXPECT_TRUE(no.Img);
        }
        // Another 0.7 s with nothing destroying the popup from outside: it has to remove itself.
        platform::Headless::StepFrames(70, 0.01f);
        EXPECT_FALSE(alive) << c.value;
    }
}

}  // namespace
