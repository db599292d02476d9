/*
 * Reads a flat JSON object into a string map and answers lookups from it. Find has nothing to
 * answer until a Load has succeeded.
 */
#include "platform/device/DeploySettings.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/asset/SourceAssets.h"
#include "platform/device/FileSystem.h"

namespace platform {

std::string DeploySettings::DefaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("QM_DEPLOY_SETTINGS"); path != nullptr && *path != '\0') return path;
    // The settings file sits beside the asset folder in the checkout.
    return (SourceAssetDirectory().parent_path() / "config" / "deploy.json").string();
}

DeploySettings::Status DeploySettings::Load(const std::string& path) {
    _values.clear();
    auto bytes = FileSystem::ReadAll(path);
    if (!bytes) return Status::Missing;
    // With exceptions off, bad syntax gives a discarded value, which is no object, so it ends as
    // Malformed just as a top-level array does.
    auto document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!document.is_object()) return Status::Malformed;
    for (const auto& [key, value] : document.items())
        if (value.is_string()) _values.emplace(key, value.get<std::string>());
    return Status::Loaded;
}

std::optional<std::string> DeploySettings::Find(std::string_view key) const {
    if (auto it = _values.find(key); it != _values.end()) return it->second;
    return std::nullopt;
}

}  // namespace platform
