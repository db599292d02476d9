#pragma once
// The icon of a ranked run's weapon or armour, shared by the ranking rows and
// the player panels: the item of that id, unenhanced, in the run's colour,
// under parent with touches off. Nothing for an id that names no item.
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

class RankingEquipIcon {
public:
    static void Create(platform::GameObject* parent, platform::RectTransform* parentRect, int itemId, int r, int g,
                       int b, int size);
};
