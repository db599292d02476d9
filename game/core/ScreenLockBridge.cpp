/*
 * Creates the touch blocker through the resource loader; without a loader the callback gets null
 * at once, so callers must check.
 */
#include "game/core/ScreenLockBridge.h"

#include "game/core/CustomResourceSystem.h"

PLATFORM_REGISTER_COMPONENT(ScreenLockBridge, "ScreenLockBridge") {}

void ScreenLockBridge::Instantiate(OnComplete onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<ScreenLockBridge>(PrefabPath, std::move(onComplete));
}
