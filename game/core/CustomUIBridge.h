#pragma once
// The bases that put a layout on the screen: CustomUIBridge for full-screen
// screens (its own canvas, stretched over the screen, "SafeArea" fitted to the
// device's safe area, the UI scale applied) and CustomPUIBridge for panels
// placed inside another screen (list rows, popup parts).
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class CustomUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CustomUIBridge);

public:
    // Called by each derived screen when it wakes, before it looks up its elements.
    void Setup();
    platform::GameObject* UI() const { return _ui.get(); }

protected:
    platform::Ref<platform::Canvas> _canvas;
    std::shared_ptr<platform::Template> _prefab;
    platform::Ref<platform::GameObject> _ui;
};

class CustomPUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CustomPUIBridge);

public:
    // Takes the layout's "SafeArea" as the root; derived panels call it first.
    virtual void Setup(platform::RectTransform* parentRect);
    void Destroy();
    void SetPosition(platform::Vector2 pos);
    platform::Vector2 GetPosition() const;
    float GetWidth() const;
    float GetHeight() const;

protected:
    std::shared_ptr<platform::Template> _prefab;
    platform::Ref<platform::GameObject> _ui;
    platform::Ref<platform::RectTransform> _root;
};
