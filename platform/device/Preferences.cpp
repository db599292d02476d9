/*
 * Keeps the values in one shared map in front of a replaceable storage. Getters and setters work
 * on the map; Save hands the whole map to the storage, while Install and Reload replace it with
 * what the storage reads. The first use through Current() opens the default file unless a storage
 * was installed before. PreferenceFile converts between the map and a JSON object.
 */
#include "platform/device/Preferences.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"
#include "platform/device/JsonObjectFile.h"

namespace platform {

// A failed write leaves the earlier snapshot as it was, so a later Read returns the last
// successful save.
bool MemoryPreferenceStorage::Write(const PreferenceMap& values) {
    if (_failWrites) return false;
    _saved = values;
    return true;
}

namespace {

// An empty variable counts as unset, so a returned string has a first character that callers can
// test.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

// The first usable variable wins. With only HOME=/home/a set, the path is
// /home/a/.config/quillmere/preferences.json. A relative XDG_CONFIG_HOME is passed over and HOME
// is tried next.
std::string PreferenceFile::DefaultPath() {
    std::string directory;
    if (auto root = Env("QM_USER_DIR")) {
        directory = ApplicationPaths::Join(*root, "config");
    } else if (auto xdg = Env("XDG_CONFIG_HOME"); xdg && xdg->front() == '/') {
        directory = ApplicationPaths::Join(*xdg, "quillmere");
    } else if (auto home = Env("HOME")) {
        directory = ApplicationPaths::Join(ApplicationPaths::Join(*home, ".config"), "quillmere");
    } else {
        // No home at all: keep them beside the persistent data.
        directory = ApplicationPaths::PersistentDataPath();
    }
    return ApplicationPaths::Join(directory, "preferences.json");
}

PreferenceMap PreferenceFile::Read() {
    PreferenceMap values;
    const nlohmann::json document = JsonObjectFile::Read(_path);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const auto& value = it.value();
        if (value.is_number_integer()) {
            const auto n = value.get<long long>();
            // The range is checked before narrowing to int: 2147483648 is left out rather than
            // wrapped to a negative number, and its key then reads as absent.
            if (n >= INT32_MIN && n <= INT32_MAX) values.emplace(it.key(), static_cast<int>(n));
        } else if (value.is_string()) {
            values.emplace(it.key(), value.get<std::string>());
        }
        // Anything else was never written by us: ignored.
    }
    // Entries skipped above are missing from the map, so a Save after this read writes the file
    // without them.
    return values;
}

bool PreferenceFile::Write(const PreferenceMap& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* n = std::get_if<int>(&value))
            document[key] = *n;
        else
            document[key] = std::get<std::string>(value);
    }
    // A bare file name has an empty parent path, and then there is no folder to create.
    const std::string directory = std::filesystem::path(_path).parent_path().string();
    if (!directory.empty() && !FileSystem::CreateDirectories(directory)) return false;
    // A string may hold bytes that are not valid UTF-8. The replace handler substitutes them,
    // where the default strict handler would throw out of Save.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return FileSystem::WriteAtomic(_path, AsBytes(text));
}

struct Preferences::State {
    std::shared_ptr<PreferenceStorage> storage;
    PreferenceMap values;
};

// Returns the state without opening a storage, so Install can run first and the default file stays
// untouched.
Preferences::State& Preferences::Raw() {
    static State state;
    return state;
}

Preferences::State& Preferences::Current() {
    State& state = Raw();
    // The desktop file is opened only when nothing else was installed first,
    // so a test never reads (or sets aside) the user's own preferences.
    if (!state.storage) {
        state.storage = std::make_shared<PreferenceFile>(PreferenceFile::DefaultPath());
        state.values = state.storage->Read();
    }
    return state;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto& values = Current().values;
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // Kinds are not converted: if the string "5" is held under the key, the result is
    // defaultValue, not 5.
    const int* n = std::get_if<int>(&found->second);
    return n ? *n : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto& values = Current().values;
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const std::string* s = std::get_if<std::string>(&found->second);
    return s ? *s : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    return Current().values.contains(key);
}

bool Preferences::HasString(std::string_view key) {
    const auto& values = Current().values;
    const auto found = values.find(key);
    return found != values.end() && std::holds_alternative<std::string>(found->second);
}

void Preferences::SetInt(std::string_view key, int value) {
    // The new value may be of another kind: an int set over a string replaces it, and GetString
    // then returns its default.
    Current().values.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Current().values.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    auto& values = Current().values;
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
}

bool Preferences::Save() {
    State& state = Current();
    // The map is kept whether or not the write succeeds, so a failed Save can be tried again.
    return state.storage->Write(state.values);
}

void Preferences::Install(std::shared_ptr<PreferenceStorage> storage) {
    State& state = Raw();
    state.storage = std::move(storage);
    // The storage is read at once and has no fallback here, so callers must pass a non-null one.
    state.values = state.storage->Read();
}

void Preferences::Reload() {
    State& state = Current();
    state.values = state.storage->Read();
}

}  // namespace platform
