#pragma once
// One text in every language of the game. A language the record lacks is
// none (null in JSON), which is not the same as an empty text.
#include <string>

#include "platform/codec/JsonRecord.h"
#include "platform/codec/OptionalText.h"

class LanguageJsonData {
public:
    enum class Language : int { Jp = 0, En = 1, Kr = 2, Ch = 3, Ru = 4 };

    platform::OptionalText Jp;
    platform::OptionalText En;
    platform::OptionalText Kr;
    platform::OptionalText Ch;
    platform::OptionalText Ru;

    // The text of that language; Jp for any value other than 1 to 4. There is
    // no fallback when the chosen text is none or empty.
    const platform::OptionalText& GetString(Language language) const;
    // The text to show: the chosen language's, else the English, else the
    // Japanese one, so a text not yet written in a language is never blank.
    std::string GetText(Language language) const;
};
RECORD_FIELDS(LanguageJsonData, Jp, En, Kr, Ch, Ru)
