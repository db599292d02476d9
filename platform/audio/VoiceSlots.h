#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// Puts `voice` (marked used) in the first free slot, or a new one at the end,
// so voice numbers stay small and are reused. Answers the slot.
template <class Voice>
int TakeVoiceSlot(std::vector<Voice>& voices, Voice voice) {
    voice.used = true;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (!voices[i].used) {
            voices[i] = voice;
            return static_cast<int>(i);
        }
    voices.push_back(voice);
    return static_cast<int>(voices.size() - 1);
}

}  // namespace platform
