/*
 * Swaps a text's font by language and offers helpers that write, shrink or decorate it. Awake
 * remembers the font the text came with, and SetLanguage needs that to switch back from the system
 * font. Without a text component the instance methods that use it do nothing.
 */
#include "game/core/MultiText.h"

#include <algorithm>

#include "game/core/BoldText.h"
#include "game/core/ResourceSystem.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/RectTransform.h"

void MultiText::Awake() {
    _text = GetComponent<platform::Text>();
    // Has to be read before SetLanguage replaces the font, as the original is kept nowhere else in
    // this class.
    if (_text) _fontJpEn = _text->font;
}

MultiText* MultiText::Add(platform::Text* text, bool bold) {
    if (text == nullptr) return nullptr;
    auto* multi = text->gameObject()->AddComponent<MultiText>();
    multi->SetLanguage(MessageTextSystem::Language());
    if (bold) BoldText::Add(text);
    return multi;
}

void MultiText::SetFittedText(platform::Text* text, const std::string& word) {
    if (text == nullptr) return;
    text->SetText(word);
    auto* rect = dynamic_cast<platform::RectTransform*>(text->transform());
    // A box without a width gives nothing to fit against, so the word is written at its present
    // size.
    if (rect == nullptr || rect->Width() <= 0.0f) return;
    constexpr int SmallestSize = 8;
    const float width = rect->Width();
    const float wide = text->PreferredWidth();
    if (wide <= width) return;
    // First guess by proportion: size 30 in a box 100 wide with a word 150 wide gives 20. Text
    // width need not shrink exactly with the size, so the loop below takes off single steps until
    // the word fits or size 8 is reached. The size is only lowered for fitting, and a later short
    // word does not raise it again.
    text->fontSize = std::max(SmallestSize, static_cast<int>(static_cast<float>(text->fontSize) * width / wide));
    while (text->fontSize > SmallestSize && text->PreferredWidth() > width) --text->fontSize;
}

MultiText* MultiText::AddWithShadow(platform::Text* text, platform::Vector2 distance, const ColorRGB& c) {
    MultiText* multi = Add(text, true);
    if (multi == nullptr) return nullptr;
    platform::Shadow* shadow = multi->AddShadow();
    shadow->effectDistance = distance;
    shadow->effectColor = c.ConvertColor();
    return multi;
}

void MultiText::SetLanguage(LanguageJsonData::Language language) {
    if (!_text) return;
    if (language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch) {
        // Without the resource system (tools, tests) the text keeps its font.
        ResourceSystem* resources = ResourceSystem::Get();
        if (resources != nullptr && resources->FontSystem()) _text->font = resources->FontSystem();
    } else if (_fontJpEn) {
        _text->font = _fontJpEn;
    }
}

void MultiText::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void MultiText::LineSpacing(float v) {
    if (_text) _text->lineSpacing = v;
}

platform::Shadow* MultiText::AddShadow() {
    return gameObject()->AddComponent<platform::Shadow>();
}

PLATFORM_REGISTER_COMPONENT(MultiText, "MultiText") {}
