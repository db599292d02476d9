#pragma once
// A caption and a list of text options. Selecting a different index raises the
// change event inside the call, also when code selects; selecting the current
// one raises nothing. Clicking it opens the list: a "Dropdown List" child built
// from the template's style, one toggle row per option, whose alpha fades in.
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Dropdown final : public Selectable {
public:
    struct OptionData {
        std::string text;
    };

    // The hidden list that styles the open one: its rectangle, and the row's
    // label and background.
    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    Ref<Text> itemText;
    Ref<Image> itemBackground;
    UIEvent<int> onValueChanged;
    // Seconds the open list takes to fade in.
    float alphaFadeSpeed = 0.15f;

    const std::vector<OptionData>& options() const { return _options; }
    void ClearOptions();
    void AddOption(std::string text);
    int value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    GameObject* List() const { return _list.get(); }
    // The open list's alpha (0 when closed).
    float ListAlpha() const;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

protected:
    void Update() override;

private:
    std::vector<OptionData> _options;
    int _value = 0;
    Ref<GameObject> _list;
};

}  // namespace platform
