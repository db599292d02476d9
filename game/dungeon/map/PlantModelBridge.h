#pragma once
#include "game/dungeon/map/ModelBridge.h"

// A plant decoration of the development views.
class PlantModelBridge : public ModelBridge {
public:
    static void Instantiate(int x, int y, platform::Transform* parent, std::function<void(PlantModelBridge*)> onComplete);

protected:
    void OnCreate() override;
};
