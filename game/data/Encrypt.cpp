/*
 * Encrypts and decrypts bytes or text under one pass phrase shared by the whole process.
 * LoadPassword has to succeed first; until then Enc and Dec give nullopt. The text forms wrap the
 * byte forms in Base64, the byte forms hand the phrase to AesEncrypt or AesDecrypt, and those
 * build an AesManager that runs the cipher. A failure at any stage travels back to the caller as
 * nullopt.
 */
#include "game/data/Encrypt.h"

#include <algorithm>

#include "platform/codec/Base64.h"
#include "platform/device/DeploySettings.h"

// The static is built on the first call, so the phrase does not depend on the order in which
// static objects of different files are initialised.
std::optional<std::string>& Encrypt::Password() {
    static std::optional<std::string> password;
    return password;
}

Encrypt::PasswordStatus Encrypt::LoadPassword() {
    return LoadPassword(platform::DeploySettings::DefaultPath());
}

Encrypt::PasswordStatus Encrypt::LoadPassword(const std::string& settingsPath) {
    // Cleared before anything is read, so a failed reload leaves no phrase at all rather than the
    // previous one.
    Password().reset();
    platform::DeploySettings settings;
    switch (settings.Load(settingsPath)) {
        case platform::DeploySettings::Status::Missing:
            return PasswordStatus::SettingsMissing;
        case platform::DeploySettings::Status::Malformed:
            return PasswordStatus::SettingsMalformed;
        case platform::DeploySettings::Status::Loaded:
            break;
    }
    auto value = settings.Find(PasswordSetting);
    // A setting that is present but empty is reported like an absent one, so HasPassword being
    // true implies a non-empty phrase.
    if (!value || value->empty()) return PasswordStatus::SettingMissing;
    Password() = std::move(value);
    return PasswordStatus::Ready;
}

std::string Encrypt::DescribeFailure(PasswordStatus status, const std::string& settingsPath) {
    switch (status) {
        case PasswordStatus::Ready:
            return {};
        case PasswordStatus::SettingsMissing:
            return "deployment settings not found at " + settingsPath + " (set QM_DEPLOY_SETTINGS)";
        case PasswordStatus::SettingsMalformed:
            return "deployment settings at " + settingsPath + " are not a JSON object";
        case PasswordStatus::SettingMissing:
            return std::string("deployment settings at ") + settingsPath + " lack a non-empty \"" +
                   PasswordSetting + "\"";
    }
    // Reached only for a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new status is not handled.
    return {};
}

bool Encrypt::HasPassword() {
    return Password().has_value();
}

platform::Aes128Cbc::Block Encrypt::KeyMaterial(std::string_view key) {
    // Value-initialised, so the bytes a short key does not reach stay zero. A 20-byte key gives n
    // = 16 and loses its last 4 bytes; a 5-byte key gives n = 5 and is followed by 11 zeros.
    platform::Aes128Cbc::Block material{};
    const std::size_t n = std::min(key.size(), material.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(key.data()), n, material.begin());
    return material;
}

std::optional<Encrypt::AesManager> Encrypt::GetAesManager(int keySize, int blockSize, std::string_view /*iv*/,
                                                          std::string_view key) {
    // Sizes are in bits. Any other pair, such as 256 and 128, ends here, and AesEncrypt and
    // AesDecrypt pass the nullopt on.
    if (keySize != 128 || blockSize != 128) return std::nullopt;
    AesManager manager;
    manager.KeySize = keySize;
    manager.BlockSize = blockSize;
    manager.IV = KeyMaterial(key);
    manager.Key = manager.IV;
    return manager;
}

std::optional<Encrypt::Bytes> Encrypt::AesManager::EncryptFinal(ByteView bytes) const {
    return platform::Aes128Cbc::Encrypt(bytes, Key, IV);
}

std::optional<Encrypt::Bytes> Encrypt::AesManager::DecryptFinal(ByteView bytes) const {
    return platform::Aes128Cbc::Decrypt(bytes, Key, IV);
}

std::optional<Encrypt::Bytes> Encrypt::AesEncrypt(ByteView byteText, int aesKeySize, int aesBlockSize,
                                                  std::string_view aesIv, std::string_view aesKey) {
    auto manager = GetAesManager(aesKeySize, aesBlockSize, aesIv, aesKey);
    if (!manager) return std::nullopt;
    return manager->EncryptFinal(byteText);
}

std::optional<Encrypt::Bytes> Encrypt::AesDecrypt(ByteView byteText, int aesKeySize, int aesBlockSize,
                                                  std::string_view aesIv, std::string_view aesKey) {
    auto manager = GetAesManager(aesKeySize, aesBlockSize, aesIv, aesKey);
    if (!manager) return std::nullopt;
    return manager->DecryptFinal(byteText);
}

std::optional<Encrypt::Bytes> Encrypt::Enc(ByteView bytes) {
    const auto& password = Password();
    if (!password) return std::nullopt;
    return AesEncrypt(bytes, 128, 128, *password, *password);
}

std::optional<Encrypt::Bytes> Encrypt::Dec(ByteView bytes) {
    const auto& password = Password();
    if (!password) return std::nullopt;
    return AesDecrypt(bytes, 128, 128, *password, *password);
}

std::optional<std::string> Encrypt::Enc(std::string_view text) {
    // AsBytes picks the byte overload of Enc; passing the text itself would make this function
    // call itself without end.
    auto cipher = Enc(platform::AsBytes(text));
    if (!cipher) return std::nullopt;
    return platform::Base64::Encode(*cipher);
}

std::optional<std::string> Encrypt::Dec(std::string_view text) {
    auto cipher = platform::Base64::Decode(text);
    if (!cipher) return std::nullopt;
    auto plain = Dec(platform::ByteView(*cipher));
    if (!plain) return std::nullopt;
    // The iterator pair carries the length, so zero bytes inside the plaintext are kept. The bytes
    // are taken over unchanged, without a check that they form valid UTF-8.
    return std::string(plain->begin(), plain->end());
}
