#pragma once
// The orders of the item screens' lists, built from the list in acquisition
// order (the order of the server's owned-item list).
#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/items/model/ItemData.h"
#include "game/items/model/ItemListStruct.h"

class ItemSortUtil {
public:
    enum class SortType : int { Get = 0, Type = 1, Strong = 2 };
    enum class TabType : int { Equip = 0, Skill = 1, Item = 2 };

    // Empties list and refills it with listGet's elements in the order of type:
    // Get keeps listGet's order; Type groups by master record id, groups in
    // the order their id first occurs and items in listGet order inside a
    // group; Strong puts the highest level first, equal levels in listGet
    // order. listGet is not changed; a type outside 0..2 leaves list alone.
    static void Sort(SortType type, std::vector<std::shared_ptr<ItemListStruct>>& list,
                     const std::vector<std::shared_ptr<ItemListStruct>>& listGet) {
        SortBy(type, list, listGet,
               [](const std::shared_ptr<ItemListStruct>& row) -> const ItemData* {
                   return row ? row->ItemData.get() : nullptr;
               });
    }

    template <class T>
    static void Sort(SortType type, std::vector<std::shared_ptr<T>>& list,
                     const std::vector<std::shared_ptr<T>>& listGet) {
        SortBy(type, list, listGet,
               [](const std::shared_ptr<T>& item) -> const ItemData* { return item.get(); });
    }

private:
    template <class E, class ItemOf>
    static void SortBy(SortType type, std::vector<E>& list, const std::vector<E>& listGet, ItemOf itemOf) {
        if (type != SortType::Get && type != SortType::Type && type != SortType::Strong) return;
        // listGet may be list itself; work on a copy.
        std::vector<E> sorted = listGet;
        if (type == SortType::Type) {
            // An item without a record forms one group of its own.
            auto idOf = [&](const E& e) -> std::optional<int> {
                const ItemData* item = itemOf(e);
                if (!item || !item->JsonData()) return std::nullopt;
                return item->JsonData()->Id;
            };
            std::unordered_map<int, size_t> groupOfId;
            std::optional<size_t> groupOfNone;
            std::vector<size_t> group;
            group.reserve(sorted.size());
            size_t groups = 0;
            for (const E& e : sorted) {
                std::optional<int> id = idOf(e);
                if (!id) {
                    if (!groupOfNone) groupOfNone = groups++;
                    group.push_back(*groupOfNone);
                } else {
                    auto [it, added] = groupOfId.emplace(*id, groups);
                    if (added) ++groups;
                    group.push_back(it->second);
                }
            }
            std::vector<size_t> order(sorted.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return group[a] < group[b]; });
            std::vector<E> grouped;
            grouped.reserve(sorted.size());
            for (size_t i : order) grouped.push_back(sorted[i]);
            sorted = std::move(grouped);
        } else if (type == SortType::Strong) {
            auto strongOf = [&](const E& e) {
                const ItemData* item = itemOf(e);
                return item ? item->Strong() : 0;
            };
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const E& a, const E& b) { return strongOf(a) > strongOf(b); });
        }
        list = std::move(sorted);
    }
};
