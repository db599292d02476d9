/*
 * Registers Animator as a component under that name, declaring no fields.
 */
#include "platform/render/Animator.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(platform::Animator, "Animator") {}
