#pragma once
// Plays the scenes around the dungeon runs as a person would: taps real
// buttons found by element path through the UI event system, answers dialogs
// by their title, and records every scene that became active, in order, also
// while another tool (the scripted player) steps the frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

class DialogUIBridge;
namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace testsupport {

class JourneyDriver {
public:
    enum class Answer { Ok, Yes, No };
    // The scene names seen, shared with the recorder that lives in the world.
    struct Log;

    JourneyDriver();
    ~JourneyDriver();
    JourneyDriver(const JourneyDriver&) = delete;
    JourneyDriver& operator=(const JourneyDriver&) = delete;

    // Paced frames take no less than a real frame while a web request or a
    // background read (a picture from a file) is in flight, so replies of the
    // loopback service and decoded pictures arrive within a test's frame limit
    // on a loaded machine.
    void SetPaced(bool paced) { _paced = paced; }

    // One frame with the pointer held or released at `at` (screen pixels).
    void Frame(bool held = false, platform::Vector2 at = {-1, -1});
    void Frames(int count);
    // Frames until `ready` holds, at most `limit`; whether it held.
    template <class Ready>
    bool RunUntil(Ready ready, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Frame();
        }
        return ready();
    }
    // Frames until `scene` is active and no fade runs.
    bool RunTo(std::string_view scene, int limit = 3000);
    static bool Idle();

    // A press and release at the centre of the element at `path` under
    // `root`; false when the element is missing or hidden.
    bool Tap(const platform::GameObject* root, std::string_view path);
    bool Tap(const platform::RectTransform& rect);
    void TapAt(platform::Vector2 at);

    // The dialog on screen, if any.
    static DialogUIBridge* OpenDialog();
    // Waits for a dialog and taps the button of `answer` when its title is
    // `title`; false when none came within `limit` frames or another title
    // did (that dialog stays open). Every title met is kept in Dialogs().
    bool AnswerDialog(const std::string& title, Answer answer, int limit = 600);

    // The active scene names in order, a name again only after another.
    const std::vector<std::string>& Scenes() const;
    void ClearScenes();
    const std::vector<std::string>& Dialogs() const { return _dialogs; }
    // The stand-ins of missing art seen on the screens passed, as
    // "path (scene)", each once.
    const std::vector<std::string>& Placeholders() const;

private:
    void Observe();

    std::shared_ptr<Log> _log;
    std::vector<std::string> _dialogs;
    bool _paced = false;
};

}  // namespace testsupport
