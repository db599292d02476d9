/*
 * Keeps the options and the selected index, mirrors the choice in the caption and builds the open
 * list on demand. A click switches between Show and Hide, and a change of a row's toggle closes
 * the list and goes through SetValue. The _list reference is the open state: while it is set,
 * Update fades the list in, and Hide destroys the object and clears it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILayout.h"

namespace platform {

void Dropdown::ClearOptions() {
    _options.clear();
    // The index goes back to 0 without raising onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOption(std::string text) {
    _options.push_back(OptionData{std::move(text)});
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, because
    // clamp would get an upper bound of -1, below its lower one.
    int v = _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    if (v == _value) return;
    // Value and caption change before the event, so listeners that read them see the new choice.
    _value = v;
    RefreshShownValue();
    onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    _value = _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // With no options the index 0 is not below the size 0, so the caption goes blank instead of
    // reading past the end.
    captionText->SetText(_value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)].text
                                                                    : std::string());
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    GameObject* list = UILayout::CreateUIObject("Dropdown List", gameObject());
    auto* listRect = dynamic_cast<RectTransform*>(list->transform());
    if (templateRect) listRect->CopyLayoutFrom(*templateRect);
    list->AddComponent<CanvasGroup>()->alpha = 0.0f;
    // The row height comes from the parent of the template's label, or is 20 without a label or
    // parent.
    float rowHeight = itemText && itemText->gameObject()->Parent() != nullptr
                          ? dynamic_cast<RectTransform*>(itemText->gameObject()->Parent()->transform())->Height()
                          : 20.0f;
    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject* row = UILayout::CreateUIObject("Item " + std::to_string(i) + ": " + _options[i].text, list);
        auto* rowRect = dynamic_cast<RectTransform*>(row->transform());
        rowRect->SetAnchorMin(Vector2{0, 1});
        rowRect->SetAnchorMax(Vector2{1, 1});
        rowRect->SetPivot(Vector2{0.5f, 1});
        rowRect->SetSizeDelta(Vector2{0, rowHeight});
        // Rows stack downward from the list's top edge: at a height of 20, row 2 lies at -40.
        rowRect->SetAnchoredPosition(Vector2{0, -rowHeight * static_cast<float>(i)});
        auto* back = row->AddComponent<Image>();
        if (itemBackground) {
            back->sprite = itemBackground->sprite;
            back->type = itemBackground->type;
            back->color = itemBackground->color;
        }
        auto* toggle = row->AddComponent<Toggle>();
        toggle->targetGraphic = back;
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
        GameObject* labelObject = UILayout::CreateUIObject("Item Label", row);
        dynamic_cast<RectTransform*>(labelObject->transform())->Stretch();
        auto* label = labelObject->AddComponent<Text>();
        if (itemText) {
            label->font = itemText->font;
            label->fontSize = itemText->fontSize;
            label->color = itemText->color;
            label->alignment = itemText->alignment;
        }
        label->raycastTarget = false;
        label->SetText(_options[i].text);
        Ref<Dropdown> self(this);
        int index = static_cast<int>(i);
        // The listener checks its Ref in case the dropdown is gone. It ignores the new toggle
        // state, so switching off the marked row also picks it: the list closes and SetValue finds
        // nothing to change.
        toggle->onValueChanged.AddListener([self, index](bool) {
            if (!self) return;
            // Closing first means that onValueChanged listeners find the list already shut.
            self->Hide();
            self->SetValue(index);
        });
    }
    _list = list;
}

void Dropdown::Hide() {
    if (!_list) return;
    Object::Destroy(_list.get());
    // Cleared here so that IsExpanded answers false at once, whenever the destruction takes
    // effect.
    _list.Reset();
}

float Dropdown::ListAlpha() const {
    if (!_list) return 0.0f;
    auto* group = _list->GetComponent<CanvasGroup>();
    return group != nullptr ? group->alpha : 1.0f;
}

void Dropdown::Update() {
    if (!_list) return;
    if (auto* group = _list->GetComponent<CanvasGroup>()) {
        // At 0.15 seconds a frame of 0.03 adds 0.2, so the fade takes about five frames. A speed
        // of zero or less shows the list fully in one step.
        float step = alphaFadeSpeed > 0 ? Time::DeltaTime() / alphaFadeSpeed : 1.0f;
        group->alpha = std::min(1.0f, group->alpha + step);
    }
}

bool Dropdown::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointerEvent(type);
}

void Dropdown::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if (type != PointerEventType::PointerClick || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Dropdown, "Dropdown") {
    using platform::Dropdown;
    type.Base<platform::Selectable>()
        .Field("template", &Dropdown::templateRect)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemText", &Dropdown::itemText)
        .Field("itemBackground", &Dropdown::itemBackground);
}
