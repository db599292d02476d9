#pragma once
// A development button that wipes something: its first press only asks, and
// the wipe happens on "Yes" ("No" leaves everything as it was). Labels of the
// answers name the button, so a test presses them by label.
#include <string>
#include <string_view>

#include "platform/ui/immediate/Gui.h"

class ConfirmButton {
public:
    // True in the pass where the wipe was confirmed.
    bool Draw(std::string_view label, float minWidth = 0, float minHeight = 0) {
        using platform::Gui;
        if (!_asking) {
            _asking = Gui::Button(label, minWidth, minHeight);
            return false;
        }
        Gui::Label(std::string(label) + "?");
        Gui::BeginHorizontal();
        const bool yes = Gui::Button(YesLabel(label), 0, minHeight);
        const bool no = Gui::Button(NoLabel(label), 0, minHeight);
        Gui::EndHorizontal();
        if (yes || no) _asking = false;
        return yes;
    }
    bool Asking() const { return _asking; }

    static std::string YesLabel(std::string_view label) { return "Yes, " + std::string(label); }
    static std::string NoLabel(std::string_view label) { return "No, keep (" + std::string(label) + ")"; }

private:
    bool _asking = false;
};
