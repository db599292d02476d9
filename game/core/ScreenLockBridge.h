#pragma once
// A full-screen touch blocker for waits that show no dialog (an item lock, a
// purchase). The caller destroys it when its wait is over.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

class ScreenLockBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ScreenLockBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ScreenLock";
    using OnComplete = std::function<void(ScreenLockBridge*)>;

    static void Instantiate(OnComplete onComplete);
};
