#pragma once
// Numbers of the web service's wire records: the client platform and the item
// categories.

struct ServerDefine {
    // Sent as an int.
    enum class Platform { PC = 0, iOS = 1, Android = 2, Steam = 3 };
    // CategoryId: 0 is an ordinary item; 1 to 4 are the stones held as items.
    enum class ItemCategoryId { Item = 0, StoneR = 1, StoneG = 2, StoneB = 3, StoneVezudov = 4 };
    // SubCategoryId.
    enum class ItemSubCategoryId { Stone = 0, Equip = 1, Skill = 2, Use = 3 };

    // This build runs on neither phone system, so it is always PC.
    static int GetPlatform() { return static_cast<int>(Platform::PC); }
};
