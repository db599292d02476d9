/*
 * Checks how a JSON template or scene document becomes live objects with components and
 * references. Parse refuses a faulty document with one logged error; Instantiate then builds a
 * copy, using the component types registered here under their "KernelTest" names. A scene goes the
 * same way, but LoadScene only asks for the change, which happens when the frame is stepped and
 * spares persistent roots. Counters in the probe class and in a launch hook show what was
 * destroyed or started. The final test feeds a JSON test suite to the parser.
 */
#include "platform/asset/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/LaunchHook.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "support/KernelTest.h"
#include "support/TestPaths.h"

namespace {

using platform::GameObject;
using platform::Headless;
using platform::Ref;
using platform::SceneManager;
using platform::Template;

class ProbeTarget : public platform::Component {
public:
    int value = 0;
};

class Probe : public platform::Component {
    // The registration block below takes the address of the private _flag, and this line is what
    // gives it access.
    PLATFORM_REGISTRABLE(Probe);

public:
    int count = 0;
    float speed = 0.0f;
    std::string label;
    platform::Color tint;
    platform::Vector3 offset;
    std::vector<int> steps;
    Ref<GameObject> panel;
    Ref<ProbeTarget> target;
    std::vector<Ref<GameObject>> rows;
    bool referencesSetBeforeAwake = false;
    // Shared by all probes, so the fixture sets it back to 0 before each test.
    static inline int destroyed = 0;

protected:
    // Awake must run after the references are filled in; it records what it sees here because a
    // later look at the fields could not tell the order.
    void Awake() override { referencesSetBeforeAwake = panel && target && rows.size() == 2; }
    void OnDestroy() override { ++destroyed; }

private:
    bool _flag = false;

public:
    bool Flag() const { return _flag; }
};

// Adds no fields of its own: its registration names Probe as base, so "count" and the rest are
// accepted for this type too.
class ProbeChild : public Probe {};

class ProbeTransform : public platform::Transform {};

}  // namespace

// The first argument is the C++ class, the second the name that "type" has in a document. A key
// that is not listed as a field here makes Parse fail, as the "cnt" case below shows.
PLATFORM_REGISTER_COMPONENT(Probe, "KernelTestProbe") {
    type.Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("tint", &Probe::tint)
        .Field("offset", &Probe::offset)
        .Field("steps", &Probe::steps)
        .Field("flag", &Probe::_flag)
        .Field("panel", &Probe::panel)
        .Field("target", &Probe::target)
        .Field("rows", &Probe::rows);
}
PLATFORM_REGISTER_COMPONENT(ProbeChild, "KernelTestProbeChild") {
    type.Base<Probe>();
}
PLATFORM_REGISTER_COMPONENT(ProbeTarget, "KernelTestTarget") {
    type.Field("value", &ProbeTarget::value);
}
PLATFORM_REGISTER_COMPONENT(ProbeTransform, "KernelTestTransform") {}

namespace {

// Not set back between tests, so they compare it with a value saved earlier. The hook runs with
// the first scene of a launch, not with later ones.
int gLaunches = 0;
void CountLaunch() {
    ++gLaunches;
}
PLATFORM_LAUNCH_HOOK(CountLaunch);

// Manager comes first but refers to objects under Canvas, so references can be resolved only once
// all objects exist. Panel is inactive, which must not keep it from being referenced.
constexpr const char* kAlpha = R"({"objects": [
  {"name": "Manager", "components": [
    {"type": "KernelTestProbe", "count": 3, "speed": 1.5, "label": "hi", "tint": "#ff000080",
     "offset": [1, 2, 3], "steps": [4, 5], "flag": true,
     "panel": "Canvas/Panel", "target": "Canvas/Panel/Icon", "rows": ["Canvas/Panel", "Manager"]}]},
  {"name": "Canvas", "transform": {"position": [0, 5, 0], "scale": [2, 2, 2]}, "children": [
    {"name": "Panel", "active": false, "children": [
      {"name": "Icon", "components": [{"type": "KernelTestTarget", "value": 7}]}]}]}
]})";

class Templates : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Probe::destroyed = 0;
        assets.Write("Scenes/Alpha.json", kAlpha);
        assets.Write("Scenes/Beta.json", R"({"objects": [{"name": "BetaRoot"}]})");
    }
    testsupport::TempAssetDir assets;
};

TEST_F(Templates, SceneLoadedByNameBuildsObjectsComponentsAndReferences) {
    int launchesBefore = gLaunches;
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");  // takes place at the end of the frame
    Headless::Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Alpha");
    EXPECT_EQ(gLaunches, launchesBefore + 1);

    auto* probe = platform::FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "hi");
    // The last two digits of "#ff000080" are alpha: 0x80 is 128, so 128 / 255.
    EXPECT_EQ(probe->tint, (platform::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(probe->offset, (platform::Vector3{1, 2, 3}));
    EXPECT_EQ(probe->steps, (std::vector<int>{4, 5}));
    EXPECT_TRUE(probe->Flag());
    EXPECT_TRUE(probe->referencesSetBeforeAwake);

    GameObject* panel = probe->panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(probe->target->value, 7);
    EXPECT_EQ(probe->target->gameObject()->Parent(), panel);
    // The second path, "Manager", names the object that carries the probe itself.
    EXPECT_EQ(probe->rows[1].get(), probe->gameObject());
    EXPECT_EQ(panel->Parent()->transform()->LocalPosition(), (platform::Vector3{0, 5, 0}));
    // An object of the inactive panel is not found by type.
    EXPECT_EQ(platform::FindObjectOfType<ProbeTarget>(), nullptr);
}

TEST_F(Templates, SceneChangeKeepsPersistentRootsOnly) {
    GameObject* resident = GameObject::Create("Resident");
    // Only the root is marked persistent below; the child survives because it hangs under it.
    GameObject::Create("Child", resident);
    platform::Object::DontDestroyOnLoad(resident);
    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    Headless::Step();
    // Held as a Ref, which turns empty when its object is destroyed; a plain pointer would dangle
    // after the next scene change.
    Ref<GameObject> manager = platform::FindObjectOfType<Probe>()->gameObject();
    int launches = gLaunches;

    ASSERT_TRUE(SceneManager::LoadScene("Beta"));
    Headless::Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Beta");
    EXPECT_FALSE(manager);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(gLaunches, launches);  // once per launch
    std::vector<std::string> roots;
    for (GameObject* r : platform::World::Roots()) roots.push_back(r->Name());
    // The order is part of the check: the new scene's root stands before the one carried over.
    EXPECT_EQ(roots, (std::vector<std::string>{"BetaRoot", "Resident"}));
    EXPECT_NE(resident->Find("Child"), nullptr);

    // Reloading the active scene by name rebuilds it.
    ASSERT_TRUE(SceneManager::LoadScene(SceneManager::ActiveSceneName()));
    Headless::Step();
    // The old BetaRoot has been replaced, not joined by a second one: one new BetaRoot and
    // Resident.
    EXPECT_EQ(platform::World::Roots().size(), 2u);
}

TEST_F(Templates, UnknownSceneFailsLoudlyAndChangesNothing) {
    testsupport::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Joined to the scene folder, this name would lead to the real Alpha file, so it has to be
    // refused by its form. Both failures are known at once, with no frame stepped and nothing left
    // pending.
    EXPECT_FALSE(SceneManager::LoadScene("../Scenes/Alpha"));
    EXPECT_FALSE(SceneManager::IsLoadPending());
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_FALSE(SceneManager::SceneExists("Nowhere"));
    EXPECT_TRUE(SceneManager::SceneExists("Alpha"));
}

TEST_F(Templates, InstantiateUnderParentGivesTheCopysRoot) {
    auto dialog = Template::Parse("Prefab/Dialog", R"({"objects": [{"name": "Dialog",
        "transform": {"position": [1, 0, 0]},
        "components": [{"type": "KernelTestProbeChild", "count": 9, "panel": "Dialog/Body",
                        "target": "Dialog/Body", "rows": ["Dialog", null]}],
        "children": [{"name": "Body", "components": [{"type": "KernelTestTarget"}]}]}]})");
    ASSERT_TRUE(dialog);
    GameObject* parent = GameObject::Create("Canvas");
    parent->transform()->SetLocalPosition({0, 10, 0});
    // The two calls are the member and the free form of the same operation; both put the copy
    // under the given parent.
    GameObject* a = dialog->Instantiate(parent);
    GameObject* b = platform::Instantiate(dialog, parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Parent(), parent);
    // The template's position is local to the parent: (0, 10, 0) plus (1, 0, 0).
    EXPECT_EQ(a->transform()->Position(), (platform::Vector3{1, 10, 0}));
    auto* probe = a->GetComponent<Probe>();  // registered subclass, found through its base
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 9);                      // inherited property
    // Paths begin at the template's own root, so "Dialog/Body" does not mention Canvas, and each
    // copy resolves it to its own Body.
    EXPECT_EQ(probe->panel.get(), a->Find("Body"));  // references stay inside their own copy
    EXPECT_NE(b->GetComponent<Probe>()->panel.get(), probe->panel.get());
    EXPECT_EQ(probe->rows.size(), 2u);
    // A null in a list of references keeps its place as an empty entry, so the list still has two.
    EXPECT_FALSE(probe->rows[1]);
}

TEST_F(Templates, FaultyTemplatesFailTheLoadWithAnError) {
    struct Case {
        const char* what;
        const char* json;
    };
    // Each document has a single fault, and Parse must find it before any object is built. Even
    // types, property names and reference paths are checked then: "a/b" fails because object a has
    // no child b, and 10000000000 because it exceeds the range of int.
    const Case cases[] = {
        {"not JSON", "{"},
        {"no objects array", R"({"root": {}})"},
        {"unknown top-level key", R"({"objects": [], "extra": 1})"},
        {"object without name", R"({"objects": [{"active": true}]})"},
        {"unknown object key", R"({"objects": [{"name": "a", "colour": 1}]})"},
        {"unknown type", R"({"objects": [{"name": "a", "components": [{"type": "NoSuchType"}]}]})"},
        {"unknown property",
         R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "cnt": 1}]}]})"},
        {"wrong value type",
         R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "count": "3"}]}]})"},
        {"integer out of range",
         R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "count": 10000000000}]}]})"},
        {"path naming nothing",
         R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "panel": "a/b"}]}]})"},
        {"reference not a path",
         R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "panel": 3}]}]})"},
        {"bad transform value", R"({"objects": [{"name": "a", "transform": {"position": [1, 2]}}]})"},
        {"transform as component", R"({"objects": [{"name": "a", "components": [{"type": "Transform"}]}]})"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(Template::Parse("Prefab/Bad", c.json), nullptr) << c.what;
        EXPECT_EQ(log.errors.size(), 1u) << c.what;
    }
}

// Objects nested `levels` deep: the document's JSON nests 1 + 2 x levels deep.
std::string NestedObjects(int levels) {
    // Two levels give {"objects": [{"name": "o", "children": [{"name": "o"}]}]}, five brackets
    // deep. The second loop closes every object and, for all but the outermost, the "children"
    // list around it; the outermost list is closed by the return line.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += std::string(i == 0 ? "" : R"(, "children": [)") + R"({"name": "o")";
    for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
    return text + "]}";
}

TEST_F(Templates, NestingIsLimitedLikeRecords) {
    // The 10,000 brackets stand where an int is expected, so the value is wrong in type as well as
    // in depth. What matters is that it ends in one error and not in exhausted stack.
    std::string deepValue = R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "count": )";
    deepValue += std::string(10000, '[') + std::string(10000, ']') + "}]}]}";
    struct Case {
        const char* what;
        std::string json;
        bool loads;
    };
    // (MaxDepth - 1) / 2 undoes 1 + 2 x levels. Were the limit 9, 4 levels would give depth 9 and
    // load, and 5 would give 11 and fail; an even limit works too, as the division rounds down.
    const Case cases[] = {
        {"objects as deep as the limit allows", NestedObjects((Template::MaxDepth - 1) / 2), true},
        {"one level more", NestedObjects((Template::MaxDepth - 1) / 2 + 1), false},
        {"objects 10,000 deep", NestedObjects(10000), false},
        {"a value 10,000 deep", deepValue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        auto parsed = Template::Parse("Prefab/Deep", c.json);
        EXPECT_EQ(parsed != nullptr, c.loads);
        EXPECT_EQ(log.errors.size(), c.loads ? 0u : 1u);
    }
    // A scene is read the same way.
    assets.Write("Scenes/Deep.json", NestedObjects(10000));
    testsupport::LogCapture log;
    // The document is read during the call, which is why the answer is false before any frame is
    // stepped.
    EXPECT_FALSE(SceneManager::LoadScene("Deep"));
}

TEST_F(Templates, ReferenceToMissingComponentIsReportedAtInstantiate) {
    auto t = Template::Parse("Prefab/Loose", R"({"objects": [{"name": "a",
        "components": [{"type": "KernelTestProbe", "target": "a"}]}]})");
    ASSERT_TRUE(t);
    // Parse has accepted the document, since the path "a" names an object. That the object has no
    // KernelTestTarget is noticed only while building, so the capture starts here; the copy is
    // still returned, with the reference empty.
    testsupport::LogCapture log;
    GameObject* a = t->Instantiate();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->GetComponent<Probe>()->target);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(Templates, TransformSubclassByRegisteredName) {
    GameObject* go = GameObject::Create("ui");
    go->transform()->SetLocalPosition({3, 4, 5});
    // A Ref to the first transform, to show below that it is destroyed and not kept beside the new
    // one. Its local position is carried over.
    Ref<platform::Transform> old = go->transform();
    auto* t = platform::ComponentRegistry::UseTransform(*go, "KernelTestTransform");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(dynamic_cast<ProbeTransform*>(go->transform()), nullptr);
    EXPECT_EQ(go->transform()->LocalPosition(), (platform::Vector3{3, 4, 5}));
    EXPECT_FALSE(old);
    testsupport::LogCapture log;
    // An object has one transform, so a transform type cannot be added like other components;
    // UseTransform replaces the existing one instead. This and the unknown name log one error
    // each, the valid type none.
    EXPECT_EQ(platform::ComponentRegistry::AddComponent(*go, "KernelTestTransform"), nullptr);
    EXPECT_EQ(platform::ComponentRegistry::AddComponent(*go, "Nope"), nullptr);
    EXPECT_NE(platform::ComponentRegistry::AddComponent(*go, "KernelTestTarget"), nullptr);
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace

namespace {

// Template documents come from files: any byte sequence must give a template or none.
TEST(TemplateParse, AnswersEveryJsonSuiteFileWithAResult) {
    std::filesystem::path suite = testsupport::TestDataDirectory() / "JSONTestSuite/test_parsing";
    // Without this check a missing folder would make directory_iterator throw.
    ASSERT_TRUE(std::filesystem::is_directory(suite));
    testsupport::LogCapture log;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        // Binary mode and the iterator pair keep the bytes as they are, zero bytes included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Many suite files are valid JSON, but none is a template document, so none may be
        // accepted. The wrapped call below has no expectation, because a file holding a plain
        // string makes a valid label; it only has to return.
        EXPECT_EQ(Template::Parse(entry.path().filename().string(), text), nullptr) << entry.path();
        // The same bytes wrapped as a property value must not break the template either.
        Template::Parse("wrapped",
                        R"({"objects": [{"name": "a", "components": [{"type": "KernelTestProbe", "label": )" +
                            text + "}]}]})");
        ++files;
    }
    // An empty folder would otherwise pass without having tested anything.
    EXPECT_GT(files, 0);
}

}  // namespace
