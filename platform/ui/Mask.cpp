/*
 * Registers the mask component with its one settable field.
 */
#include "platform/ui/Mask.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(platform::Mask, "Mask") {
    type.Field("showMaskGraphic", &platform::Mask::showMaskGraphic);
}
