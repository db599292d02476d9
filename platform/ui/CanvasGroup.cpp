/*
 * Works out the alpha in force on an object by multiplying the enabled groups from it up to its
 * root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/asset/ComponentRegistry.h"

namespace platform {

float CanvasGroup::AlphaAt(const GameObject* object) {
    // Without groups, or for a null object, the result stays 1; groups of 0.5 and 0.4 give 0.2.
    float a = 1.0f;
    for (const GameObject* o = object; o != nullptr; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::CanvasGroup, "CanvasGroup") {
    type.Field("alpha", &platform::CanvasGroup::alpha)
        .Field("interactable", &platform::CanvasGroup::interactable)
        .Field("blocksRaycasts", &platform::CanvasGroup::blocksRaycasts);
}
