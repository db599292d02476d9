#pragma once
// Asks the player for one picture file (the device's photo gallery). The
// answer arrives on a later frame, in the device dispatch of the frame: the
// picked file's path, or none when the player cancels. The default picker is
// the scripted one, answering from a queue a test fills (an empty queue
// answers a cancel); the desktop installs its own.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PicturePicking {
public:
    using OnPicked = std::function<void(std::optional<std::string> path)>;
    virtual ~PicturePicking() = default;
    // `type` is a media type such as "image/*".
    virtual void Pick(const std::string& title, const std::string& type, OnPicked onPicked) = 0;
};

class ScriptedPicturePicker final : public PicturePicking {
public:
    struct Request {
        std::string title;
        std::string type;
    };
    // The next request is answered with this path, or with a cancel.
    void Answer(std::string path) { _answers.emplace_back(std::move(path)); }
    void Cancel() { _answers.emplace_back(std::nullopt); }
    void Pick(const std::string& title, const std::string& type, OnPicked onPicked) override;
    const std::vector<Request>& Requests() const { return _requests; }

private:
    std::deque<std::optional<std::string>> _answers;
    std::vector<Request> _requests;
};

class PicturePicker {
public:
    static void Pick(const std::string& title, const std::string& type, PicturePicking::OnPicked onPicked) {
        Current()->Pick(title, type, std::move(onPicked));
    }
    // None puts a fresh scripted picker back.
    static void Install(std::shared_ptr<PicturePicking> picker);
    // The scripted picker in use, none while another is installed.
    static ScriptedPicturePicker* Scripted();
    // Hands an answer to the game at the next device dispatch; pickers call it.
    static void Deliver(PicturePicking::OnPicked onPicked, std::optional<std::string> path);

private:
    static std::shared_ptr<PicturePicking>& Current();
};

}  // namespace platform
