#pragma once
// A model's animation controller. The clips, and how a state looks, belong
// to the model's template; the engine keeps the state it was last told to
// play and how often, which the scenes and tests read.
#include <string>
#include <string_view>

#include "platform/object/Component.h"

namespace platform {

class Animator final : public Component {
public:
    // Plays the state from its start, also when it is the one playing.
    void Play(std::string_view state) {
        _state = state;
        ++_plays;
    }
    const std::string& CurrentState() const { return _state; }
    int PlayCount() const { return _plays; }

private:
    std::string _state;
    int _plays = 0;
};

}  // namespace platform
