#pragma once
// A development scene that mocks up a scrolling message list: "Click" adds a
// line under the locator, from the third line on the list scrolls up a line
// pitch per click and from the fourth the oldest line shown goes; "Clear"
// starts over.
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/immediate/Gui.h"

class MessageWindowTest : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(MessageWindowTest);

public:
    static constexpr float Mergine = 32.0f;
    static constexpr const char* LineText = "これはテストです。てｓｔtest";

    void Click();
    void Clear();

    // The two buttons of the scene.
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    // Every line added since the last clear; a removed one reads as none.
    const std::vector<platform::Ref<platform::GameObject>>& Lines() const { return _texts; }
    int PendingSteps() const { return _move; }
    platform::GameObject* Locate() const { return _locate.get(); }

protected:
    void Update() override;

private:
    platform::Ref<platform::GameObject> _locate;          // set in the scene
    std::shared_ptr<platform::Template> _textTemplate;    // set in the scene
    std::vector<platform::Ref<platform::GameObject>> _texts;
    int _move = 0;
    float _length = 0;
};
