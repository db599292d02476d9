#include "game/data/LocalSaveJsonData.h"

#include <algorithm>

namespace {

template <class Entries>
auto FindEntry(Entries& entries, int itemId, std::string_view itemSystemName) {
    return std::find_if(entries.begin(), entries.end(), [&](const ItemPhotoSettingJsonData& entry) {
        return entry.ItemId == itemId && entry.ItemSystemName.has_value() &&
               *entry.ItemSystemName == itemSystemName;
    });
}

}  // namespace

void ItemPhotoSettingJsonDatabase::AddItemPhotoSetting(int itemId, std::string_view itemSystemName,
                                                       std::string_view filename) {
    const auto found = FindEntry(ItemPhotoSettingData, itemId, itemSystemName);
    if (found != ItemPhotoSettingData.end()) {
        found->ImageFilename = std::string(filename);
        return;
    }
    ItemPhotoSettingJsonData entry;
    entry.ItemId = itemId;
    entry.ItemSystemName = std::string(itemSystemName);
    entry.ImageFilename = std::string(filename);
    ItemPhotoSettingData.push_back(std::move(entry));
}

void ItemPhotoSettingJsonDatabase::RemoveItemPhotoSetting(int itemId, std::string_view itemSystemName) {
    const auto found = FindEntry(ItemPhotoSettingData, itemId, itemSystemName);
    if (found != ItemPhotoSettingData.end()) ItemPhotoSettingData.erase(found);
}

std::optional<std::string> ItemPhotoSettingJsonDatabase::FindItemPhotoName(
    int itemId, std::string_view itemSystemName) const {
    const auto found = FindEntry(ItemPhotoSettingData, itemId, itemSystemName);
    if (found == ItemPhotoSettingData.end()) return std::nullopt;
    return found->ImageFilename;
}
