/*
 * Makes a launch from any scene pass through the init scene first. Redirect takes two calls for
 * this: the first remembers the active scene and loads the init scene, the second, made there,
 * runs Initialize and loads the remembered scene.
 */
#include "game/core/Boot.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(Norvik::Boot, "Norvik.Boot") {}

namespace Norvik {

void Boot::Redirect() {
    const std::string& active = platform::SceneManager::ActiveSceneName();
    if (active == InitSceneName) {
        Initialize();
        if (!_redirectScene.empty()) platform::SceneManager::LoadScene(_redirectScene);
        // Cleared so that a later visit to the init scene doesn't jump back to an old target.
        _redirectScene.clear();
        return;
    }
    if (_isInitialized) return;
    _redirectScene = active;
    platform::SceneManager::LoadScene(InitSceneName);
}

void Boot::Initialize() {
    if (_isInitialized) return;
    if (InitAction) InitAction();
    // Set after the action, so an action that throws leaves the launch uninitialised and can run
    // again.
    _isInitialized = true;
}

void Boot::ResetLaunchState() {
    _redirectScene.clear();
    _isInitialized = false;
}

}  // namespace Norvik
