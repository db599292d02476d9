#pragma once
// Item list orders and tabs, as the local save keeps them. The sorting
// itself belongs with the item model and joins this class there.

class ItemSortUtil {
public:
    enum class SortType : int { Get = 0, Type = 1, Strong = 2 };
    enum class TabType : int { Equip = 0, Skill = 1, Item = 2 };
};
