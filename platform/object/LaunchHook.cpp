/*
 * Lets a static object's constructor register a launch callback with World.
 */
#include "platform/object/LaunchHook.h"

#include "platform/object/World.h"

namespace platform {

LaunchHookRegistrar::LaunchHookRegistrar(std::function<void()> hook) {
    World::AddLaunchHook(std::move(hook));
}

}  // namespace platform
