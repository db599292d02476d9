#pragma once
// The keys and axes that stand in for the direction pad on a desktop: W A S D
// and the arrows, and the two axes (a stick, or the numeric pad). Up is a
// negative "Vertical" value, as a stick reports it.
class VirtualKey {
public:
    static bool IsInputKey();
    static bool IsUp();
    static bool IsDown();
    static bool IsLeft();
    static bool IsRight();
    static bool IsUpLeft() { return IsUp() && IsLeft(); }
    static bool IsUpRight() { return IsUp() && IsRight(); }
    static bool IsDownLeft() { return IsDown() && IsLeft(); }
    static bool IsDownRight() { return IsDown() && IsRight(); }
};
