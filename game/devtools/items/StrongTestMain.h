#pragma once
// A development scene for the enhancement rules: pick a target and a
// material from the names of all items, create them with a random colour,
// and read the enhancement cost; "Combine" uses the material up.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/ui/immediate/Gui.h"

class ItemData;

class StrongTestMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(StrongTestMain);

public:
    // A copy of the names of all items of the master data, in its order.
    static std::vector<std::string> GetItemList();

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    const std::shared_ptr<ItemData>& SrcItem() const { return _srcItem; }
    const std::shared_ptr<ItemData>& MatItem() const { return _matItem; }

private:
    // A new item of the named record at level 1 with a random colour; none for an unknown name.
    static std::shared_ptr<ItemData> Create(const std::vector<std::string>& names, int selected);
    static void ItemLines(const char* nameLabel, const ItemData& item);

    platform::Vector2 _scrollSrc;
    platform::Vector2 _scrollMat;
    int _selectedSrc = 0;
    int _selectedMat = 0;
    std::shared_ptr<ItemData> _srcItem;
    std::shared_ptr<ItemData> _matItem;
};
