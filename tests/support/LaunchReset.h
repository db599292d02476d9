#pragma once
// What a launch of the real game leaves behind in the process, cleared before
// and after each test that launches it: the frame loop, input, the mixer, the
// launch statics and the screen locks.
#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/input/Input.h"

namespace testsupport {

inline void ResetLaunch() {
    platform::Headless::Reset();
    platform::Input::Reset();
    platform::AudioMixer::Install(nullptr);
    Norvik::Boot::ResetLaunchState();
    InfomationUIBridge::SetViewLock(false);
    DialogManager::SetGameLock(false);
}

}  // namespace testsupport
