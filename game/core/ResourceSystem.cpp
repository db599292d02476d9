#include "game/core/ResourceSystem.h"

#include "platform/asset/Sprite.h"

std::vector<std::string> ResourceSystem::ResidentPaths() {
    std::vector<std::string> paths{"Prefab/UI/DialogUI",
                                   "Sprite/Item/master/item_dreamcrystal_01",
                                   "Sprite/Item/master/item_dreamcrystal_02",
                                   "Sprite/Item/master/item_dreamcrystal_color_01",
                                   "Sprite/Item/master/armor_color_01",
                                   "Sprite/Item/master/weapon_color_01",
                                   "Sprite/Item/master/item_seed_color_01",
                                   "Sprite/Item/master/item_flower_color_01",
                                   "Sprite/Item/master/item_fruit_color_01",
                                   "Sprite/Item/Shadow",
                                   "Sprite/MaskBase",
                                   "Sprite/MapMask"};
    static const char* const kSets[] = {"300B", "300G", "300R", "300GB", "300K", "300RB", "300RG", "300W", "B",
                                        "G",    "R",    "GB",   "K",     "H",    "RB",    "RG",    "W"};
    for (int d = 0; d <= 9; ++d)
        for (const char* set : kSets) paths.push_back(std::string("Sprite/DamageNo/") + set + std::to_string(d));
    paths.emplace_back("Prefab/UI/ScreenLock");
    return paths;
}

void ResourceSystem::SystemLoad() {
    _fontSystem = FontSample ? FontSample->font : platform::Font::SystemFont();
    for (const std::string& path : ResidentPaths()) CustomResourceSystem::SystemLoad<platform::Asset>(path);
}

platform::Routine ResourceSystem::PreLoad(const DungeonJsonData*) { co_return; }

PLATFORM_REGISTER_COMPONENT(ResourceSystem, "ResourceSystem") { type.Field("FontSample", &ResourceSystem::FontSample); }
