/*
 * Draws a three-column page on which a target and a material are picked, created and compared.
 * Each pass reads the item names again, so the lists are empty until the master data is ready and
 * fill in by themselves afterwards. The selections and the two created items live in members
 * between passes, and the third column is worked out from them each time.
 */
#include "game/devtools/items/StrongTestMain.h"

#include "game/data/MasterData.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/StrongSystem.h"
#include "platform/device/Screen.h"
#include "platform/object/Random.h"

PLATFORM_REGISTER_COMPONENT(StrongTestMain, "StrongTestMain") {}

std::vector<std::string> StrongTestMain::GetItemList() {
    if (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) return {};
    return MasterData::Instance()->ItemDatabase().GetAllList();
}

std::shared_ptr<ItemData> StrongTestMain::Create(const std::vector<std::string>& names, int selected) {
    // This check also guards the master data access below: GetItemList returns no names before the
    // data is ready, so every index fails here until then.
    if (selected < 0 || selected >= static_cast<int>(names.size())) return nullptr;
    auto record = MasterData::Instance()->ItemDatabase().FindName(names[static_cast<size_t>(selected)]);
    if (!record) return nullptr;
    const ColorRGB color(static_cast<float>(platform::Random::Range(0, 256)),
                         static_cast<float>(platform::Random::Range(0, 256)),
                         static_cast<float>(platform::Random::Range(0, 256)));
    return ItemManager::CreateItem(record, 1, color, false, false, -1, false);
}

void StrongTestMain::ItemLines(const char* nameLabel, const ItemData& item) {
    using platform::Gui;
    Gui::Label(nameLabel + item.ViewName());
    Gui::Label("Strong:" + std::to_string(item.Strong()));
    Gui::Label("R:" + std::to_string(item.ViewColor().GetR()));
    Gui::Label("G:" + std::to_string(item.ViewColor().GetG()));
    Gui::Label("B:" + std::to_string(item.ViewColor().GetB()));
}

void StrongTestMain::OnGui() {
    using platform::Gui;
    // Screen sizes are divided by the scale because the layout is in scaled units. A 1920 by 1080
    // screen gives 1280 by 720 units, so each column is about 427 wide and the second starts at
    // about 427.
    constexpr float scale = 1.5f;
    platform::GuiScale scaled(scale);
    const std::vector<std::string> names = GetItemList();
    // One row of three columns over the whole screen; each list scrolls in its own column.
    const float width = static_cast<float>(platform::Screen::Width()) / scale / 3.0f;
    const float height = static_cast<float>(platform::Screen::Height()) / scale;
    const auto column = [&](int i) { return platform::GuiRect{width * static_cast<float>(i), 0, width, height}; };

    Gui::BeginArea(column(0));
    Gui::Label("強化元");
    // The grid is drawn further down, so this uses the selection left by the previous pass. A
    // failed Create returns null and clears the item shown before.
    if (Gui::Button("Create")) _srcItem = Create(names, _selectedSrc);
    Gui::BeginScrollView(_scrollSrc);
    _selectedSrc = Gui::SelectionGrid(_selectedSrc, names, 1);
    Gui::EndScrollView();
    Gui::EndArea();

    Gui::BeginArea(column(1));
    Gui::Label("素材");
    if (Gui::Button("Create")) _matItem = Create(names, _selectedMat);
    Gui::BeginScrollView(_scrollMat);
    _selectedMat = Gui::SelectionGrid(_selectedMat, names, 1);
    Gui::EndScrollView();
    Gui::EndArea();

    Gui::BeginArea(column(2));
    if (_srcItem) ItemLines("SrcName:", *_srcItem);
    if (_matItem) ItemLines("MatName:", *_matItem);
    if (_srcItem && _matItem) {
        // The cost depends on the target's strength and the material's colour, so it needs both
        // items.
        const ColorRGB cost = StrongSystem().CalcCombineCost(_srcItem->Strong(), _matItem->ViewColor());
        Gui::Label("CostR:" + std::to_string(cost.GetR()));
        Gui::Label("CostG:" + std::to_string(cost.GetG()));
        Gui::Label("CostB:" + std::to_string(cost.GetB()));
        // Reset only after the last read of the material in this pass; from the next pass the cost
        // is hidden until a new material is created.
        if (Gui::Button("Combine")) _matItem.reset();
    }
    Gui::EndArea();
}
