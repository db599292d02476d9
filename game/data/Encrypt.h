#pragma once
// The one cipher of the game: AES-128-CBC with PKCS#7 padding under key
// material taken from a pass phrase. Save and cache files use the byte form;
// the web service exchanges the text form (Base64).
//
// The pass phrase is a deployment setting ("CipherPassPhrase", see
// platform::DeploySettings), loaded once at start by LoadPassword. It is
// never written to a log or shown. Every file the game has written and the
// web service depend on its value and on the key-material rule below.
//
// The vector equals the key and is fixed, so the same plaintext always gives
// the same ciphertext, and nothing authenticates it. Both are part of the
// file and wire format; do not use this routine for anything new.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Aes128Cbc.h"
#include "platform/codec/Bytes.h"

class Encrypt {
public:
    using Bytes = platform::Bytes;
    using ByteView = platform::ByteView;

    enum class PasswordStatus {
        Ready,
        SettingsMissing,    // the settings file is absent or unreadable
        SettingsMalformed,  // not a JSON object
        SettingMissing,     // no non-empty "CipherPassPhrase" in it
    };

    static constexpr const char* PasswordSetting = "CipherPassPhrase";

    // Reads the pass phrase from the deployment settings; on failure the
    // cipher stays unusable (every call answers none) rather than running
    // under an empty key.
    static PasswordStatus LoadPassword();
    static PasswordStatus LoadPassword(const std::string& settingsPath);
    // A start-up message for a failed load; it names the setting, never its value.
    static std::string DescribeFailure(PasswordStatus status, const std::string& settingsPath);
    static bool HasPassword();

    // Byte form. None when no pass phrase is loaded; Dec also for a length
    // that is not a whole number of 16-byte blocks or for bad padding.
    static std::optional<Bytes> Enc(ByteView bytes);
    static std::optional<Bytes> Dec(ByteView bytes);
    // Text form: UTF-8 in, Base64 out, and back. Dec also gives none for text
    // that is not Base64.
    static std::optional<std::string> Enc(std::string_view text);
    static std::optional<std::string> Dec(std::string_view text);

    // The IV argument is ignored: the vector is always the key material of aesKey.
    static std::optional<Bytes> AesEncrypt(ByteView byteText, int aesKeySize, int aesBlockSize,
                                           std::string_view aesIv, std::string_view aesKey);
    static std::optional<Bytes> AesDecrypt(ByteView byteText, int aesKeySize, int aesBlockSize,
                                           std::string_view aesIv, std::string_view aesKey);

    // A configured cipher. Only 128-bit keys and blocks exist here.
    struct AesManager {
        int KeySize = 128;
        int BlockSize = 128;
        platform::Aes128Cbc::Block IV{};
        platform::Aes128Cbc::Block Key{};

        std::optional<Bytes> EncryptFinal(ByteView bytes) const;
        std::optional<Bytes> DecryptFinal(ByteView bytes) const;
    };
    static std::optional<AesManager> GetAesManager(int keySize, int blockSize, std::string_view iv,
                                                   std::string_view key);

    // The UTF-8 bytes of the key, first 16 only, zero-filled when shorter
    // (a character of several bytes may be cut).
    static platform::Aes128Cbc::Block KeyMaterial(std::string_view key);

private:
    static std::optional<std::string>& Password();
};
