#pragma once
// The base of every item the player sees: built from one master-data item
// record with an enhancement level, a colour, an instance number and a lock
// flag. Items are shared by reference between the bag, panels and screens.
#include <memory>
#include <string>

#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"
#include "game/items/model/ItemPaths.h"
#include "platform/math/Color.h"

class ItemData {
public:
    enum class ItemType { None = 0, Equip = 1, Skill = 2, Status = 3, Use = 4, Coin = 5, Stone = 6, Max = 7 };

    ItemData() = default;
    virtual ~ItemData() = default;

    // Fills the item from its record. forceNativeColor: color is the item's
    // final colour (an owned item's stored colour), not derived again.
    virtual void Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                            bool forceNativeColor, int multiId, bool lockFlg);

    void OverrideDetail(std::string text) { _detail = std::move(text); }
    // A kind drawn uniformly from Equip to Stone.
    static ItemType RandomItem();

    ItemType GetItemType() const { return _itemType; }
    ItemPaths& ItemPath() { return _itemPath; }
    const ItemPaths& ItemPath() const { return _itemPath; }
    void SetItemPath(ItemPaths paths) { _itemPath = std::move(paths); }
    const std::string& SystemName() const { return _systemName; }
    void SetSystemName(std::string name) { _systemName = std::move(name); }
    const std::string& ViewName() const { return _viewName; }
    void SetViewName(std::string name) { _viewName = std::move(name); }
    const std::string& Detail() const { return _detail; }
    void SetDetail(std::string detail) { _detail = std::move(detail); }
    const ::ColorRGB& ViewColor() const { return _viewColor; }
    void SetViewColor(const ::ColorRGB& color) { _viewColor = color; }
    bool IsViewColor() const { return _isViewColor; }
    void SetIsViewColor(bool flag) { _isViewColor = flag; }
    const platform::Color& Color() const { return _color; }
    void SetColor(const platform::Color& color) { _color = color; }
    const ::ColorRGB& ColorRGB() const { return _colorRGB; }
    void SetColorRGB(const ::ColorRGB& color) { _colorRGB = color; }
    int Strong() const { return _strong; }
    void SetStrong(int strong) { _strong = strong; }
    int MultiId() const { return _multiId; }
    void SetMultiId(int multiId) { _multiId = multiId; }
    bool LockFlg() const { return _lockFlg; }
    void SetLockFlg(bool flag) { _lockFlg = flag; }
    bool Bring() const { return _bring; }
    void SetBring(bool flag) { _bring = flag; }
    const std::shared_ptr<ItemJsonData>& JsonData() const { return _jsonData; }
    void SetJsonData(std::shared_ptr<ItemJsonData> record) { _jsonData = std::move(record); }
    int UniqueId() const { return _uniqueId; }
    void SetUniqueId(int id) { _uniqueId = id; }

protected:
    explicit ItemData(ItemType itemType) : _itemType(itemType) {}

private:
    ItemType _itemType = ItemType::None;
    ItemPaths _itemPath;
    std::string _systemName;
    std::string _viewName;
    std::string _detail;
    ::ColorRGB _viewColor{0.0f, 0.0f, 0.0f};
    bool _isViewColor = true;
    platform::Color _color;
    ::ColorRGB _colorRGB;
    int _strong = 0;
    int _multiId = -1;
    bool _lockFlg = false;
    bool _bring = false;
    std::shared_ptr<ItemJsonData> _jsonData;
    int _uniqueId = 0;
};
