#pragma once
// The device's own language, which is not the game's text language. On the
// desktop it comes from the locale environment (LC_ALL, LC_MESSAGES, LANG);
// tests set it.
#include <optional>
#include <string_view>

namespace platform {

enum class SystemLanguage { Japanese, Korean, Chinese, English, Other };

class Device {
public:
    static SystemLanguage Language();
    // Overrides the environment; none goes back to it.
    static void SetLanguage(std::optional<SystemLanguage> language);
    // "ja_JP.UTF-8" -> Japanese, "ko" -> Korean, "zh_TW" -> Chinese, "en_GB" ->
    // English, "C", "POSIX", "" and the rest -> Other.
    static SystemLanguage FromLocale(std::string_view locale);
};

}  // namespace platform
