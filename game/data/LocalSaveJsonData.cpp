/*
 * Keeps the table that ties an item, by id and system name, to its gallery image, and recognises
 * the photo file names that belong to an item. Adding, removing and looking up share one search,
 * so they agree on which entry is meant.
 */
#include "game/data/LocalSaveJsonData.h"

#include <algorithm>

namespace {

// Gives the first match or end(). An entry without a system name never matches, not even an empty
// name. Entries deduces as const or mutable, so one search serves both the lookup and the edits.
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

bool ItemPhotoSettingJsonDatabase::IsPhotoFileName(std::string_view filename, int itemId,
                                                   std::string_view itemSystemName) {
    const std::string head = std::to_string(itemId) + "_";
    const std::string tail = std::string("_").append(itemSystemName).append(".png");
    if (filename == head + std::string(itemSystemName) + ".png") return true;
    // For id 12 and name "sword", "12_345_sword.png" has 16 characters against 3 + 10 for head and
    // tail, which leaves "345". The length test demands at least one digit, since all_of would
    // accept an empty middle.
    if (filename.size() <= head.size() + tail.size() || !filename.starts_with(head) || !filename.ends_with(tail))
        return false;
    const std::string_view multi = filename.substr(head.size(), filename.size() - head.size() - tail.size());
    return std::all_of(multi.begin(), multi.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> ItemPhotoSettingJsonDatabase::FindItemPhotoName(
    int itemId, std::string_view itemSystemName) const {
    const auto found = FindEntry(ItemPhotoSettingData, itemId, itemSystemName);
    if (found == ItemPhotoSettingData.end()) return std::nullopt;
    // May itself be none, when the entry holds no file name.
    return found->ImageFilename;
}
