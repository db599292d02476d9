#pragma once
// Opens one share card for a detail panel's magnifier: nothing while its
// card is open or no item is shown. While the card is up no long press
// opens a detail window; its close button gives that back.
#include <memory>

class ItemData;

class ItemPostOpener {
public:
    ItemPostOpener();
    ~ItemPostOpener();
    ItemPostOpener(const ItemPostOpener&) = delete;
    ItemPostOpener& operator=(const ItemPostOpener&) = delete;

    void Open(const std::shared_ptr<ItemData>& item);
    bool IsOpen() const { return *_glass; }

private:
    // Shared with the card's callbacks, which may outlive the panel.
    std::shared_ptr<bool> _glass;
};
