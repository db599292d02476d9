#pragma once
#include <functional>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "platform/object/Transform.h"

// Creates a model under a parent at the world position of cell (x, y).
template <class T>
void InstantiatePlaced(const std::string& path, int x, int y, platform::Transform* parent,
                       std::function<void(T*)> onComplete) {
    CustomResourceSystem::Instantiate<T>(
        path,
        [x, y, onComplete = std::move(onComplete)](T* model) {
            if (model) model->transform()->SetPosition(platform::Vector3(static_cast<float>(x), 0, static_cast<float>(y)));
            if (onComplete) onComplete(model);
        },
        parent != nullptr ? parent->gameObject() : nullptr);
}
