#pragma once
// Plain wrappers around layout elements that act as buttons: the background
// darkens while pressed and the click action runs on release over it.
// ImageButtonComponent adds a language-aware bold label; ImageButtonImgComponent
// is the image alone.
//
// The pointer hooks live on the background's object and outlive nothing: they
// do nothing once the wrapper is gone. Wrappers are not copyable, as the hooks
// refer to them.
#include <functional>
#include <memory>
#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CustomImageButtonComponent {
public:
    using Action = std::function<void()>;

    CustomImageButtonComponent(const CustomImageButtonComponent&) = delete;
    CustomImageButtonComponent& operator=(const CustomImageButtonComponent&) = delete;
    virtual ~CustomImageButtonComponent() = default;

    // Hooks pointer down, up and exit of the background to OnDown, OnUp and OnExit.
    void SetupTrigger();
    void SetEvent(Action onClick) { _onClick = std::move(onClick); }
    // Shows or hides the button's object.
    void SetActive(bool flg);

    bool IsDown() const { return _down; }
    bool IsActive() const;
    platform::RectTransform* GetButton() const { return _button.get(); }
    platform::Image* GetBackground() const { return _background.get(); }

protected:
    CustomImageButtonComponent(platform::RectTransform* btn, platform::Image* back);

    void OnDown();
    void OnUp();
    void OnExit();

    platform::Ref<platform::RectTransform> _button;
    platform::Ref<platform::Image> _background;
    bool _down = false;
    Action _onClick;

private:
    // Read by the hooks: empty once this wrapper is destroyed.
    std::shared_ptr<CustomImageButtonComponent*> _self;
};

class ImageButtonComponent final : public CustomImageButtonComponent {
public:
    // The label ignores the pointer and gets the language's bold font and the text.
    ImageButtonComponent(platform::RectTransform* btn, platform::Image* back, platform::Text* label,
                         const std::string& text);

    platform::Text* GetLabel() const { return _label.get(); }

private:
    platform::Ref<platform::Text> _label;
};

class ImageButtonImgComponent final : public CustomImageButtonComponent {
public:
    ImageButtonImgComponent(platform::RectTransform* btn, platform::Image* back);
};
