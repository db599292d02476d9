#pragma once
// Secrets of the player's account (the login password), kept apart from the
// preferences. Every write takes effect at once and reports whether it was
// kept. Values are never logged.
//
// The default is CredentialFile: an owner-only file (mode 0600) in the
// persistent data directory. Tests install a MemoryCredentialStorage.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CredentialStorage {
public:
    virtual ~CredentialStorage() = default;
    virtual std::optional<std::string> Read(std::string_view key) = 0;
    virtual bool Write(std::string_view key, std::string_view value) = 0;
    virtual bool Delete(std::string_view key) = 0;
};

class MemoryCredentialStorage final : public CredentialStorage {
public:
    std::optional<std::string> Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;
    // Makes every later Write fail (a locked keyring, a full disk).
    void SetFailWrites(bool fail) { _failWrites = fail; }

private:
    std::map<std::string, std::string, std::less<>> _values;
    bool _failWrites = false;
};

// A JSON object of strings in one file created with mode 0600 and replaced
// atomically on every change. A file whose mode lets others in is narrowed
// back to 0600 before it is read; one that does not parse is renamed aside
// (".damaged-<time>") and reads as empty.
class CredentialFile final : public CredentialStorage {
public:
    explicit CredentialFile(std::string path) : _path(std::move(path)) {}
    std::optional<std::string> Read(std::string_view key) override;
    bool Write(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;
    const std::string& Path() const { return _path; }

    // "credentials.json" in the persistent data directory.
    static std::string DefaultPath();

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    Values ReadAll();
    bool WriteAll(const Values& values);
    std::string _path;
};

class CredentialStore {
public:
    static std::optional<std::string> Read(std::string_view key);
    static bool Has(std::string_view key) { return Read(key).has_value(); }
    static bool Write(std::string_view key, std::string_view value);
    static bool Delete(std::string_view key);

    static void Install(std::shared_ptr<CredentialStorage> storage);

private:
    static std::shared_ptr<CredentialStorage>& Current();
};

}  // namespace platform
