#pragma once
// Guarantees that the initial scene has run once before any other scene
// works: a launch in any other scene goes to "00_Init" first, which then
// brings the player back to the scene where the game was started.
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"

namespace Norvik {

class Boot : public CustomBehaviour {
public:
    static inline const std::string InitSceneName = "00_Init";

    static bool Initialized() { return _isInitialized; }
    // Run once by the initial scene; nothing in the game assigns one.
    std::function<void()> InitAction;

    void Redirect();
    void Initialize();

    // A new launch in the same process (the headless tests run many).
    static void ResetLaunchState();

protected:
    void Awake() override { Redirect(); }

private:
    static inline std::string _redirectScene;
    static inline bool _isInitialized = false;
};

}  // namespace Norvik
