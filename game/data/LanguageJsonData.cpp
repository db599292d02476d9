#include "game/data/LanguageJsonData.h"

const std::optional<std::string>& LanguageJsonData::GetString(Language language) const {
    switch (language) {
        case Language::En:
            return En;
        case Language::Kr:
            return Kr;
        case Language::Ch:
            return Ch;
        case Language::Ru:
            return Ru;
        default:
            return Jp;
    }
}
