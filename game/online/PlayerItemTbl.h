#pragma once
// The local server's table of owned items, in grant order.
#include <cstddef>
#include <vector>

class PlayerItemRecord {
public:
    int UniqueId = 0;  // the account the item was granted to
    int ItemId = 0;
    int MultiId = 0;  // unique per ItemId
    int CategoryId = 0;
    int SubCategoryId = 0;
    int Level = 0;
    int Progress = 0;
    int R = 0;
    int G = 0;
    int B = 0;
};

class PlayerItemTbl {
public:
    void Add(const PlayerItemRecord& record) { _records.push_back(record); }
    // 0 <= index < Count().
    const PlayerItemRecord& Get(int index) const { return _records.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(_records.size()); }
    void Clear() { _records.clear(); }

private:
    std::vector<PlayerItemRecord> _records;
};
