#pragma once
// The working list of the items that take part in a dungeon run: the owned
// items carried in, and at the end of a cleared run the items and stones found
// in it. Keeps the local save's carry-in record in step; never writes the
// file, callers save after a group of changes.
#include <memory>
#include <string>
#include <vector>

#include "game/online/wire/ItemDataResponse.h"
#include "game/online/wire/ServerDefine.h"
#include "platform/routine/Routine.h"

class ItemStock {
public:
    class Item {
    public:
        // Carried in from the owned items (true) or found in the run (false).
        bool Bring = false;
        // Spent or dropped during the run.
        bool Delete = false;
        int ItemId = 0;
        ServerDefine::ItemCategoryId CategoryId = ServerDefine::ItemCategoryId::Item;
        ServerDefine::ItemSubCategoryId SubCategoryId = ServerDefine::ItemSubCategoryId::Stone;
        int MultiId = 0;
        int Strong = 0;
        int R = 0;
        int G = 0;
        int B = 0;
        bool LockFlg = false;
        // The server record the entry came from; none for entries made from master data.
        std::shared_ptr<ItemDataResponse> ItemData;
    };

    // Entries are shared: the run's backup list and the bag hold the same ones.
    const std::vector<std::shared_ptr<Item>>& Stock() const { return _stock; }

    // Asks the network system for the owned items and, on success, replaces
    // the stock with the owned items the local carry-in list names, in that
    // list's order. Pairs that match no owned item add nothing and stay in the
    // local list. On failure the stock is unchanged.
    platform::Routine LoadBringDatabase();

    void AddBring(const std::shared_ptr<ItemDataResponse>& item);
    // Also appends the (ItemId, MultiId) pair to the local carry-in list.
    void AddBringWithLocalSave(const std::shared_ptr<ItemDataResponse>& item);
    void SetWeaponEquip(int itemId, int multiId);
    void SetArmorEquip(int itemId, int multiId);
    void Add(std::shared_ptr<Item> item);
    void Clear() { _stock.clear(); }
    int GetCount() const { return static_cast<int>(_stock.size()); }
    // None outside 0..GetCount()-1.
    std::shared_ptr<Item> Get(int index) const;
    // With deleteBring, first drops the first matching pair from the local
    // carry-in list; then the entry itself (by identity).
    void Remove(const std::shared_ptr<Item>& item, bool deleteBring);
    // Marks every entry with that pair.
    void DeleteRequest(int itemId, int multiId);
    // The record names of the entries, in order; ids without a record are left out.
    std::vector<std::string> GetViewList() const;

private:
    std::vector<std::shared_ptr<Item>> _stock;
};
