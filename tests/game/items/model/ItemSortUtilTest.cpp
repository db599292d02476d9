/*
 * Checks how ItemSortUtil::Sort fills a target list from a source list in acquisition, type and
 * level order, for plain items and for carry-in rows. Fixture builds five items, and Positions
 * turns a sorted result back into indexes of that list, so an expected order reads as plain
 * numbers. The other tests cover an empty source, an unknown order value, one vector used as both
 * lists, and items without a record.
 */
#include "game/items/model/ItemSortUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/EquipJsonData.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/UseItem.h"

namespace {

using Row = std::shared_ptr<ItemListStruct>;

// A fixed list in acquisition order: record ids A B A C B with levels 2 5 5 0 1.
struct Fixture {
    std::vector<std::shared_ptr<EquipItem>> items;
    Fixture() {
        const int ids[] = {1, 2, 1, 3, 2};
        const int levels[] = {2, 5, 5, 0, 1};
        for (int i = 0; i < 5; ++i) {
            // Each item gets a record of its own, so items 0 and 2 share id 1 but not the record
            // object; grouping by address would leave them apart.
            auto record = std::make_shared<WeaponJsonData>();
            record->Id = ids[i];
            auto item = std::make_shared<EquipItem>();
            item->SetJsonData(record);
            item->SetStrong(levels[i]);
            items.push_back(item);
        }
    }
    // Positions in the fixed list of what a sort returned.
    template <class T>
    std::vector<int> Positions(const std::vector<T>& sorted, const ItemData* (*itemOf)(const T&)) const {
        std::vector<int> positions;
        // Walks the result in its own order, so a lost item shortens the answer and a repeated one
        // shows up twice.
        for (const T& e : sorted)
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                if (items[i].get() == itemOf(e)) positions.push_back(i);
        return positions;
    }
};

const ItemData* OfItem(const std::shared_ptr<EquipItem>& e) {
    return e.get();
}
const ItemData* OfRow(const Row& r) {
    return r->ItemData.get();
}

TEST(ItemSortUtil, EachOrderOnAFixedList) {
    struct Case {
        ItemSortUtil::SortType type;
        std::vector<int> order;
    };
    const Case cases[] = {
        {ItemSortUtil::SortType::Get, {0, 1, 2, 3, 4}},
        {ItemSortUtil::SortType::Type, {0, 2, 1, 4, 3}},    // A A B B C, pairs in acquisition order
        {ItemSortUtil::SortType::Strong, {1, 2, 0, 4, 3}},  // 5 (first), 5 (second), 2, 1, 0
    };
    Fixture f;
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<EquipItem>> list = {f.items[3]};  // emptied first
        const auto before = f.items;
        ItemSortUtil::Sort(c.type, list, f.items);
        EXPECT_EQ(f.Positions(list, OfItem), c.order) << static_cast<int>(c.type);
        EXPECT_EQ(f.items, before) << "listGet unchanged";
        // Sorting again gives the same list.
        ItemSortUtil::Sort(c.type, list, f.items);
        EXPECT_EQ(f.Positions(list, OfItem), c.order) << static_cast<int>(c.type);

        // The carry-in rows sort by their item in the same way and keep their flags.
        std::vector<Row> rows, shown;
        for (size_t i = 0; i < f.items.size(); ++i)
            rows.push_back(std::make_shared<ItemListStruct>(
                ItemListStruct{f.items[i], i == 1}));
        ItemSortUtil::Sort(c.type, shown, rows);
        EXPECT_EQ(f.Positions(shown, OfRow), c.order) << static_cast<int>(c.type);
        // Ties the flag to the item, not to the position: item 1 comes first in the Strong order
        // but third in the Type order.
        for (const Row& row : shown) EXPECT_EQ(row->Bring, row->ItemData == f.items[1]);
    }
}

TEST(ItemSortUtil, EmptyAndUnknownOrders) {
    Fixture f;
    for (auto type :
         {ItemSortUtil::SortType::Get, ItemSortUtil::SortType::Type, ItemSortUtil::SortType::Strong}) {
        // Starts full, so that an empty source has something to clear.
        std::vector<std::shared_ptr<EquipItem>> list = f.items;
        ItemSortUtil::Sort(type, list, {});
        EXPECT_TRUE(list.empty());
    }
    std::vector<std::shared_ptr<EquipItem>> untouched = {f.items[4]};
    // The target keeps its one entry although the source holds five: an unknown order must not
    // even clear the target.
    ItemSortUtil::Sort(static_cast<ItemSortUtil::SortType>(3), untouched, f.items);
    EXPECT_EQ(untouched, std::vector<std::shared_ptr<EquipItem>>{f.items[4]});
}

TEST(ItemSortUtil, SortingAListIntoItself) {
    Fixture f;
    std::vector<std::shared_ptr<EquipItem>> list = f.items;
    // Target and source are the same vector; clearing the target before reading the source would
    // lose all five items.
    ItemSortUtil::Sort(ItemSortUtil::SortType::Strong, list, list);
    EXPECT_EQ(f.Positions(list, OfItem), (std::vector<int>{1, 2, 0, 4, 3}));
}

TEST(ItemSortUtil, ItemsWithoutRecordGroupTogether) {
    auto a = std::make_shared<UseItem>();
    auto b = std::make_shared<UseItem>();
    auto record = std::make_shared<WeaponJsonData>();
    b->SetJsonData(record);
    auto c = std::make_shared<UseItem>();
    std::vector<std::shared_ptr<UseItem>> list;
    // a and c have no record, while b has one whose id was never set; the two without a record
    // must meet and keep their order.
    ItemSortUtil::Sort(ItemSortUtil::SortType::Type, list, {a, b, c});
    EXPECT_EQ(list, (std::vector<std::shared_ptr<UseItem>>{a, c, b}));
}

}  // namespace
