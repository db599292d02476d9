#pragma once
// Settings of a deployment that must not live in the sources: one flat JSON
// object of strings, read at start. The file is config/deploy.json of the
// checkout unless QM_DEPLOY_SETTINGS names another. Values may be secrets:
// nothing here prints them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DeploySettings {
public:
    enum class Status { Loaded, Missing, Malformed };

    static std::string DefaultPath();

    // Replaces the values; on failure nothing is kept.
    Status Load(const std::string& path);
    // The value of a key, none when the key is absent or not a string.
    std::optional<std::string> Find(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace platform
