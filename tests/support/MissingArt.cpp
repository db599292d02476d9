/*
 * Finds art and sound that the game asks for but that has no usable content. For art it walks the
 * active objects of the world and gathers the paths of visible images, sprites and meshes without
 * real data, each path once. For sound it checks a given list of played paths against the resource
 * folder and the loader.
 */
#include "support/MissingArt.h"

#include <algorithm>
#include <filesystem>

#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Sprite.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace testsupport {
namespace {

// A null sprite is not reported: nothing was asked for, so nothing is missing.
bool Unpainted(const std::shared_ptr<platform::Sprite>& sprite) {
    return sprite && (!sprite->GetTexture() || !sprite->GetTexture()->HasPixels());
}

void Add(std::vector<std::string>& found, const std::string& path) {
    if (std::find(found.begin(), found.end(), path) == found.end()) found.push_back(path);
}

// An inactive or dying object ends the walk for its whole branch.
void Walk(platform::GameObject* object, std::vector<std::string>& found) {
    if (!object->ActiveInHierarchy() || object->IsDestroyPending()) return;
    for (auto* image : object->GetComponents<platform::Image>())
        if (image->enabled() && image->DrawColor().a > 0.0f && Unpainted(image->sprite)) Add(found, image->sprite->Path());
    for (auto* renderer : object->GetComponents<platform::SpriteRenderer>())
        if (renderer->enabled() && renderer->color.a > 0.0f && Unpainted(renderer->sprite))
            Add(found, renderer->sprite->Path());
    // A renderer without a mesh has no path to report, so the object's name stands in.
    for (auto* renderer : object->GetComponents<platform::MeshRenderer>())
        if (renderer->enabled() && (!renderer->mesh || renderer->mesh->IsMissing() || !renderer->mesh->IsValid()))
            Add(found, renderer->mesh ? renderer->mesh->Path() : object->Name());
    for (platform::GameObject* child : object->Children()) Walk(child, found);
}

}  // namespace

std::vector<std::string> PlaceholdersOnScreen() {
    std::vector<std::string> found;
    for (platform::GameObject* root : platform::World::Roots()) Walk(root, found);
    return found;
}

// Keeps the order of the input, and a path played twice is listed twice if missing.
std::vector<std::string> SoundsWithoutFile(const std::vector<std::string>& played) {
    std::vector<std::string> missing;
    for (const std::string& path : played) {
        // With an error code, exists returns false on a file system error instead of throwing.
        std::error_code ec;
        const auto base = platform::Resources::Root() / path;
        const bool file = std::filesystem::exists(base.string() + ".ogg", ec) ||
                          std::filesystem::exists(base.string() + ".wav", ec);
        auto clip = platform::Resources::Load<platform::AudioClip>(path);
        if (!file || !clip || clip->Length() <= 0.0f) missing.push_back(path);
    }
    return missing;
}

}  // namespace testsupport
