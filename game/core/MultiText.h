#pragma once
// Picks a text's font for the current language: its own font for Japanese,
// English and Russian, the resident system font for Korean and Chinese (the
// game's font has no Hangul or Hanzi).
#include <memory>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/data/ColorRGB.h"
#include "game/data/LanguageJsonData.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Font.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

class MultiText : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MultiText);

public:
    // Adds one to the text's object and applies the current language.
    static MultiText* Add(platform::Text* text, bool bold);
    // Add with bold, plus a shadow of that offset and colour.
    static MultiText* AddWithShadow(platform::Text* text, platform::Vector2 distance, const ColorRGB& c);
    // Writes a one-line word into a box laid out for another language's
    // word: a wider one gets a smaller size, so it stays inside the box.
    static void SetFittedText(platform::Text* text, const std::string& word);

    void SetLanguage(LanguageJsonData::Language language);
    void SetText(const std::string& text);
    void LineSpacing(float v);
    platform::Shadow* AddShadow();

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Font> _fontJpEn;
    platform::Ref<platform::Text> _text;
};
