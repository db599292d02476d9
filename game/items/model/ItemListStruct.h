#pragma once
#include <memory>

class ItemData;

// One row of the carry-in screen. A row sits both in its tab's shown list and
// in the tab's server-order list, so it is shared and Bring is one flag.
class ItemListStruct {
public:
    std::shared_ptr<::ItemData> ItemData;
    bool Bring = false;
};
