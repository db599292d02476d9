#pragma once
// An older options panel with a subset of the settings screen's choices,
// drawn with the immediate-mode controls by whoever holds it. No scene of the
// game creates it; the settings screen took its place.
#include <cstddef>
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class OptionSettingBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(OptionSettingBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/OptionSettingBridge";
    static constexpr size_t MaxNameLength = 6;
    using OnComplete = std::function<void(OptionSettingBridge*)>;
    using Action = std::function<void()>;

    static void Instantiate(OnComplete onComplete);
    void Initialize(Action onDecide) { _onDecide = std::move(onDecide); }
    // Inside a pass of the immediate-mode controls: the name (edited in the
    // running game directly), the story skip, the stored language and
    // "Decide", which applies that language and runs the decide action.
    void ViewGUI(float minWidth, float minHeight);
    // Both volume steps, the basic data and the local save; with `name` the
    // name also goes to the server, to the end of that call.
    platform::Routine Save(bool name);

private:
    Action _onDecide;
};
