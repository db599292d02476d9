/*
 * Picks one of a record's five language texts and, for display, falls back through English to
 * Japanese.
 */
#include "game/data/LanguageJsonData.h"

const platform::OptionalText& LanguageJsonData::GetString(Language language) const {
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

std::string LanguageJsonData::GetText(Language language) const {
    // Pointers, because a braced list of the optionals themselves would copy each text.
    for (const auto* text : {&GetString(language), &En, &Jp})
        if (*text && !(*text)->empty()) return std::string(**text);
    return {};
}
