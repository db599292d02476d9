/*
 * Names, writes, records and deletes the player's photo files. The name builders and IsPhotoName
 * share one character rule, so names they build are recognised again later. Register goes from
 * pixels to file to cache to photo list, stopping at the first failure, while AllReset removes
 * files found through the list or by their name and then empties the list.
 */
#include "game/screens/PhotoFile.h"

#include "game/core/CustomResourceSystem.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/codec/PngWriter.h"
#include "platform/device/FileSystem.h"
#include "platform/object/Log.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Dots, slashes and the bytes of non-ASCII characters are refused, so an accepted name cannot add
// a folder or a second extension.
bool IsNameChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// Reads a run of digits (an optional leading '-' for ids below zero).
bool TakeNumber(std::string_view& s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // A lone '-' is not a number. On failure the view is left untouched; on success "-12_a"
    // becomes "_a".
    if (i == start) return false;
    s.remove_prefix(i);
    return true;
}

bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

bool PhotoFile::IsSafeSystemName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

std::optional<std::string> PhotoFile::GalleryName(int itemId, std::string_view systemName) {
    if (!IsSafeSystemName(systemName)) return std::nullopt;
    return std::to_string(itemId) + "_" + std::string(systemName) + ".png";
}

std::optional<std::string> PhotoFile::SettingName(int itemId, int multiId, std::string_view systemName) {
    if (!IsSafeSystemName(systemName)) return std::nullopt;
    return std::to_string(itemId) + "_" + std::to_string(multiId) + "_" + std::string(systemName) + ".png";
}

bool PhotoFile::IsPhotoName(std::string_view fileName) {
    constexpr std::string_view ext = ".png";
    // A bare ".png" is refused because nothing would be left for the id. For "12_3_sword.png" the
    // steps below leave "12_3_sword", then "_3_sword", then "3_sword", which passes as a name;
    // "12_.png" fails because its rest is empty.
    if (fileName.size() <= ext.size() || fileName.substr(fileName.size() - ext.size()) != ext) return false;
    std::string_view s = fileName.substr(0, fileName.size() - ext.size());
    // Both forms start with an id and '_'; the rest is a safe name, which may
    // itself begin with the multi id and '_'.
    return TakeNumber(s) && TakeChar(s, '_') && IsSafeSystemName(s);
}

std::string PhotoFile::PathOf(const std::string& fileName) {
    return Norvik::FileUtil::GetDocumentsPath() + "/" + fileName;
}

bool PhotoFile::Register(int itemId, const std::string& systemName, const std::string& fileName,
                         const std::vector<uint8_t>& rgba, int width, int height) {
    if (!Norvik::FileUtil::IsPlainFileName(fileName)) return false;
    const std::string path = PathOf(fileName);
    // The buffer must hold exactly four bytes per pixel, 1,048,576 for 512 by 512, or the encoder
    // would read past its end. The casts come first so that the product is not computed in int.
    const auto png = rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4u
                         ? platform::PngWriter::Encode(rgba.data(), width, height, 4)
                         : std::nullopt;
    if (!png || !platform::FileSystem::WriteAtomic(path, *png)) {
        platform::Log::Error("the photo " + fileName + " could not be written");
        return false;
    }
    // The path may have held an earlier photo, and a cached copy would go on showing it.
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->Forget(path);
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr) return false;
    // Recorded after the write, so a failed write adds no entry for a file that does not exist.
    save->Data().ItemPhotoSettingDatabase.AddItemPhotoSetting(itemId, systemName, fileName);
    return save->Save();
}

bool PhotoFile::AllReset() {
    const std::string folder = Norvik::FileUtil::GetDocumentsPath();
    // Names come from two sources: the list may hold names that lack the photo form, and the
    // folder may hold photos with no entry. Collecting them first keeps deletion apart from
    // listing, and a name may appear twice.
    std::vector<std::string> doomed;
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save != nullptr)
        for (const auto& entry : save->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData)
            if (entry.ImageFilename && Norvik::FileUtil::IsPlainFileName(*entry.ImageFilename))
                doomed.push_back(*entry.ImageFilename);
    for (const std::string& name : platform::FileSystem::ListFiles(folder))
        if (IsPhotoName(name)) doomed.push_back(name);
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    for (const std::string& name : doomed) {
        const std::string path = folder + "/" + name;
        // A file may already have gone (named twice, or removed meanwhile).
        if (platform::FileSystem::Exists(path)) platform::FileSystem::Remove(path);
        // Forgotten even when the file was already gone, since a cached picture can outlast its
        // file.
        if (loader != nullptr) loader->Forget(path);
    }
    // Without a local save the files are still deleted, but the result is false because no list
    // could be emptied.
    if (save == nullptr) return false;
    save->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.clear();
    return save->Save();
}
