#pragma once
// Restyles the toolkit's drop-down (on the same object) with a layout's images
// and fonts, and places it under the layout's selector. An extra list
// background under the selector shows and fades in with the open list; while
// open, the selector with its list draws and takes taps above the rest of
// the screen, so buttons placed below it do not cover the list.
#include <functional>
#include <string>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class DropdownComponent : public platform::Component {
    PLATFORM_REGISTRABLE(DropdownComponent);

public:
    using OnChange = std::function<void(const std::string& text)>;

    // h is the height of pullButton's rectangle; the list holds itemCount rows of h + 1.
    void Initialize(platform::RectTransform* parent, platform::Image* background, platform::Image* arrow,
                    platform::Text* text, platform::Image* pullBack, platform::Image* pullButton,
                    platform::Text* pullText, int itemCount);
    // Called with the caption's text whenever the selection changes.
    void SetEvents(OnChange onChange) { _onChange = std::move(onChange); }
    void ClearOption();
    void AddOption(const std::string& option);
    // Selects by index; a different index reports the change inside the call.
    void SetOption(int id);
    std::string GetOption() const;

    platform::Dropdown* GetDropdown() const { return _dropdown.get(); }
    platform::Image* GetListBackground() const { return _background.get(); }

protected:
    void Update() override;

private:
    void ShowListBackground();

    platform::Ref<platform::Text> _label;
    platform::Ref<platform::Image> _arrow;
    platform::Ref<platform::Image> _template;
    platform::Ref<platform::Image> _itemBackground;
    platform::Ref<platform::Text> _itemLabel;
    platform::Ref<platform::Image> _itemCheck;
    platform::Ref<platform::RectTransform> _itemRect;
    platform::Ref<platform::Toggle> _itemToggle;
    platform::Ref<platform::RectTransform> _content;
    platform::Ref<platform::Dropdown> _dropdown;
    OnChange _onChange;
    platform::Ref<platform::Image> _background;
    // On the selector: lifts it above its screen while the list is open.
    platform::Ref<platform::Canvas> _layer;
};
