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
#include "platform/ui/UILayout.h"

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
    // A row of class T copied from its loaded template, its layout built under
    // `parent`; none when the template holds no T.
    template <class T>
    static T* InstantiateRow(platform::GameObject* parent, const std::shared_ptr<platform::Template>& rowTemplate,
                             platform::RectTransform* parentRect);

    std::shared_ptr<platform::Template> _prefab;
    platform::Ref<platform::GameObject> _ui;
    platform::Ref<platform::RectTransform> _root;
};

template <class T>
T* CustomPUIBridge::InstantiateRow(platform::GameObject* parent, const std::shared_ptr<platform::Template>& rowTemplate,
                                   platform::RectTransform* parentRect) {
    platform::GameObject* copy = platform::Instantiate(rowTemplate, nullptr);
    T* row = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (row == nullptr) {
        if (copy != nullptr) platform::Object::Destroy(copy);
        return nullptr;
    }
    row->_ui = platform::UILayout::Build(row->_prefab, parent);
    // The row's object goes with its layout.
    if (row->_ui) copy->SetParent(row->_ui.get());
    row->Setup(parentRect);
    return row;
}
