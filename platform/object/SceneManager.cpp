/*
 * Resolves a scene name to a loaded template and hands both to World as the pending request;
 * nothing is built here, so after LoadScene the active name stays the old one until World
 * processes the load.
 */
#include "platform/object/SceneManager.h"

#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"

namespace platform {

namespace {
std::shared_ptr<Template> FindScene(std::string_view name) {
    // A slash is refused outright, so "Forest/Cave" finds nothing even if such a path exists below
    // Scenes/.
    if (name.empty() || name.find('/') != std::string_view::npos) return nullptr;
    std::string path = "Scenes/" + std::string(name);
    if (!Resources::IsValidPath(path)) return nullptr;
    return Resources::Load<Template>(path);
}
}  // namespace

bool SceneManager::LoadScene(std::string_view name) {
    auto scene = FindScene(name);
    if (!scene) {
        Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    World::RequestScene(std::string(name), std::move(scene));
    return true;
}

bool SceneManager::SceneExists(std::string_view name) {
    return FindScene(name) != nullptr;
}

const std::string& SceneManager::ActiveSceneName() {
    return World::ActiveSceneName();
}

bool SceneManager::IsLoadPending() {
    return World::SceneLoadPending();
}

}  // namespace platform
