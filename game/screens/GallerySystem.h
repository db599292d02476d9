#pragma once
// The gallery's model: the kinds of skill piece the player owns (one entry
// per master id, the first copy reported) and the kinds that count for the
// total, with the piece last tapped.
#include <memory>
#include <vector>

class ItemData;
class SkillJsonData;

class GallerySystem {
public:
    // Appends every skill-piece kind that counts: it carries a skill and is
    // no enemy's piece. Called once per visit.
    void Initialize();
    bool InGallery(const ItemData& itemData) const;
    void AddItem(std::shared_ptr<ItemData> itemData);
    void ClearItem() { _gallerys.clear(); }
    void SelectedItem(std::shared_ptr<ItemData> itemData) { SelectItem = std::move(itemData); }
    // Removes every photo and empties the photo list.
    void AllReset();

    // Whether a kind counts for the total; the owned count uses the same test.
    static bool Counts(const ItemData& itemData);
    const std::vector<std::shared_ptr<ItemData>>& Gallerys() const { return _gallerys; }
    int SkillCount() const { return static_cast<int>(_skillItems.size()); }
    // The owned kinds that count for the total.
    int OwnedCount() const;

    std::shared_ptr<ItemData> SelectItem;

private:
    std::vector<std::shared_ptr<ItemData>> _gallerys;
    std::vector<std::shared_ptr<SkillJsonData>> _skillItems;
};
