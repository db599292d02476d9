#pragma once
#include "platform/object/Component.h"

namespace platform {

class GameObject;

// Alpha over a subtree; it can also keep the pointer away from it.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups on the object and above it.
    static float AlphaAt(const GameObject* object);
};

}  // namespace platform
