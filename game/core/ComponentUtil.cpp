/*
 * Matches a child rectangle to another one vertically, in two steps, size and then position; a
 * null on either side changes nothing.
 */
#include "game/core/ComponentUtil.h"

#include "platform/ui/RectTransform.h"

void ComponentUtil::SetFitRectTransform(platform::RectTransform* parent, platform::RectTransform* child) {
    if (parent == nullptr || child == nullptr) return;
    child->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, parent->Height());
    platform::Vector3 p = child->Position();
    child->SetPosition(platform::Vector3{p.x, parent->Position().y, p.z});
}
