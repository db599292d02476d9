#pragma once
// A holder of an owned-item list with add, remove and lookup. Records are
// shared with the list they came from and matched by identity.
#include <memory>
#include <string>
#include <vector>

#include "game/online/wire/ResponseItemData.h"

class BringItemList {
public:
    BringItemList() : _datas(std::make_shared<ResponseItemData>()) {}

    void Initialize(std::shared_ptr<ResponseItemData> res);
    // A new list of itemList's records in order, without the first occurrence
    // of srcItem; itemList is not changed.
    void Initialize(const BringItemList& itemList, const std::shared_ptr<ItemDataResponse>& srcItem);

    // The record names of the items that have a master record, in order.
    std::vector<std::string> GetViewList() const;
    void RemoveItem(const std::shared_ptr<ItemDataResponse>& item);
    // The first record with that pair, if any.
    void RemoveItem(int itemId, int multiId);
    void AddItem(std::shared_ptr<ItemDataResponse> item);
    int GetCount() const { return static_cast<int>(_datas->Items.size()); }
    // None outside 0..GetCount()-1.
    std::shared_ptr<ItemDataResponse> GetItem(int index) const;

private:
    std::shared_ptr<ResponseItemData> _datas;
};
