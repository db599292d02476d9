#pragma once
// The player's preferences: int and string values by key. Writes live in
// memory until Save; a crash before the save loses them.
//
// Where they are kept is a PreferenceStorage. The default is a JSON file in
// the user's configuration directory (PreferenceFile); tests install a
// MemoryPreferenceStorage, whose "saved" snapshot models what survives a
// crash, and Reload models the restart.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PreferenceValue = std::variant<int, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // What was saved last; empty when nothing was ever saved.
    virtual PreferenceMap Read() = 0;
    // Replaces the saved values; false when they could not be kept.
    virtual bool Write(const PreferenceMap& values) = 0;
};

// Keeps the saved values in memory; the snapshot is what a restart sees.
class MemoryPreferenceStorage final : public PreferenceStorage {
public:
    PreferenceMap Read() override { return _saved; }
    bool Write(const PreferenceMap& values) override;
    const PreferenceMap& Saved() const { return _saved; }
    // Makes every later Write fail (a full disk).
    void SetFailWrites(bool fail) { _failWrites = fail; }

private:
    PreferenceMap _saved;
    bool _failWrites = false;
};

// A small JSON object in one file, replaced atomically on every save. A file
// that does not parse is renamed aside (".damaged-<time>") and reads as empty.
class PreferenceFile final : public PreferenceStorage {
public:
    explicit PreferenceFile(std::string path) : _path(std::move(path)) {}
    PreferenceMap Read() override;
    bool Write(const PreferenceMap& values) override;
    const std::string& Path() const { return _path; }

    // $QM_USER_DIR/config, else $XDG_CONFIG_HOME (absolute) or ~/.config, with
    // a "quillmere" folder; the file is "preferences.json".
    static std::string DefaultPath();

private:
    std::string _path;
};

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Whether a value of either kind is held under the key.
    static bool HasKey(std::string_view key);
    // Whether a string is held under the key.
    static bool HasString(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Writes the values to the storage; false when that failed (they stay in memory).
    static bool Save();

    // Replaces the storage and reads its saved values; unsaved writes are dropped.
    static void Install(std::shared_ptr<PreferenceStorage> storage);
    // Drops unsaved writes and reads the saved values again (a restart).
    static void Reload();

private:
    struct State;
    static State& Raw();
    static State& Current();
};

}  // namespace platform
