#pragma once
#include "platform/device/DeviceServices.h"

namespace platform {

// The headless back end: no window, a manual clock. Tests and the headless
// runner pump frames one at a time.
class Headless {
public:
    static constexpr float DefaultDelta = 1.0f / 60.0f;

    // The headless device: a mixer that keeps state without sound, text
    // widths estimated from the font size, the real HTTP client, an address
    // opener and a sharing service that record, a black screen read-back,
    // cameras whose image is their clear alone (their image effects still run
    // in order) and the Linux identity; the stores stay as installed.
    static DeviceServices Services();

    static void Step(float delta = DefaultDelta);
    static void StepFrames(int frames, float delta = DefaultDelta);
    // A clean slate for a test: every object destroyed, clock at zero, resource
    // store emptied (its root kept), no scene loaded, the launch hooks armed again,
    // logging on. Frame hooks stay registered.
    static void Reset();
};

}  // namespace platform
