/*
 * Keeps account passwords as salted hashes, finds accounts by either id, and moves the whole state
 * to and from one JSON file. A password check repeats the hash under the stored salt, so salt and
 * hash must be saved and loaded together. Lookups scan the account list in order.
 */
#include "tools/webservice/ServiceState.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace loopback {

namespace {

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    // High nibble first: byte 0xAF gives "a", then "f", so 32 digest bytes become 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(Hex[digest[i] >> 4]);
        out.push_back(Hex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace

void Account::SetPassword(const std::string& password, std::mt19937& random) {
    PasswordSalt = std::to_string(random()) + "-" + std::to_string(random());
    PasswordHash = Sha256Hex(PasswordSalt + ":" + password);
}

bool Account::PasswordMatches(const std::string& password) const {
    // An account whose password was never set matches nothing.
    if (PasswordHash.empty()) return false;
    const std::string hash = Sha256Hex(PasswordSalt + ":" + password);
    return hash.size() == PasswordHash.size() && CRYPTO_memcmp(hash.data(), PasswordHash.data(), hash.size()) == 0;
}

// The pointer aims into Accounts, so adding or removing accounts can invalidate it.
Account* ServiceState::FindByUniqueId(int uniqueId) {
    for (Account& account : Accounts)
        if (account.UniqueId == uniqueId) return &account;
    return nullptr;
}

Account* ServiceState::FindByLogin(int loginId) {
    for (Account& account : Accounts)
        if (account.LoginId == loginId) return &account;
    return nullptr;
}

bool ServiceState::Save(const std::string& path) const {
    nlohmann::ordered_json document = *this;
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename; until then the old file stays
        // whole.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

bool ServiceState::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, malformed text yields a discarded value, which the object check
    // rejects.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    try {
        // Filled separately, so a field that throws midway leaves this state untouched.
        ServiceState loaded;
        document.get_to(loaded);
        *this = std::move(loaded);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace loopback
