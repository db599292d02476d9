#pragma once
// A static hook that runs once per launch, after the first scene has loaded.
//   PLATFORM_LAUNCH_HOOK(InitializeSystem::OnRuntimeMethodLoad);
#include <functional>

namespace platform {

struct LaunchHookRegistrar {
    explicit LaunchHookRegistrar(std::function<void()> hook);
};

}  // namespace platform

#define PLATFORM_LAUNCH_HOOK_CAT2(a, b) a##b
#define PLATFORM_LAUNCH_HOOK_CAT(a, b) PLATFORM_LAUNCH_HOOK_CAT2(a, b)
#define PLATFORM_LAUNCH_HOOK(function)                                                                      \
    static const ::platform::LaunchHookRegistrar PLATFORM_LAUNCH_HOOK_CAT(_platformLaunchHook_, __LINE__) { \
        [] { function(); }                                                                                  \
    }
