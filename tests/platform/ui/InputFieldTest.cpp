/*
 * Drives an input field through simulated frames and checks what it stores, draws and reports. The
 * fixture builds a focusable image with a child text, a press gives it focus, and typed characters
 * then arrive through the input state, one batch per frame. Both direct SetText calls and typing
 * are held to the same content rules.
 */
#include "platform/ui/InputField.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/object/Component.h"

namespace {

using platform::InputField;

// The game's kind of limit: it cuts the field's text every frame.
class CutEveryFrame final : public platform::Component {
public:
    platform::Ref<InputField> field;
    size_t length = 4;

protected:
    void Update() override {
        // The size check stops the rewrite once the text fits. Length counts bytes, which equals
        // letters for the ASCII used here.
        if (field && field->text().size() > length) field->SetText(field->text().substr(0, length));
    }
};

class InputFieldTest : public UiFixture {
protected:
    // The base SetUp has to run first, because AddImage falls back to canvasObject when given no
    // parent.
    void SetUp() override {
        UiFixture::SetUp();
        platform::GameObject* o = AddImage("Field", nullptr, {0, 0}, {400, 60});
        field = o->AddComponent<InputField>();
        field->textComponent = platform::UILayout::CreateUIObject("Text", o)->AddComponent<platform::Text>();
    }
    // Replaces the whole input state, so the pointer is not held during this frame.
    void Type(const std::string& typed) {
        platform::InputState s;
        s.typedText = typed;
        platform::Input::SetState(s);
        platform::Headless::Step();
    }

    InputField* field = nullptr;
};

TEST_F(InputFieldTest, IntegerContentKeepsDigitsAndALeadingMinus) {
    field->contentType = InputField::ContentType::IntegerNumber;
    struct Case {
        const char* in;
        // A minus survives only at the start, so "12a-3" becomes "123" and "--5" becomes "-5";
        // full-width digits are dropped.
        const char* out;
    } cases[] = {{"123", "123"}, {"12a-3", "123"}, {"-45x", "-45"}, {"--5", "-5"}, {"ab", ""}, {"１２", ""}};
    for (const auto& c : cases) {
        field->SetText(c.in);
        EXPECT_EQ(field->text(), c.out) << c.in;
        EXPECT_EQ(field->textComponent->text(), c.out) << c.in;
    }

    // Typing goes through the same filter, and only once the field is focused.
    field->SetText("");
    Type("7");
    EXPECT_EQ(field->text(), "");
    Press(canvasObject, "Field");
    EXPECT_TRUE(field->isFocused());
    Type("7b8");
    // The backspace turns "78" into "7" before the 9 is added.
    Type("\b9");
    EXPECT_EQ(field->text(), "79");
}

TEST_F(InputFieldTest, TypedMarkupIsDrawnAsTyped) {
    Press(canvasObject, "Field");
    Type("<color=red>Vuze");
    EXPECT_EQ(field->textComponent->Runs(),
              (std::vector<platform::TextRun>{{"<color=red>Vuze", field->textComponent->color}}));
    EXPECT_EQ(field->textComponent->DisplayText(), "<color=red>Vuze");
}

TEST_F(InputFieldTest, TheGameMayCutTheTextEveryFrame) {
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    auto* cutter = canvasObject->AddComponent<CutEveryFrame>();
    cutter->field = field;
    Press(canvasObject, "Field");
    // The third batch would make "abcdef"; the cut must land in the same step, or the last "g"
    // would still show below.
    for (const char* typed : {"ab", "cd", "ef", "g"}) Type(typed);
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_EQ(field->textComponent->text(), "abcd");
    // A deletion after the cut works on the cut text.
    Type("\b");
    EXPECT_EQ(field->text(), "abc");
    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abc"});
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
    field->characterLimit = 3;
    field->SetText("日本語テキスト");
    EXPECT_EQ(field->text(), "日本語");
    Press(canvasObject, "Field");
    // One backspace removes a whole three-byte character.
    Type("\b");
    EXPECT_EQ(field->text(), "日本");
}

}  // namespace
