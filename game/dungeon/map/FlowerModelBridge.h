#pragma once
#include "game/dungeon/map/ModelBridge.h"

// A flower decoration of the development views.
class FlowerModelBridge : public ModelBridge {
public:
    static void Instantiate(int x, int y, platform::Transform* parent, std::function<void(FlowerModelBridge*)> onComplete);

protected:
    void OnCreate() override;
};
