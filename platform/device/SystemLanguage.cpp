/*
 * Takes the language from an override or else from the locale variables, which are read again on
 * each call.
 */
#include "platform/device/SystemLanguage.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

}  // namespace

SystemLanguage Device::FromLocale(std::string_view locale) {
    // The language is the part before "_", "." or "@".
    const std::size_t end = locale.find_first_of("_.@");
    // "ja_JP.UTF-8" gives "ja". For a plain "ja" end is npos, and substr then takes the whole
    // string.
    const std::string_view code = locale.substr(0, end);
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "ko") return SystemLanguage::Korean;
    if (code == "zh") return SystemLanguage::Chinese;
    if (code == "en") return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage Device::Language() {
    if (Override()) return *Override();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even if its language is unknown: LC_ALL=C gives
        // Other although LANG may be ja_JP.
        if (value != nullptr && *value != '\0') return FromLocale(value);
    }
    return SystemLanguage::Other;
}

void Device::SetLanguage(std::optional<SystemLanguage> language) {
    // An empty optional removes the override, and the environment decides again.
    Override() = language;
}

}  // namespace platform
