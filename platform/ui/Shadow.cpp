/*
 * Registers the shadow and outline components by name, with the outline taking its loadable fields
 * from the shadow as its base.
 */
#include "platform/ui/Shadow.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(platform::Shadow, "Shadow") {
    type.Field("effectColor", &platform::Shadow::effectColor)
        .Field("effectDistance", &platform::Shadow::effectDistance)
        .Field("useGraphicAlpha", &platform::Shadow::useGraphicAlpha);
}

PLATFORM_REGISTER_COMPONENT(platform::Outline, "Outline") { type.Base<platform::Shadow>(); }
