#pragma once
// The name-input screen of the first start: a title, a request, a warning,
// an input field that starts with the default name and keeps at most six
// characters, and a decide button. The screen does not remove itself.
#include <functional>
#include <memory>
#include <string>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class NameInputUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(NameInputUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/NameInputUI";
    static constexpr size_t MaxNameLength = 6;
    using OnDecide = std::function<void(const std::string& name)>;
    using OnComplete = std::function<void(NameInputUIBridge*)>;

    // Asynchronous; none when the template is missing.
    static void Instantiate(OnComplete onComplete);
    void SetupEvents(OnDecide onDecide);

    platform::InputField* Input() const { return _input.get(); }
    platform::Button* DecideButton() const { return _decide.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<platform::Template> _nameFieldTemplate;
    platform::Ref<platform::InputField> _input;
    platform::Ref<platform::Button> _decide;
    OnDecide _onDecide;
};
