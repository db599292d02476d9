#pragma once
// The label rules the item screens share: the level after a name, the
// caption of the colour values, the detail line spacing per language, the
// lock mark's word, and loading an item's pictures onto a panel that may be
// gone by then.
#include <memory>
#include <string>

namespace platform {
class GameObject;
}

class CustomItemPanel;
class ItemData;
class ItemJsonData;

class ItemLabels {
public:
    static constexpr const char* AsciiPlus = "+";
    // The detail window and the enhancement result write the full-width sign.
    static constexpr const char* FullWidthPlus = "\xEF\xBC\x8B";

    // The view name, followed by plus and the level from level 1; use items
    // never show a level.
    static std::string NameWithLevel(const ItemData& item, const char* plus);
    // "+3" for level 3.
    static std::string Level(int strong) { return std::string(AsciiPlus) + std::to_string(strong); }
    // Attack power for weapons, defence power for armour, else the status word.
    static std::string StatusCaption(const ItemJsonData* record);
    // Korean and Chinese texts are set tighter.
    static float LineSpacing(float normal);
    // The word on the lock mark at `lockPath` of a slot, in the player's language.
    static void LockMark(platform::GameObject* layout, const std::string& lockPath);
    // The picture set arrives later; it is dropped when the panel went away.
    static void LoadPicture(CustomItemPanel* panel, const std::shared_ptr<ItemData>& item);
};
