#include "platform/device/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/device/ApplicationPaths.h"
#include "platform/device/DamagedFile.h"
#include "platform/device/FileSystem.h"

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

bool MemoryCredentialStorage::Delete(std::string_view key) {
    if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
    return true;
}

std::string CredentialFile::DefaultPath() {
    return ApplicationPaths::Join(ApplicationPaths::PersistentDataPath(), "credentials.json");
}

CredentialFile::Values CredentialFile::ReadAll() {
    Values values;
    struct stat info {};
    if (::stat(_path.c_str(), &info) != 0) return values;
    // Someone widened the mode: close it before reading the secret again.
    if ((info.st_mode & 077) != 0) ::chmod(_path.c_str(), S_IRUSR | S_IWUSR);
    auto bytes = FileSystem::ReadAll(_path);
    if (!bytes) return values;
    const auto document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!document.is_object()) {
        DamagedFile::SetAside(_path);
        return values;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.value().is_string()) values.emplace(it.key(), it.value().get<std::string>());
    return values;
}

bool CredentialFile::WriteAll(const Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    const std::string directory = std::filesystem::path(_path).parent_path().string();
    if (!directory.empty() && !FileSystem::CreateDirectories(directory)) return false;
    // Same steps as FileSystem::WriteAtomic, but the file is owner-only from
    // its creation on, so the secret is never readable by others, not even briefly.
    const std::string temporary = _path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), _path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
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
    Current() = std::move(storage);
}

}  // namespace platform
