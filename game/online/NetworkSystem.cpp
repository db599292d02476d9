#include "game/online/NetworkSystem.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(NetworkSystem, "NetworkSystem") {}
