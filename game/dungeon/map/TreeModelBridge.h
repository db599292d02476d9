#pragma once
#include "game/dungeon/map/ModelBridge.h"

class TileObject;

// A tree on a wall cell. It carries its own tile so the floor lights it with
// the wall of its cell; trees take no colour.
class TreeModelBridge : public ModelBridge {
    PLATFORM_REGISTRABLE(TreeModelBridge);

public:
    static std::string TemplatePath(int number);
    // Parented at local (0, 0, 0), turned `rotation` degrees about the vertical
    // axis and placed on cell (x, y) through its tile. A parent that went away
    // while the template loaded gets nothing: the copy is not made.
    static void Instantiate(int number, int x, int y, float rotation, platform::Transform* parent,
                            std::function<void(TreeModelBridge*)> onComplete);

    void SetLight(const platform::Color& c) override;
    TileObject* GetTileObject() const;

protected:
    void OnCreate() override;

private:
    platform::Ref<TileObject> _tile;
};
