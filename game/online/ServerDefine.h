#pragma once
// Item categories of the web service's item records.

struct ServerDefine {
    // CategoryId: 0 is an ordinary item; 1 to 4 are the stones held as items.
    enum class ItemCategoryId { Item = 0, StoneR = 1, StoneG = 2, StoneB = 3, StoneVezudov = 4 };
    // SubCategoryId.
    enum class ItemSubCategoryId { Stone = 0, Equip = 1, Skill = 2, Use = 3 };
};
