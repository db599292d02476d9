/*
 * Answers queries from the current frame's state, which Sample replaces with the pending one.
 */
#include "platform/input/Input.h"

namespace platform {

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return _state.touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return _state.horizontal;
    if (name == "Vertical") return _state.vertical;
    return 0.0f;
}

void Input::Sample() {
    // Read before the state is overwritten, since an edge is the difference between the old and
    // new held flags.
    bool wasHeld = _state.pointerHeld;
    _state = _next;
    _down = _state.pointerHeld && !wasHeld;
    _up = !_state.pointerHeld && wasHeld;
}

void Input::Reset() {
    _state = {};
    _next = {};
    _down = _up = false;
}

}  // namespace platform
