/*
 * Queues picture answers and passes them to their callbacks from a frame loop hook, so the
 * scripted picker's callbacks do not run inside the Pick that asked. A picker finishes by calling
 * Deliver, which stores the callback with its path; DeliverAnswers empties that queue later.
 */
#include "platform/device/PicturePicker.h"

#include <utility>

#include "platform/object/FrameLoop.h"

namespace platform {

namespace {

struct Pending {
    PicturePicking::OnPicked onPicked;
    std::optional<std::string> path;
};

std::vector<Pending>& Answers() {
    static std::vector<Pending> answers;
    return answers;
}

void DeliverAnswers() {
    // An answer may ask again: that one waits for the next frame.
    std::vector<Pending> ready = std::move(Answers());
    // A moved-from vector has no promised contents, so it is emptied explicitly before a callback
    // can add to it.
    Answers().clear();
    for (Pending& answer : ready)
        if (answer.onPicked) answer.onPicked(std::move(answer.path));
}

}  // namespace

void ScriptedPicturePicker::Pick(const std::string& title, const std::string& type, OnPicked onPicked) {
    _requests.push_back({title, type});
    std::optional<std::string> answer;
    if (!_answers.empty()) {
        answer = std::move(_answers.front());
        _answers.pop_front();
    }
    PicturePicker::Deliver(std::move(onPicked), std::move(answer));
}

void PicturePicker::Deliver(PicturePicking::OnPicked onPicked, std::optional<std::string> path) {
    // The static initialiser registers the hook once, at the first delivery, however many answers
    // follow.
    static const int hook = FrameLoop::AddHook(FrameLoop::Hook::Dispatch, DeliverAnswers);
    (void)hook;
    Answers().push_back({std::move(onPicked), std::move(path)});
}

std::shared_ptr<PicturePicking>& PicturePicker::Current() {
    static std::shared_ptr<PicturePicking> current = std::make_shared<ScriptedPicturePicker>();
    return current;
}

void PicturePicker::Install(std::shared_ptr<PicturePicking> picker) {
    // Answers still queued are dropped with the picker being replaced, and their callbacks are not
    // called.
    Answers().clear();
    Current() = picker ? std::move(picker) : std::make_shared<ScriptedPicturePicker>();
}

ScriptedPicturePicker* PicturePicker::Scripted() { return dynamic_cast<ScriptedPicturePicker*>(Current().get()); }

}  // namespace platform
