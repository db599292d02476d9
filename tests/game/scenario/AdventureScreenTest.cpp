// Stand images on the adventure overlay (focus, colours, replacing) and the
// motion effects that move them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdventureFixture.h"
#include "game/scenario/AdvScriptMotion.h"
#include "game/scenario/CustomAdvEffect.h"
#include "platform/ui/Image.h"

namespace {

// Drives the stand images of the adventure overlay through the screen's own calls and reads the
// result back from the image objects. Add requests an image and runs the frames it needs to
// arrive, Layer reads the tint of one child image, and ImagesUnderMask counts what really hangs in
// the overlay. The first tests set focus and colours before, during and after loading. The later
// ones attach an effect component to an image and step frames until the component has removed
// itself, so its absence is the sign that a motion ended.
class AdventureScreenTest : public AdventureFixture {
protected:
    // The callback writes into a local variable by reference, so the image has to arrive within
    // the two frames stepped here. If it has not, the result is null, which is why several callers
    // assert on it first.
    CharacterImage* Add(AdventureScreen::CharacterType kind, const std::string& name) {
        CharacterImage* got = nullptr;
        Screen().AddCharacter(kind, name, [&](CharacterImage* image) { got = image; });
        platform::Headless::StepFrames(2);
        return got;
    }
    // The path is relative to the image object and may be nested, as in "Scaler/Blade". Nothing is
    // checked on the way, so the child and its Image must exist.
    static platform::Color Layer(CharacterImage* image, const char* path) {
        return image->gameObject()->Find(path)->GetComponent<platform::Image>()->color;
    }
    // Counts the objects themselves, not the screen's register of names, so a replaced image left
    // behind in the overlay would show up here even when CharacterCount looks right.
    int ImagesUnderMask() const {
        return static_cast<int>(Screen().gameObject()->Find("Mask")->Children().size());
    }
};

// White as a darkened image shows it: each colour channel is halved and alpha stays at 1.
const platform::Color kHalf{0.5f, 0.5f, 0.5f, 1.0f};

TEST_F(AdventureScreenTest, FocusLightsOneImageAndDarkensTheOthers) {
    // Three different channels make the halving visible: 0.8, 0.4, 0.2 must arrive as 0.4, 0.2,
    // 0.1.
    const platform::Color hero{0.8f, 0.4f, 0.2f, 1.0f};
    Screen().SetColor(hero);
    CharacterImage* dizi = Add(AdventureScreen::CharacterType::Dizi, "Dizi");
    CharacterImage* vuze = Add(AdventureScreen::CharacterType::Vuze, "Vuze");
    ASSERT_NE(dizi, nullptr);
    ASSERT_NE(vuze, nullptr);
    // New images arrive darkened.
    EXPECT_EQ(Layer(dizi, "Color"), (platform::Color{0.4f, 0.2f, 0.1f, 1.0f}));
    EXPECT_EQ(Layer(vuze, "Design"), kHalf);
    Screen().SetFocus("Dizi");
    EXPECT_EQ(Layer(dizi, "Color"), hero);
    EXPECT_EQ(Layer(dizi, "Color2"), hero);
    EXPECT_EQ(Layer(dizi, "Design"), platform::Color::White());
    EXPECT_EQ(Layer(vuze, "Design"), kHalf);
    // Focusing a name that no image has still takes the light from the one that had it.
    Screen().SetFocus("Nobody");
    EXPECT_EQ(Layer(dizi, "Outline"), kHalf);
    // The companion keeps her own colours.
    Screen().SetFocus("Vuze");
    // A colour set later reaches images already on screen and keeps their darkening: green 1
    // becomes 0.5 on the unfocused image.
    Screen().SetColor({0, 1, 0, 1});
    EXPECT_EQ(Layer(vuze, "Design"), platform::Color::White());
    EXPECT_EQ(Layer(dizi, "Color"), (platform::Color{0.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(AdventureScreenTest, AFocusGivenWhileTheImageLoadsLightsItOnArrival) {
    // No frame runs between these requests and SetFocus, so both images are still loading when the
    // focus is given and the screen has to remember the name.
    Screen().AddCharacter(AdventureScreen::CharacterType::Vuze, "Vuze", nullptr);
    Screen().AddCharacter(AdventureScreen::CharacterType::Dizi, "Dizi", nullptr);
    EXPECT_TRUE(Screen().IsLoading("Vuze"));
    Screen().SetFocus("Vuze");
    platform::Headless::StepFrames(2);
    EXPECT_EQ(Layer(Screen().FindCharacter("Vuze"), "Design"), platform::Color::White());
    EXPECT_EQ(Layer(Screen().FindCharacter("Dizi"), "Design"), kHalf);
    // A later image of that name starts darkened again.
    CharacterImage* again = Add(AdventureScreen::CharacterType::Vuze2, "Vuze");
    EXPECT_EQ(Layer(again, "Design"), kHalf);
}

TEST_F(AdventureScreenTest, TheActionDesignShowsWeaponOnTheBladeAndArmourOnTheWeaponLayer) {
    const platform::Color none{0.2f, 0.2f, 0.2f, 1.0f};
    const platform::Color sword{1.0f, 0.0f, 0.0f, 1.0f};
    // The first colour belongs to Scaler/Blade and the second to Scaler/Armor. The focus set below
    // is needed to compare full colours, since an unfocused image would show them halved.
    Screen().SetEquipColor(sword, none);
    CharacterImage* action = Add(AdventureScreen::CharacterType::DiziAction, "A");
    ASSERT_NE(action, nullptr);
    Screen().SetFocus("A");
    EXPECT_EQ(Layer(action, "Scaler/Blade"), sword);
    EXPECT_EQ(Layer(action, "Scaler/Armor"), none);
    EXPECT_EQ(Layer(action, "Scaler/Body"), platform::Color::White());
    // Swapping the two colours on a live image proves that each layer follows its own argument.
    Screen().SetEquipColor(none, sword);
    EXPECT_EQ(Layer(action, "Scaler/Blade"), none);
    EXPECT_EQ(Layer(action, "Scaler/Armor"), sword);
}

TEST_F(AdventureScreenTest, ANameKeepsExactlyOneImage) {
    CharacterImage* first = Add(AdventureScreen::CharacterType::Dizi, "A");
    Screen().SetFocus("A");
    CharacterImage* second = Add(AdventureScreen::CharacterType::Dizi2, "A");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Layer(second, "Design"), kHalf) << "a replacement starts darkened";
    EXPECT_EQ(Screen().FindCharacter("A"), second);
    // Two creations while both are still loading.
    Screen().AddCharacter(AdventureScreen::CharacterType::Vuze, "B", nullptr);
    // The second request comes before the first image has arrived, so the screen must end up with
    // one "B" whichever load finishes first.
    Screen().AddCharacter(AdventureScreen::CharacterType::Vuze2, "B", nullptr);
    EXPECT_EQ(Screen().FindCharacter("B"), nullptr) << "not found before it has arrived";
    platform::Headless::StepFrames(3);
    EXPECT_EQ(Screen().CharacterCount(), 2);
    // One "A" and one "B": the object count must match the register, or a superseded image would
    // stay visible with no name to remove it by.
    EXPECT_EQ(ImagesUnderMask(), 2);
    Screen().RemoveCharacter("Nobody");
    Screen().FinishAdventure();
    platform::Headless::Step();
    EXPECT_EQ(ImagesUnderMask(), 0);
}

TEST_F(AdventureScreenTest, MovesLandExactlyOnTheirTarget) {
    // Speed divides the time. 0.2 s in steps of 0.03 s needs 7 frames, as 6 only reach 0.18 s; 0.2
    // s at speed 2 is 0.1 s, which is 6 frames at 60 a second. A time of 0 still takes one frame.
    struct Case {
        float time, speed, delta;
        int frames;  // frame steps until the effect has gone
    };
    for (const Case c : {Case{0.0f, 1.0f, 1 / 60.0f, 1}, Case{0.2f, 1.0f, 0.03f, 7}, Case{0.2f, 2.0f, 1 / 60.0f, 6}}) {
        CharacterImage* image = Add(AdventureScreen::CharacterType::Dizi, "M");
        image->SetPosition({-150, -200});
        image->SetScale({0.5f, 0.5f});
        image->gameObject()->AddComponent<TransformAdvEffect>()->Setup({0.8f, 0.8f}, {150, -200}, c.time, c.speed);
        int frames = 0;
        // The limit of 100 keeps an effect that never ends from hanging the test; the frame count
        // then fails instead.
        while (image->gameObject()->HasComponent<TransformAdvEffect>() && frames < 100) {
            platform::Headless::Step(c.delta);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.time << " " << c.speed;
        // Compared exactly on purpose: 7 steps of 0.03 s overrun the 0.2 s, so the last step has
        // to set the target itself and not an interpolated value beyond it.
        EXPECT_EQ(image->Position(), (platform::Vector2{150, -200}));
        EXPECT_EQ(image->Scale(), (platform::Vector2{0.8f, 0.8f}));
    }
}

TEST_F(AdventureScreenTest, JumpAndNodFollowTheirCurvesAndComeBack) {
    CharacterImage* image = Add(AdventureScreen::CharacterType::Dizi, "J");
    image->SetPosition({0, -200});
    // The time is on the curve at speed 1, and the height is an offset from the resting y of -200.
    struct Probe {
        float at;
        float height;
    };
    const std::vector<Probe> jump = {{0.05f, 23.0f}, {0.06f, 25.0f}, {0.1f, -3.0f}, {0.15f, 0.0f}};
    for (float speed : {1.0f, 0.5f}) {
        image->gameObject()->AddComponent<FunctionCureveAdvEffect>()->Setup(AdvScriptJump::Curve(), speed);
        // A step of zero length lets the effect begin without using up curve time, so the probes
        // below count from exactly 0.
        platform::Headless::Step(0.0f);  // the effect starts
        float t = 0.0f;
        for (const Probe& p : jump) {
            // Turns curve time into real time and subtracts what has already run. At speed 0.5 the
            // probe at 0.05 is due after 0.1 s and the one at 0.06 after 0.12 s, so the second
            // step is 0.02 s.
            const float delta = p.at / speed - t;
            platform::Headless::Step(delta);
            t += delta;
            EXPECT_NEAR(image->Position().y, -200.0f + p.height, 1e-3f) << speed << " at " << p.at;
        }
        platform::Headless::StepFrames(2, 0.01f);
        EXPECT_FALSE(image->gameObject()->HasComponent<FunctionCureveAdvEffect>());
        EXPECT_EQ(image->Position().y, -200.0f);
    }
    // Nod at slow speed lasts 2.4 s.
    image->gameObject()->AddComponent<FunctionCureveAdvEffect>()->Setup(AdvScriptNod::Curve(), 0.5f);
    int frames = 0;
    while (image->gameObject()->HasComponent<FunctionCureveAdvEffect>() && frames < 400) {
        platform::Headless::Step(0.01f);
        ++frames;
    }
    // 2.4 s in steps of 0.01 s is 240 frames; the rest is room for starting, finishing and
    // rounding.
    EXPECT_NEAR(frames, 242, 2);
}

TEST_F(AdventureScreenTest, AShakeStaysWithinItsAmplitudeForItsTime) {
    CharacterImage* image = Add(AdventureScreen::CharacterType::Vuze, "T");
    image->SetPosition({150, -120});
    for (float speed : {1.0f, 2.0f}) {
        // Read again in each pass, so the deflection is measured from where the image rests when
        // this shake begins.
        const platform::Vector2 start = image->Position();
        image->gameObject()->AddComponent<TiltAdvEffect>()->Setup(0.8f, 4.0f, speed);
        int frames = 0;
        float widest = 0.0f;
        while (image->gameObject()->HasComponent<TiltAdvEffect>() && frames < 200) {
            platform::Headless::Step(0.01f);
            ++frames;
            const platform::Vector2 p = image->Position();
            widest = std::max({widest, std::abs(p.x - start.x), std::abs(p.y - start.y)});
        }
        // The same count for both speeds: 0.8 s is 80 steps plus one to finish. Speed widens the
        // shake and does not shorten it.
        EXPECT_NEAR(frames, 81, 1) << speed;
        EXPECT_LE(widest, 4.0f * speed);
        // The lower bound keeps a shake that hardly moves from passing. At speed 2 the widest
        // deflection must lie above 4 and at most at 8.
        EXPECT_GT(widest, 4.0f * speed * 0.5f);
    }
}

}  // namespace
