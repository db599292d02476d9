/*
 * Drives the scene sequencer frame by frame through its cycle: cover the screen, load the scene,
 * wait for the controller's grant, uncover. The fixture registers tiny scenes, creates a resident
 * object with SequenceManager and SceneSystem, and settles in scene A before a test begins. Tests
 * then make requests with NextScene or NextSceneNoFade and follow them through the request, the
 * parameter, the fade state and the fade's range, which goes from 0 for clear to 1 for covered.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "BootTestSupport.h"
#include "game/core/Coroutine.h"
#include "game/core/SceneSystem.h"
#include "game/core/SeqBasic.h"
#include "game/core/SequenceManager.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/SceneManager.h"
#include "support/KernelTest.h"

// A controller that grants the fade-in before its first frame.
class TestShownController : public SeqBasic {};
// A controller whose scene runs under the covered screen.
class TestCoveredController : public SeqBasic {
protected:
    // Replacing the inherited Start with nothing leaves out the grant, so the sequencer stays in
    // Wait behind a full cover once this scene is loaded.
    void Start() override {}
};

// The registered names are the component types that the scene templates in SetUp ask for, so both
// must be changed together.
PLATFORM_REGISTER_COMPONENT(TestShownController, "Test.ShownController") {}
PLATFORM_REGISTER_COMPONENT(TestCoveredController, "Test.CoveredController") {}

namespace {

using Priority = SequenceManager::Priority;

class SequenceManagerTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        AddScene("A", R"({"objects":[{"name":"Seq","components":[{"type":"Test.ShownController"}]}]})");
        AddScene("B", R"({"objects":[{"name":"Seq","components":[{"type":"Test.ShownController"}]}]})");
        AddScene("11_Home", R"({"objects":[{"name":"Seq","components":[{"type":"Test.ShownController"}]}]})");
        AddScene("Covered",
                 R"({"objects":[{"name":"Seq","components":[{"type":"Test.CoveredController"}]}]})");
        // DontDestroyObject keeps this object through scene changes; the sequencer pointer held by
        // the fixture relies on that.
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"SequenceManager"},
            {"type":"SceneSystem","_fadeCanvasPrefab":"Prefab/UI/FadeCanvas"},
            {"type":"DontDestroyObject"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        sequencer = SequenceManager::Instance();
        ASSERT_NE(sequencer, nullptr);
        ASSERT_TRUE(platform::SceneManager::LoadScene("A"));
        Frame();  // built
        Frame();  // started: its grant is spent
    }
    // Steps until the sequencer rests; answers the frames it took.
    int RunUntilIdle(int limit = 200) {
        // Idle means no pending request, no fade and no pending load; all three are needed since
        // they end at different moments. The limit ends the loop for a scene that never grants its
        // fade-in.
        int frames = 0;
        while ((sequencer->Request().Priority != Priority::None || sequencer->IsFade() ||
                platform::SceneManager::IsLoadPending()) &&
               frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    SequenceManager* sequencer = nullptr;
};

TEST_F(SequenceManagerTest, ARequestNotAboveThePendingOneIsRefusedUnlessForce) {
    // A request passes when its priority is above the pending one, or when it is Force. So Error
    // on Error is refused and Emergency on Error passes, while Force passes even on Force. None is
    // refused even when idle.
    struct Case {
        Priority pending;  // None: idle
        Priority request;
        bool accepted;
    };
    const Case cases[] = {
        {Priority::None, Priority::None, false},       {Priority::None, Priority::Normal, true},
        {Priority::None, Priority::Force, true},       {Priority::Normal, Priority::None, false},
        {Priority::Normal, Priority::Normal, false},   {Priority::Normal, Priority::Error, true},
        {Priority::Normal, Priority::Emergency, true}, {Priority::Normal, Priority::Force, true},
        {Priority::Error, Priority::Normal, false},    {Priority::Error, Priority::Error, false},
        {Priority::Error, Priority::Emergency, true},  {Priority::Emergency, Priority::Emergency, false},
        {Priority::Emergency, Priority::Force, true},  {Priority::Force, Priority::Emergency, false},
        {Priority::Force, Priority::Force, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << static_cast<int>(c.pending) << ", request "
                                        << static_cast<int>(c.request));
        // The cases share one sequencer, so each must begin at rest; RunUntilIdle at the end of
        // the loop sees to that. The scene left active differs between cases, and asking for the
        // scene that is already active is accepted too.
        ASSERT_EQ(sequencer->Request().Priority, Priority::None);
        if (c.pending != Priority::None) {
            // The parameter is given as a std::string because a bare literal would be held as a
            // const char* and the any_cast below would throw.
            ASSERT_TRUE(sequencer->NextScene("B", false, c.pending, std::string("first")));
        }
        const bool accepted = sequencer->NextScene("A", false, c.request, std::string("second"));
        EXPECT_EQ(accepted, c.accepted);
        // When idle and refused there is neither a pending request nor a string parameter from
        // this case to compare, and any_cast throws on a wrong or empty value, so that row is
        // skipped.
        if (c.pending != Priority::None || accepted) {
            // A refused request leaves the pending one as it was.
            EXPECT_EQ(std::any_cast<std::string>(sequencer->GetParameter()), accepted ? "second" : "first");
            EXPECT_EQ(sequencer->Request().SceneName, accepted ? "A" : "B");
        }
        RunUntilIdle();
    }
}

TEST_F(SequenceManagerTest, AChangeFadesOutLoadsWaitsAndFadesIn) {
    ASSERT_TRUE(sequencer->NextScene("B", false, Priority::Normal, 42));
    // The refused request carries 7; the 42 read at the end shows that it did not replace the
    // accepted parameter.
    EXPECT_FALSE(sequencer->NextScene("A", false, Priority::Normal, 7));
    float maxRange = 0.0f;
    int framesToLoad = 0;
    while (platform::SceneManager::ActiveSceneName() != "B") {
        Frame();
        EXPECT_TRUE(sequencer->IsFade());
        // The range is sampled each frame and its peak kept, which shows that the screen was fully
        // covered at some point before the new scene became active.
        maxRange = std::max(maxRange, SceneSystem::Instance()->Fade()->Range());
        ++framesToLoad;
    }
    EXPECT_EQ(maxRange, 1.0f);
    // 0.5 s of fade, then one frame with the indicator.
    EXPECT_GE(framesToLoad, 31);
    // At 60 frames a second 0.5 s is 30 frames, and the indicator frame makes 31. The upper bound
    // leaves three frames for the load and the switch.
    EXPECT_LE(framesToLoad, 34);
    // A request while the fade-in runs is refused; once idle one is accepted.
    Frame();
    EXPECT_TRUE(sequencer->IsFade());
    EXPECT_FALSE(sequencer->NextScene("A", false, Priority::Normal));
    RunUntilIdle();
    EXPECT_EQ(SceneSystem::Instance()->Fade()->Range(), 0.0f);
    // The parameter outlives the request: the scene name is already cleared while 42 can still be
    // read by the new scene.
    EXPECT_EQ(std::any_cast<int>(sequencer->GetParameter()), 42);
    EXPECT_EQ(sequencer->Request().SceneName, "");
    EXPECT_TRUE(sequencer->NextScene("A", false, Priority::Normal));
}

TEST_F(SequenceManagerTest, ForceDuringAFadeOutLoadsTheNewScene) {
    ASSERT_TRUE(sequencer->NextScene("B", false, Priority::Normal));
    Frame();
    Frame();
    // Two frames in, the fade-out is still running and A is still active. Force swaps the target,
    // and since the loop below stops at the first scene other than A, B must never have become
    // active.
    ASSERT_TRUE(sequencer->NextScene("11_Home", false, Priority::Force));
    while (platform::SceneManager::ActiveSceneName() == "A") Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "11_Home");
}

TEST_F(SequenceManagerTest, ARefusedHomeRequestStillResetsTheHomeMode) {
    HomeUIBridge::First();
    HomeUIBridge::Hide = true;
    ASSERT_TRUE(sequencer->NextScene("B", false, Priority::Normal));
    // B is pending with the same priority, so this is refused, yet the home mode and Hide are
    // already reset when the call returns. No frame runs in between, so the reset belongs to the
    // request itself and not to the scene change.
    EXPECT_FALSE(sequencer->NextScene("11_Home", false, Priority::Normal));
    EXPECT_EQ(HomeUIBridge::CurrentMode(), HomeUIBridge::Mode::Home);
    EXPECT_FALSE(HomeUIBridge::Hide);
}

TEST_F(SequenceManagerTest, AnUnknownSceneIsRefusedLoudlyAndNothingIsCovered) {
    testsupport::LogCapture log;
    EXPECT_FALSE(sequencer->NextScene("99_Nowhere", true, Priority::Normal));
    EXPECT_FALSE(sequencer->NextSceneNoFade("99_Nowhere", true));
    // Each of the two refused calls logs one error.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("99_Nowhere"), std::string::npos);
    // 40 frames outlast the 30 of a fade-out, so a cover started by mistake would show up by the
    // checks below.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(sequencer->IsFade());
    EXPECT_EQ(SceneSystem::Instance()->Fade()->Range(), 0.0f);
    EXPECT_TRUE(sequencer->NextScene("B", false, Priority::Normal));
}

TEST_F(SequenceManagerTest, ACoveredSceneWaitsUntilItsNextRequest) {
    ASSERT_TRUE(sequencer->NextScene("Covered", false, Priority::Normal, 1));
    // Two seconds are well beyond fade-out and load, so what is seen here is a lasting state and
    // not a passing one.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Covered");
    EXPECT_EQ(sequencer->CurrentState(), SequenceManager::State::Wait);
    // IsFade stays true through the wait although the range no longer moves: it tells that a
    // change is under way, not that the fade is animating.
    EXPECT_TRUE(sequencer->IsFade());
    EXPECT_EQ(SceneSystem::Instance()->Fade()->Range(), 1.0f);
    // Without a fade: the parameter goes, the fade-in follows the grant.
    EXPECT_TRUE(sequencer->NextSceneNoFade("A", true));
    EXPECT_FALSE(sequencer->GetParameter().has_value());
    RunUntilIdle();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(SceneSystem::Instance()->Fade()->Range(), 0.0f);
}

TEST_F(SequenceManagerTest, PermissionFadeInGoesOnInTheFirstFrameAfterTheFade) {
    // A controller's routine, driven by its own runner.
    Coroutine runner;
    bool wasFading = true;
    int framesAfter = -1;
    ASSERT_TRUE(sequencer->NextScene("Covered", false, Priority::Normal));
    while (platform::SceneManager::ActiveSceneName() != "Covered") Frame();
    // The lambda takes its data as parameters, not captures. Parameters are kept in the
    // coroutine's frame, while captures would live in the temporary closure, which is gone before
    // the routine resumes. The two references point to locals that outlive the loop below.
    runner.Start([](SequenceManager* s, bool& fading, int& after) -> platform::Routine {
        co_yield s->PermissionFadeIn();
        fading = s->IsFade();
        after = 0;
    }(sequencer, wasFading, framesAfter));
    int frames = 0;
    // The frame comes before the runner, so the routine sees the sequencer as this frame left it.
    // framesAfter stays -1 until the routine gets past its wait; the limit of 120 keeps a wait
    // that never ends from hanging the test.
    while (framesAfter < 0 && frames < 120) {
        Frame();
        runner.Update();
        ++frames;
    }
    EXPECT_FALSE(wasFading);
    EXPECT_EQ(framesAfter, 0);

    // With no fade running the wait costs no frame.
    bool done = false;
    runner.Start([](SequenceManager* s, bool& d) -> platform::Routine {
        co_yield s->WaitFade();
        d = true;
    }(sequencer, done));
    // A single update must carry the routine through the wait to its end.
    runner.Update();
    EXPECT_TRUE(done);
}

}  // namespace
