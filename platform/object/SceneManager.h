#pragma once
#include <string>
#include <string_view>

namespace platform {

// Scenes are templates stored as "Scenes/<name>" in the resource store
// (assets/Scenes/<name>.json). A load is requested during a frame and takes
// place at its end: every object not kept across scenes is destroyed, then the
// new scene is built and woken. The last request of a frame wins.
class SceneManager {
public:
    // False (and an error in the log) when no scene of that name can be loaded.
    static bool LoadScene(std::string_view name);
    static bool SceneExists(std::string_view name);
    // The name of the scene last loaded ("" before the first load).
    static const std::string& ActiveSceneName();
    static bool IsLoadPending();
};

}  // namespace platform
