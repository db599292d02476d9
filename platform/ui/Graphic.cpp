/*
 * Answers which canvas a graphic belongs to, how its tint is faded and whether a point hits it,
 * mostly by climbing from its own object through the parents.
 */
#include "platform/ui/Graphic.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The nearest canvas counts, the graphic's own object included and enabled or not; null when there
// is none.
Canvas* Graphic::canvas() const {
    for (GameObject* o = gameObject(); o != nullptr; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

// The point must lie in the graphic's own rectangle, and then any enabled mask, blocking group or
// disabled canvas on the way up can still refuse it.
bool Graphic::Raycast(const Vector2& screenPoint) const {
    RectTransform* rect = rectTransform();
    if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint)) return false;
    for (GameObject* o = gameObject(); o != nullptr; o = o->Parent()) {
        for (Mask* m : o->GetComponents<Mask>()) {
            if (!m->enabled()) continue;
            auto* r = dynamic_cast<RectTransform*>(o->transform());
            if (r != nullptr && !r->ContainsScreenPoint(screenPoint)) return false;
        }
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
        if (auto* c = o->GetComponent<Canvas>(); c != nullptr && !c->enabled()) return false;
    }
    return true;
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Graphic, "Graphic") {
    type.Field("color", &platform::Graphic::color).Field("raycastTarget", &platform::Graphic::raycastTarget);
}
