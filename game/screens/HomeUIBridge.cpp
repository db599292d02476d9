#include "game/screens/HomeUIBridge.h"

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"

namespace {
// Every way home starts from the Home mode with the bar shown.
const bool kListensForHome = [] {
    SequenceManager::AddSceneRequestListener([](std::string_view sceneName) {
        if (sceneName == SceneDef::Home) HomeUIBridge::Reset();
    });
    return true;
}();
}  // namespace

void HomeUIBridge::Reset() {
    _mode = Mode::Home;
    Hide = false;
}

void HomeUIBridge::First() {
    _mode = Mode::Dungeon;
    Hide = false;
}

void HomeUIBridge::Customize() {
    _mode = Mode::Custom;
    Hide = false;
}
