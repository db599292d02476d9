/*
 * Drives one particle emitter with the headless backend's clock and checks when particles are
 * born, move, expire and stop coming. Most tests take their emitter from Make, whose rate of 4 a
 * second, life of one second and fall of two units a second give the expected counts and
 * positions. Time passes only through Headless steps, and the backend is reset before and after
 * each test so no emitter or clock carries over. The step lengths are values a float holds
 * exactly, so no count hangs on rounding.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "support/ScriptedRandom.h"

namespace {

using platform::Color;
using platform::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Headless::Reset(); }
    void TearDown() override { platform::Headless::Reset(); }

    // The emitter stands away from the origin, so a particle born at zero instead of at the
    // emitter would show.
    ParticleSystem* Make() {
        platform::GameObject* o = platform::GameObject::Create("Emitter");
        o->transform()->SetPosition({1, 2, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emissionRate = 4.0f;
        ps->startLifetime = 1.0f;
        ps->startVelocity = {0, -2, 0};
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsWithGameTimeMovesAndExpires) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying());
    platform::Headless::Step(0.125f);  // half a particle owed
    EXPECT_EQ(ps->particleCount(), 0);
    // The second half completes one particle (4 × 0.25 = 1). It still sits at the emitter, so a
    // particle does not move in the step that bears it.
    platform::Headless::Step(0.125f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->Particles()[0].position, (platform::Vector3{1, 2, 0}));
    // A quarter second at -2 takes y from 2 to 1.5. The older particle keeps index 0 and the
    // newborn follows it.
    platform::Headless::Step(0.25f);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->Particles()[0].position, (platform::Vector3{1, 1.5f, 0}));
    EXPECT_FLOAT_EQ(ps->Particles()[0].age, 0.25f);
    // One second after the first was born it is gone; one a quarter second keeps coming.
    platform::Headless::StepFrames(3, 0.25f);
    // Births fell at 0.25, 0.5, 0.75, 1 and 1.25 seconds; the first reaches age 1 at 1.25 and
    // goes, which leaves four.
    EXPECT_EQ(ps->particleCount(), 4);

    // Stopping ends emission only. The live particles play out their second, and the system counts
    // as alive until the last is gone.
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    platform::Headless::StepFrames(4, 0.25f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    platform::Headless::Step(0.25f);
    EXPECT_EQ(ps->particleCount(), 1);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotStopsEmittingAfterItsDurationAndDiesOut) {
    ParticleSystem* ps = Make();
    ps->duration = 0.5f;
    // Two steps reach exactly 0.5, which still counts as playing; the third goes past it and bears
    // nothing, so the count stays at two.
    platform::Headless::StepFrames(2, 0.25f);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_TRUE(ps->isPlaying());
    platform::Headless::Step(0.25f);
    EXPECT_FALSE(ps->isPlaying()) << "past its duration";
    EXPECT_EQ(ps->particleCount(), 2);
    platform::Headless::StepFrames(4, 0.25f);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying()) << "a new play starts a new duration";
    platform::Headless::Step(0.25f);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, TheLimitDropsExcessEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 3;
    // The long life keeps particles from expiring and making room under the limit during the test.
    ps->startLifetime = 100.0f;
    platform::Headless::Step(2.0f);  // eight owed
    EXPECT_EQ(ps->particleCount(), 3);
    ps->emissionRate = 1e9f;  // a huge rate is no long loop
    platform::Headless::Step(1.0f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, StartColourIsFixedOrABlendAndLiveParticlesKeepTheirs) {
    auto random = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedCosmeticRandom scoped(random);
    ParticleSystem* ps = Make();
    ps->startColor = ParticleSystem::StartColor::Fixed(Color(0.5f, 0, 0, 1));
    platform::Headless::Step(0.25f);
    EXPECT_EQ(random->FloatDraws, 0);
    // One scripted fraction of 0.5 puts all four channels halfway, giving (0.5, 0.25, 0.125, 0.5).
    // The fixed colour before it drew no random number.
    ps->startColor = ParticleSystem::StartColor::Between(Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1));
    random->Fractions = {0.5f};
    platform::Headless::Step(0.25f);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->Particles()[0].color, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(ps->Particles()[1].color, Color(0.5f, 0.25f, 0.125f, 0.5f));
}

TEST_F(ParticleSystemTest, TemplateSetsTheEmitter) {
    auto t = platform::Template::Parse("Prefab/Fx", R"({"objects": [{"name": "Fx",
        "components": [{"type": "ParticleSystem", "maxParticles": 5, "emissionRate": 2,
                        "startLifetime": 3, "startVelocity": [1, 0, 0], "playOnAwake": false,
                        "startColor": {"min": [1, 0, 0, 1], "max": [0, 0, 1, 1]}}]}]})");
    ASSERT_TRUE(t);
    auto* ps = t->Instantiate()->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->maxParticles, 5);
    EXPECT_EQ(ps->startVelocity, (platform::Vector3{1, 0, 0}));
    EXPECT_EQ(ps->startColor, ParticleSystem::StartColor::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
    EXPECT_FALSE(ps->isPlaying());
    // At two a second, a playing emitter would have borne two particles by now.
    platform::Headless::Step(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
