/*
 * Tests the helpers that set font, weight, shadow, outline and layout on a Text. The font depends
 * on the current language in MessageTextSystem: some languages use the system font supplied
 * through ResourceSystem, the others leave the text its own. The fixture therefore sets up both
 * fonts, and the tests compare which of the two a text ends up holding.
 */
#include "game/core/MultiText.h"

#include <gtest/gtest.h>

#include "../../platform/ui/UiFixture.h"
#include "game/core/ArialText.h"
#include "game/core/BoldText.h"
#include "game/core/OutlineText.h"
#include "game/core/ResourceSystem.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MessageTextSystem.h"

namespace {

using Language = LanguageJsonData::Language;

class MultiTextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::GameObject* rs = platform::GameObject::Create("ResourceSystem");
        auto* sample = rs->AddComponent<platform::Text>();
        sample->font = platform::Font::SystemFont();
        resources = rs->AddComponent<ResourceSystem>();
        // The sample has to be assigned before SystemLoad runs, which is the step that loads the
        // resources.
        resources->FontSample = sample;
        resources->SystemLoad();
        // A separate font object. Fonts are compared by pointer, so it can be told apart from the
        // system font.
        ownFont = std::make_shared<platform::Font>("OwnFont");
    }
    void TearDown() override {
        // The language is static, so it is set back for the tests that run after this one.
        MessageTextSystem::SetLanguage(Language::Jp);
        UiFixture::TearDown();
    }
    // Each text starts with the fixture's own font, so a change to the system font can be seen.
    platform::Text* NewText(const std::string& name) {
        auto* t = platform::UILayout::CreateUIObject(name, canvasObject)->AddComponent<platform::Text>();
        t->font = ownFont;
        return t;
    }

    ResourceSystem* resources = nullptr;
    std::shared_ptr<platform::Font> ownFont;
};

TEST_F(MultiTextTest, KoreanAndChineseTakeTheSystemFontOthersKeepTheirOwn) {
    struct Case {
        Language language;
        bool system;
    } cases[] = {{Language::Jp, false},
                 {Language::En, false},
                 {Language::Ru, false},
                 {Language::Kr, true},
                 {Language::Ch, true}};
    for (const auto& c : cases) {
        // Set before Add, because the font is chosen from the current language when the component
        // is added.
        MessageTextSystem::SetLanguage(c.language);
        platform::Text* text = NewText("Text");
        MultiText* multi = MultiText::Add(text, false);
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(text->font, c.system ? platform::Font::SystemFont() : ownFont)
            << static_cast<int>(c.language);
        EXPECT_FALSE(text->IsBold());
        // Switching back finds the text's own font again.
        multi->SetLanguage(Language::En);
        EXPECT_EQ(text->font, ownFont);
    }
}

TEST_F(MultiTextTest, BoldShadowTextAndSpacing) {
    platform::Text* text = NewText("Text");
    // No bold flag is passed, yet the text is expected to be bold. The channels are divided by
    // 255, so 51 becomes 0.2.
    MultiText* multi = MultiText::AddWithShadow(text, {2, -2}, ColorRGB(255, 0, 51));
    EXPECT_TRUE(text->IsBold());
    auto* shadow = text->GetComponent<platform::Shadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->effectDistance, (platform::Vector2{2, -2}));
    EXPECT_EQ(shadow->effectColor, platform::Color(1, 0, 0.2f, 1));
    multi->SetText("Hello");
    multi->LineSpacing(1.5f);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->lineSpacing, 1.5f);
}

TEST_F(MultiTextTest, OneLineHelpers) {
    platform::Text* text = NewText("Text");
    BoldText::Add(text);
    EXPECT_EQ(text->fontStyle, platform::FontStyle::Bold);
    ArialText::Add(text);
    EXPECT_EQ(text->font, platform::Font::SystemFont());

    // Without an outline nothing changes, a shadow included.
    auto* shadow = text->gameObject()->AddComponent<platform::Shadow>();
    // The helper only adjusts an Outline that is already there. It neither creates one nor
    // mistakes the plain Shadow for one, so the shadow keeps its distance of (1, -1).
    OutlineText::Add(text, 4);
    EXPECT_EQ(shadow->effectDistance, (platform::Vector2{1, -1}));
    EXPECT_EQ(text->gameObject()->GetComponent<platform::Outline>(), nullptr);
    auto* outline = text->gameObject()->AddComponent<platform::Outline>();
    OutlineText::Add(text, 4);
    EXPECT_EQ(outline->effectDistance, (platform::Vector2{4, 4}));
}

TEST_F(MultiTextTest, TextSetFitsAWrappedTextIntoItsFrame) {
    MessageTextSystem::SetLanguage(Language::Kr);
    platform::GameObject* frame = AddImage("Frame", nullptr, {0, 300}, {400, 120});
    platform::Text* text = NewText("Text");
    text->horizontalOverflow = platform::Text::HorizontalWrap::Overflow;
    // The text starts 30 high and away from the frame, so the height of 120 and the matching y
    // checked below can only come from the frame.
    Rect(text->gameObject())->SetSizeDelta({400, 30});
    TextSetComponent set(Rect(frame), text, true);
    set.SetText("line");
    set.LineSpacing(0.8f);

    EXPECT_EQ(text->font, platform::Font::SystemFont());
    EXPECT_TRUE(text->IsBold());
    EXPECT_EQ(text->horizontalOverflow, platform::Text::HorizontalWrap::Wrap);
    EXPECT_EQ(text->rectTransform()->Height(), 120.0f);
    EXPECT_EQ(text->rectTransform()->Position().y, Rect(frame)->Position().y);
    EXPECT_EQ(text->text(), "line");
    EXPECT_EQ(text->lineSpacing, 0.8f);
    // A component may be removed only at the end of a frame, so one step is run before checking
    // that the frame's Image is gone.
    platform::Headless::Step();
    EXPECT_EQ(frame->GetComponent<platform::Image>(), nullptr);
}

}  // namespace
