#pragma once
// The three tabbed lists of an item screen (equipment, skill pieces, use
// items): each kind's items in display order and in the server's order, and
// its rows of five pictures. Pictures are made once and afterwards only moved
// between slots; a tab is shown by laying its rows out from the top of the
// scroll content.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/RowStack.h"
#include "game/data/LocalSaveSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemSortUtil.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

template <class Row>
class ItemTabLists {
public:
    using TabType = ItemSortUtil::TabType;
    using SortType = ItemSortUtil::SortType;
    using Items = std::vector<std::shared_ptr<ItemData>>;
    using FrameType = typename Row::FrameType;
    static constexpr TabType Tabs[] = {TabType::Equip, TabType::Skill, TabType::Item};

    // One laid-out slot of the tab shown and the picture in it.
    struct Slot {
        platform::Ref<ItemPanel> Panel;
        FrameType* Frame = nullptr;
    };

    static std::optional<TabType> TabOf(ItemData::ItemType type) {
        switch (type) {
            case ItemData::ItemType::Equip: return TabType::Equip;
            case ItemData::ItemType::Skill: return TabType::Skill;
            case ItemData::ItemType::Use: return TabType::Item;
            default: return std::nullopt;
        }
    }
    static SortType SavedSort(TabType tab) {
        LocalSaveSystem* save = LocalSaveSystem::Instance();
        if (save == nullptr) return SortType::Get;
        const LocalSaveJsonData& data = save->Data();
        switch (tab) {
            case TabType::Equip: return data.SortTypeEquip;
            case TabType::Skill: return data.SortTypeSkill;
            case TabType::Item: return data.SortTypeItem;
        }
        return SortType::Get;
    }

    // Empties the item lists; the rows stay.
    void Clear() {
        for (auto& list : _lists) list.clear();
        for (auto& list : _defaults) list.clear();
    }
    // Other kinds are ignored.
    void Add(ItemData::ItemType type, const std::shared_ptr<ItemData>& item) {
        std::optional<TabType> tab = TabOf(type);
        if (!tab || !item) return;
        List(*tab).push_back(item);
        Defaults(*tab).push_back(item);
    }
    Items& List(TabType tab) { return _lists[Index(tab)]; }
    const Items& List(TabType tab) const { return _lists[Index(tab)]; }
    Items& Defaults(TabType tab) { return _defaults[Index(tab)]; }
    std::vector<Row*>& Rows(TabType tab) { return _rows[Index(tab)]; }
    const std::vector<Row*>& Rows(TabType tab) const { return _rows[Index(tab)]; }

    // Each tab in its saved order, before the pictures are made.
    void SortSaved() {
        for (TabType tab : Tabs) ItemSortUtil::Sort(SavedSort(tab), List(tab), Defaults(tab));
    }
    // The picture of the tab's item at index: a new row every five items.
    bool Place(TabType tab, size_t index, platform::GameObject* content, platform::RectTransform* viewport,
               const std::shared_ptr<platform::Template>& rowTemplate, const ItemPanel::OnUse& onUse) {
        const Items& items = List(tab);
        if (index >= items.size()) return false;
        if (index % Row::SlotCount == 0) {
            Row* row = content != nullptr ? Row::Instantiate(content, rowTemplate, viewport) : nullptr;
            if (row == nullptr) return false;
            Rows(tab).push_back(row);
        }
        if (Rows(tab).empty()) return false;
        Rows(tab).back()->SetItemData(static_cast<int>(index % Row::SlotCount), items[index], viewport, onUse);
        return true;
    }
    void HideAll() {
        for (auto& rows : _rows)
            for (Row* row : rows) row->SetActive(false);
    }
    // Shows the tab's rows from the top of the content, hides the others; the
    // slots holding the tab's items go into slots. Returns the content height.
    float Show(TabType tab, std::vector<Slot>& slots, float minHeight, float padding) {
        for (TabType other : Tabs)
            for (Row* row : Rows(other)) {
                row->SetActive(other == tab);
                row->SetPosition(platform::Vector2{0, 0});
            }
        slots.clear();
        const Items& items = List(tab);
        const auto& rows = Rows(tab);
        std::vector<Row*> used;
        for (size_t n = 0; n < items.size() && n / Row::SlotCount < rows.size(); ++n) {
            Row* row = rows[n / Row::SlotCount];
            if (n % Row::SlotCount == 0) used.push_back(row);
            const int s = static_cast<int>(n % Row::SlotCount);
            slots.push_back({row->FindItemPanel(s), row->FrameAt(s)});
        }
        // Rows left empty after a sale stay hidden.
        for (size_t k = used.size(); k < rows.size(); ++k) rows[k]->SetActive(false);
        return RowStack::Stack(used, minHeight, padding);
    }
    // Re-sorts the tabs given from their server order, then moves every
    // tab's pictures into the slots of its display order.
    void SortPUI(std::initializer_list<TabType> sorted, SortType type) {
        HideAll();
        for (TabType tab : sorted) ItemSortUtil::Sort(type, List(tab), Defaults(tab));
        for (TabType tab : Tabs) {
            std::vector<ItemPanel*> pool;
            for (Row* row : Rows(tab)) {
                for (int s = 0; s < Row::SlotCount; ++s)
                    if (ItemPanel* panel = row->FindItemPanel(s)) pool.push_back(panel);
                row->ResetItemData();
            }
            const Items& items = List(tab);
            const auto& rows = Rows(tab);
            for (size_t c = 0; c < items.size() && c / Row::SlotCount < rows.size(); ++c)
                for (auto it = pool.begin(); it != pool.end(); ++it) {
                    if ((*it)->ItemData != items[c]) continue;
                    rows[c / Row::SlotCount]->SetItemData(*it, static_cast<int>(c % Row::SlotCount));
                    pool.erase(it);
                    break;
                }
        }
    }
    // The item leaves the screen: its pictures are destroyed and it leaves both lists.
    void Remove(TabType tab, const std::shared_ptr<ItemData>& item) {
        for (Row* row : Rows(tab))
            for (int s = 0; s < Row::SlotCount; ++s) {
                FrameType* slot = row->FrameAt(s);
                ItemPanel* panel = slot->Panel.get();
                if (panel == nullptr || panel->ItemData != item) continue;
                slot->Reset();
                platform::Object::Destroy(panel->gameObject());
                slot->Panel.Reset();
            }
        std::erase(List(tab), item);
        std::erase(Defaults(tab), item);
    }

private:
    static size_t Index(TabType tab) { return static_cast<size_t>(tab); }

    std::array<Items, 3> _lists;
    std::array<Items, 3> _defaults;
    std::array<std::vector<Row*>, 3> _rows;
};
