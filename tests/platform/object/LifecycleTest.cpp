/*
 * Steps a headless world frame by frame and checks the exact order in which component hooks run.
 * Recorder and its relatives append "name:Hook" entries to the shared gLog; a test builds objects,
 * calls Headless::Step for one frame and compares Joined() with the expected text. Joined() also
 * empties the log, so a comparison sees just what happened since the previous call, and a bare
 * Joined() throws set-up entries away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/FrameLoop.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"
#include "support/KernelTest.h"

namespace {

using platform::GameObject;
using platform::Headless;

std::vector<std::string> gLog;

class Recorder : public platform::Component {
public:
    std::string tag = "?";
    // Called from this component's own Update (once).
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { gLog.push_back(Tag() + ":Awake"); }
    void OnEnable() override { gLog.push_back(Tag() + ":OnEnable"); }
    void Start() override { gLog.push_back(Tag() + ":Start"); }
    void Update() override {
        gLog.push_back(Tag() + ":Update");
        // exchange empties the member before the callback runs, so it fires once; the callable
        // lives in the temporary until the call returns, even if the callback assigns a new
        // onUpdate.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
    void OnDestroy() override { gLog.push_back(Tag() + ":OnDestroy"); }
    std::string Tag() const { return gameObject() ? gameObject()->Name() : tag; }
};

class Early : public Recorder {
protected:
    // Below the order that a plain Recorder inherits, so Early updates ahead of Recorders created
    // before it.
    int UpdateOrder() const override { return -10; }
};

// The separator is added once s has text, so there is no leading space, and an empty log gives "",
// which tests use to assert that no hook ran.
std::string Joined() {
    std::string s;
    for (auto& line : gLog) s += (s.empty() ? "" : " ") + line;
    gLog.clear();
    return s;
}

class Lifecycle : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Cleared after the base set-up, so nothing logged while the world is prepared can reach
        // the first comparison.
        gLog.clear();
    }
};

TEST_F(Lifecycle, HooksRunInEngineOrderFrameByFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(Joined(), "a:Awake a:OnEnable");  // wake inside AddComponent
    a->onUpdate = [](Recorder&) { GameObject::Create("b")->AddComponent<Recorder>(); };

    struct Frame {
        const char* expected;
    };
    const Frame frames[] = {
        // b is created during the update phase: it wakes at once, starts and updates next frame.
        {"a:Start a:Update b:Awake b:OnEnable"},
        {"b:Start a:Update b:Update"},
        {"a:Update b:Update"},
    };
    for (const Frame& f : frames) {
        Headless::Step();
        EXPECT_EQ(Joined(), f.expected);
    }
}

TEST_F(Lifecycle, InactiveObjectWakesButIdlesUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    // Inactive before the child exists, so the child is never active at first: its component still
    // wakes, but OnEnable and Start wait.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    EXPECT_EQ(Joined(), "c:Awake");
    Headless::Step();
    EXPECT_EQ(Joined(), "");
    // OnEnable runs inside SetActive itself; Start waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(Joined(), "c:OnEnable");
    Headless::Step();
    EXPECT_EQ(Joined(), "c:Start c:Update");
    parent->SetActive(false);
    Headless::Step();
    EXPECT_EQ(Joined(), "");
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndReEnablesWithOnEnable) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    Headless::Step();
    // Discards the wake, start and first update, which are not the subject here.
    Joined();
    r->SetEnabled(false);
    Headless::Step();
    EXPECT_EQ(Joined(), "");
    r->SetEnabled(true);
    EXPECT_EQ(Joined(), "r:OnEnable");
}

TEST_F(Lifecycle, UpdateOrderByPriorityThenCreation) {
    GameObject::Create("first")->AddComponent<Recorder>();
    GameObject::Create("early")->AddComponent<Early>();
    GameObject::Create("second")->AddComponent<Recorder>();
    Headless::Step();
    // The first frame also holds Start entries; only the second shows the plain update order.
    Joined();
    Headless::Step();
    EXPECT_EQ(Joined(), "early:Update first:Update second:Update");
}

// Only starts: the frame's walk drops it after its first (empty) update.
class Quiet : public platform::Component {
protected:
    void Start() override { gLog.push_back(gameObject()->Name() + ":Start"); }
};

// Components without an update leave the frame's walk; those around them keep
// their order and their updates, also when made, woken or enabled later, and
// when a quiet one is made or destroyed while the updates run.
TEST_F(Lifecycle, ComponentsWithoutAnUpdateDoNotDisturbTheOthers) {
    GameObject::Create("q1")->AddComponent<Quiet>();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* q2 = GameObject::Create("q2")->AddComponent<Quiet>();
    GameObject::Create("e")->AddComponent<Early>();
    GameObject* later = GameObject::Create("later");
    // Switched off before the component is added, so this Recorder wakes without being enabled or
    // started.
    later->SetActive(false);
    later->AddComponent<Recorder>();
    auto* off = GameObject::Create("off")->AddComponent<Recorder>();
    off->SetEnabled(false);
    Joined();

    struct Frame {
        const char* What;
        std::function<void()> Before;
        const char* Expected;
    };
    const Frame frames[] = {
        {"the first frame starts everyone", nullptr,
         "q1:Start a:Start q2:Start e:Start e:Update a:Update"},
        {"the quiet ones are gone, the rest stay in order", nullptr, "e:Update a:Update"},
        {"a quiet one made and one destroyed during the updates",
         [&] {
             // Runs inside a's Update, so the creation and the destroy both happen while the frame
             // walks its components. Neither shows in this frame's log: q3 starts next frame and
             // Quiet logs no destroy.
             a->onUpdate = [q2](Recorder&) {
                 GameObject::Create("q3")->AddComponent<Quiet>();
                 platform::Object::Destroy(q2);
             };
         },
         "e:Update a:Update"},
        {"the new quiet one starts, then drops out", nullptr, "q3:Start e:Update a:Update"},
        {"an object activated and a component enabled later",
         [&] {
             // Both calls log OnEnable before the frame begins. The two Starts then precede the
             // updates, and later stays ahead of off because it was created first.
             later->SetActive(true);
             off->SetEnabled(true);
         },
         "later:OnEnable off:OnEnable later:Start off:Start e:Update a:Update later:Update off:Update"},
        {"and again", nullptr, "e:Update a:Update later:Update off:Update"},
    };
    for (const Frame& f : frames) {
        // A nullptr entry makes an empty std::function, which tests false; calling it would throw
        // std::bad_function_call.
        if (f.Before) f.Before();
        Headless::Step();
        EXPECT_EQ(Joined(), f.Expected) << f.What;
    }
}

TEST_F(Lifecycle, DestroyRunsHookAtEndOfFrameThenHandlesReadNone) {
    GameObject* go = GameObject::Create("d");
    auto* r = go->AddComponent<Recorder>();
    // These handles are read after the destroy, when the raw go and r are no longer used.
    platform::Ref<GameObject> object = go;
    platform::Ref<Recorder> component = r;
    Headless::Step();
    Joined();
    r->onUpdate = [](Recorder& self) { platform::Object::Destroy(self.gameObject()); };
    Headless::Step();
    // The update that asked for the destroy ran; the hook came at the end of the frame.
    EXPECT_EQ(Joined(), "d:Update d:OnDestroy");
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(platform::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, FrameRunsItsPhasesInOrder) {
    using platform::FrameLoop;
    // Registered in the reverse of the order they should run, so the logged order has to come from
    // the phases and not from registration.
    const int hooks[] = {
        FrameLoop::AddHook(FrameLoop::Hook::Draw, [] { gLog.push_back("draw"); }),
        FrameLoop::AddHook(FrameLoop::Hook::Dispatch, [] { gLog.push_back("dispatch"); }),
        FrameLoop::AddHook(FrameLoop::Hook::InputSample, [] { gLog.push_back("input"); }),
    };
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    // Destroys the component alone, not its object; its OnDestroy still waits until after the draw
    // hook.
    r->onUpdate = [](Recorder& self) { platform::Object::Destroy(&self); };
    Joined();
    Headless::Step();
    EXPECT_EQ(Joined(), "input dispatch r:Start r:Update draw r:OnDestroy");
    // Removed by id; the empty log after one more step shows that the hooks are gone and that r no
    // longer updates.
    for (int id : hooks) FrameLoop::RemoveHook(id);
    Headless::Step();
    EXPECT_EQ(Joined(), "");
}

}  // namespace
