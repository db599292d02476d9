#include "game/screens/HomeUIBridge.h"

void HomeUIBridge::Reset() {
    _mode = Mode::Home;
    Hide = false;
}

void HomeUIBridge::First() {
    _mode = Mode::Dungeon;
    Hide = false;
}
