/*
 * Stores string values by key behind one replaceable storage, in memory or in a JSON file.
 * CredentialStore forwards each call to the installed storage and creates the file storage when
 * none is there. The file storage keeps no copy in memory: each operation reads the whole file,
 * and a change writes the whole file back.
 */
#include "platform/device/CredentialStore.h"

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"
#include "platform/device/JsonObjectFile.h"

namespace platform {

std::optional<std::string> MemoryCredentialStorage::Read(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

bool MemoryCredentialStorage::Write(std::string_view key, std::string_view value) {
    if (_failWrites) return false;
    _values.insert_or_assign(std::string(key), std::string(value));
    return true;
}

// Succeeds for an absent key too, and the write failure switch does not affect it.
bool MemoryCredentialStorage::Delete(std::string_view key) {
    if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
    return true;
}

std::string CredentialFile::DefaultPath() {
    return ApplicationPaths::Join(ApplicationPaths::PersistentDataPath(), "credentials.json");
}

CredentialFile::Values CredentialFile::ReadAll() {
    Values values;
    // Someone widened the mode of our file: close it before reading the secret again.
    struct stat info {};
    // Mode 0644 masked with 077 leaves 044, so the file is narrowed to 0600; 0600 leaves 0 and is
    // not touched.
    if (::stat(_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(_path.c_str(), S_IRUSR | S_IWUSR);
    const nlohmann::json document = JsonObjectFile::Read(_path);
    // Members that are not strings are skipped, so the next WriteAll drops them from the file.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.value().is_string()) values.emplace(it.key(), it.value().get<std::string>());
    return values;
}

bool CredentialFile::WriteAll(const Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // With the replace handler, invalid UTF-8 becomes the replacement character; the default
    // handler would throw here.
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    // A bare file name has no parent, and then there is no directory to create.
    const std::string directory = std::filesystem::path(_path).parent_path().string();
    if (!directory.empty() && !FileSystem::CreateDirectories(directory)) return false;
    // The write makes the file owner-only from its creation on, so the secret
    // is never readable by others, not even briefly.
    return FileSystem::WriteAtomic(_path, AsBytes(text));
}

std::optional<std::string> CredentialFile::Read(std::string_view key) {
    const Values values = ReadAll();
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool CredentialFile::Write(std::string_view key, std::string_view value) {
    Values values = ReadAll();
    values.insert_or_assign(std::string(key), std::string(value));
    return WriteAll(values);
}

bool CredentialFile::Delete(std::string_view key) {
    Values values = ReadAll();
    const auto found = values.find(key);
    // An absent key already counts as deleted, so the file is not rewritten.
    if (found == values.end()) return true;
    values.erase(found);
    return WriteAll(values);
}

std::shared_ptr<CredentialStorage>& CredentialStore::Current() {
    static std::shared_ptr<CredentialStorage> storage;
    return storage;
}

namespace {

CredentialStorage& Storage(std::shared_ptr<CredentialStorage>& current) {
    // The path is fixed at this first use. ApplicationPaths::Configure has to run earlier, because
    // a later call does not move a storage that already exists.
    if (!current) current = std::make_shared<CredentialFile>(CredentialFile::DefaultPath());
    return *current;
}

}  // namespace

std::optional<std::string> CredentialStore::Read(std::string_view key) {
    return Storage(Current()).Read(key);
}

bool CredentialStore::Write(std::string_view key, std::string_view value) {
    return Storage(Current()).Write(key, value);
}

bool CredentialStore::Delete(std::string_view key) {
    return Storage(Current()).Delete(key);
}

void CredentialStore::Install(std::shared_ptr<CredentialStorage> storage) {
    // Installing null makes the next access create the default file storage again.
    Current() = std::move(storage);
}

}  // namespace platform
