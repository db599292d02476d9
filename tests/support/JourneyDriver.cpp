#include "support/JourneyDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "game/core/DialogUIBridge.h"
#include "game/core/SequenceManager.h"
#include "game/online/NetworkSystem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/WorkerPool.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "support/MissingArt.h"

namespace testsupport {

struct JourneyDriver::Log {
    std::vector<std::string> scenes;
    std::vector<std::string> placeholders;
    // Counts notes without a scene change rather than frames: a driven frame can note from Update
    // and from both calls of Observe.
    int frames = 0;
};

namespace {

// Lives across scene changes and notes the active scene every frame, whoever
// steps the frames.
class SceneRecorder : public platform::Component {
public:
    std::shared_ptr<JourneyDriver::Log> log;

    void Note() {
        const std::string& now = platform::SceneManager::ActiveSceneName();
        if (!log || now.empty()) return;
        // Only a change is kept, so A, A, B, A is stored as A, B, A.
        const bool changed = log->scenes.empty() || log->scenes.back() != now;
        if (changed) log->scenes.push_back(now);
        // Looked at on each new scene and a few times a second after.
        if (changed || ++log->frames % 15 == 0) {
            for (const std::string& path : PlaceholdersOnScreen()) {
                const std::string seen = path + " (" + now + ")";
                if (std::find(log->placeholders.begin(), log->placeholders.end(), seen) == log->placeholders.end())
                    log->placeholders.push_back(seen);
            }
        }
    }

protected:
    void Update() override { Note(); }
};

// A root waiting to be destroyed is passed over, so Observe makes a new recorder instead of
// writing to one about to go.
SceneRecorder* FindRecorder() {
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* recorder = root->GetComponent<SceneRecorder>(); recorder && !root->IsDestroyPending())
            return recorder;
    return nullptr;
}

bool Shown(const platform::RectTransform& rect) {
    return rect.gameObject() != nullptr && rect.gameObject()->ActiveInHierarchy();
}

}  // namespace

JourneyDriver::JourneyDriver() : _log(std::make_shared<Log>()) {}

JourneyDriver::~JourneyDriver() {
    // The recorder outlives the driver. It is detached only while it still holds this driver's
    // log, since another driver may have taken it over; without a log it notes nothing.
    if (SceneRecorder* recorder = FindRecorder(); recorder && recorder->log == _log) recorder->log.reset();
}

// The recorder goes with a restart of the world; it is made again on the next frame.
void JourneyDriver::Observe() {
    SceneRecorder* recorder = FindRecorder();
    if (recorder == nullptr) {
        platform::GameObject* object = platform::GameObject::Create("JourneyRecorder");
        platform::Object::DontDestroyOnLoad(object);
        recorder = object->AddComponent<SceneRecorder>();
    }
    // Set on every call, so the driver that stepped last owns the recorder.
    recorder->log = _log;
    recorder->Note();
}

void JourneyDriver::Frame(bool held, platform::Vector2 at) {
    Observe();
    platform::InputState state;
    state.pointerHeld = held;
    state.pointerPosition = at;
    platform::Input::SetState(state);
    // Asked before the step, because the step itself may finish the work and the frame should
    // still get its pause.
    const bool waiting = _paced && ((NetworkSystem::Exists() && NetworkSystem::Instance()->IsBusy()) ||
                                    platform::WorkerPool::Shared().Busy());
    platform::Headless::Step();
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    Observe();
}

void JourneyDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool JourneyDriver::Idle() {
    return SequenceManager::Exists() && !SequenceManager::Instance()->IsFade() &&
           !platform::World::SceneLoadPending();
}

bool JourneyDriver::RunTo(std::string_view scene, int limit) {
    return RunUntil([&] { return platform::SceneManager::ActiveSceneName() == scene && Idle(); }, limit);
}

// The release names the same point, as the default position would move the pointer to -1, -1.
void JourneyDriver::TapAt(platform::Vector2 at) {
    Frame(true, at);
    Frame(false, at);
}

// True means the tap was sent, not that a button took it.
bool JourneyDriver::Tap(const platform::RectTransform& rect) {
    if (!Shown(rect)) return false;
    TapAt(platform::EventSystem::ScreenCenterOf(rect));
    return true;
}

bool JourneyDriver::Tap(const platform::GameObject* root, std::string_view path) {
    if (root == nullptr) return false;
    platform::RectTransform* rect = platform::UILayout::FindRect(root, path);
    return rect != nullptr && Tap(*rect);
}

DialogUIBridge* JourneyDriver::OpenDialog() {
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* dialog = root->GetComponent<DialogUIBridge>(); dialog && !root->IsDestroyPending()) return dialog;
    return nullptr;
}

bool JourneyDriver::AnswerDialog(const std::string& title, Answer answer, int limit) {
    if (!RunUntil([] { return OpenDialog() != nullptr; }, limit)) return false;
    // A frame for the dialog to be laid out before it is pressed.
    Frame();
    // Looked up again, since the dialog may have closed during that frame.
    DialogUIBridge* dialog = OpenDialog();
    if (dialog == nullptr) return false;
    const std::string shown = dialog->Title() ? dialog->Title()->text() : std::string();
    // Kept before the comparison, so an unexpected title can be read from Dialogs() after a false.
    _dialogs.push_back(shown);
    if (shown != title) return false;
    platform::Button* button = answer == Answer::Ok    ? dialog->OkBtn()
                               : answer == Answer::Yes ? dialog->YesBtn()
                                                       : dialog->NoBtn();
    auto* rect = button ? button->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    // From here the old dialog pointer is only compared, never followed; another dialog taking its
    // place also counts as answered.
    if (rect == nullptr || !Tap(*rect)) return false;
    // The answer destroys the dialog at the end of the frame of the tap.
    return RunUntil([&] { return OpenDialog() != dialog; }, 10);
}

const std::vector<std::string>& JourneyDriver::Placeholders() const {
    return _log->placeholders;
}

const std::vector<std::string>& JourneyDriver::Scenes() const {
    return _log->scenes;
}

void JourneyDriver::ClearScenes() {
    _log->scenes.clear();
}

}  // namespace testsupport
