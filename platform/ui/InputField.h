#pragma once
// An editable one-line text. A click focuses it; while focused it takes the
// text typed this frame (Input's text events). The display text shows the
// value, or the placeholder while it is empty.
#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class InputField final : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    // 0 means no limit; counted in code points.
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Filtered by the content type and cut to the limit.
    void SetText(std::string text);
    bool isFocused() const { return _focused; }
    void ActivateInputField() { _focused = true; }
    void DeactivateInputField();
    // Typed text while focused: '\b' removes the last character, '\n' ends editing.
    void ProcessTyping(const std::string& typed);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

protected:
    void Update() override;

private:
    std::string Filter(const std::string& text) const;
    void Show();
    std::string _text;
    bool _focused = false;
};

}  // namespace platform
