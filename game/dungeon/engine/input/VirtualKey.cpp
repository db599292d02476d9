/*
 * Each direction test polls its two keys and one axis afresh, so nothing is kept between frames
 * and opposite directions can both be true at once.
 */
#include "game/dungeon/engine/input/VirtualKey.h"

#include <cmath>

#include "platform/input/Input.h"

using platform::Input;
using platform::KeyCode;

namespace {

// Any axis movement counts as input; only a firm push picks a direction.
constexpr float InputThreshold = 0.1f;
// An axis at 0.2 makes IsInputKey true yet picks no direction. A stick pushed fully along a
// diagonal gives about 0.7 on both axes, passes 0.4 on each and so reads as a diagonal.
constexpr float DirectionThreshold = 0.4f;

float Vertical() { return Input::GetAxis("Vertical"); }
float Horizontal() { return Input::GetAxis("Horizontal"); }

}  // namespace

bool VirtualKey::IsInputKey() {
    for (KeyCode key : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow,
                        KeyCode::UpArrow, KeyCode::DownArrow})
        if (Input::GetKey(key)) return true;
    return std::fabs(Vertical()) > InputThreshold || std::fabs(Horizontal()) > InputThreshold;
}

bool VirtualKey::IsUp() {
    return Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow) || Vertical() < -DirectionThreshold;
}

bool VirtualKey::IsDown() {
    return Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow) || Vertical() > DirectionThreshold;
}

bool VirtualKey::IsLeft() {
    return Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) || Horizontal() < -DirectionThreshold;
}

bool VirtualKey::IsRight() {
    return Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) || Horizontal() > DirectionThreshold;
}
