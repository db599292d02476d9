#pragma once
// One record kept as one enciphered JSON file. Whatever extension the owner
// gives its path, the file on disk ends in ".json".
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"

namespace Norvik {

template <class T>
class SaveData {
public:
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    const std::optional<T>& Data() const { return _data; }
    std::optional<T>& Data() { return _data; }
    void SetData(T data) { _data = std::move(data); }

    // Fills in the default path (documents directory + "Save") when there is none.
    void Clear() {
        if (_path.empty()) _path = platform::ApplicationPaths::Join(FileUtil::GetDocumentsPath(), "Save");
    }

    // False when there is no record, the directory cannot be made or the
    // write fails; a failed save leaves the previous file as it was.
    bool Save() {
        Clear();
        const std::filesystem::path path(_path);
        const std::string directory = path.parent_path().string();
        if (!directory.empty() && !platform::FileSystem::CreateDirectories(directory)) return false;
        if (!_data) return false;
        const std::string file = platform::ApplicationPaths::Join(directory, path.stem().string() + ".json");
        platform::Bytes bytes;
        return JsonSerializer::SaveToJson(file, *_data, bytes);
    }

    bool Save(T data) {
        _data = std::move(data);
        return Save();
    }

    // Missing: Data becomes none. Damaged (also when the file does not fit in
    // the memory left): Data is left as it was.
    LoadStatus Load() {
        Clear();
        const std::string file = std::filesystem::path(_path).replace_extension(".json").string();
        platform::FileSystem::TidyAtomicFile(file);
        platform::Bytes bytes;
        LoadResult<T> result;
        try {
            result = JsonSerializer::LoadFromJson<T>(file, bytes);
        } catch (const std::bad_alloc&) {
            // A file too big for the memory left is as unreadable as a damaged one.
            return LoadStatus::Damaged;
        }
        if (result.Status != LoadStatus::Damaged) _data = std::move(result.Record);
        return result.Status;
    }

private:
    std::string _path;
    std::optional<T> _data;
};

}  // namespace Norvik
