#include "tools/webservice/ServiceState.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace loopback {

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
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    try {
        ServiceState loaded;
        document.get_to(loaded);
        *this = std::move(loaded);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace loopback
