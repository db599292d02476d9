#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/asset/Asset.h"
#include "platform/asset/Sprite.h"
#include "platform/asset/Texture.h"

namespace platform {

// An asynchronous load: polled, never calls back. It is done on a later frame
// (at once when the latency is set to -1); the asset is none for a missing path.
class ResourceRequest {
public:
    bool isDone() const;
    // None until done, and none when the path holds nothing.
    std::shared_ptr<Asset> asset() const { return isDone() ? _asset : nullptr; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(asset());
    }
    const std::string& Path() const { return _path; }

private:
    friend class Resources;
    std::string _path;
    std::shared_ptr<Asset> _asset;
    long _readyFrame = 0;
};

// The resource store: assets by "/"-separated, case-sensitive path without
// extension, served from the asset folder. The file's extension picks the type:
//   .json   a template when its top level is an object with an "objects" array,
//           else a text asset
//   .txt .bytes .csv .tsv .xml .html .lua    text asset
//   .png    sprite with its pixels; a .sprite of the same path gives its pivot
//           and borders
//   .sprite missing art: JSON {"color": [r,g,b,a] | "#rrggbb[aa]", "width", "height",
//           "pivot": [x,y], "border": [left,bottom,right,top]} (all optional)
//   .ogg .wav  audio clip (length from the headers; the back end decodes the samples)
//   .clip   audio placeholder: JSON {"length": seconds}
// One asset per path; asking for another type answers none. Loaded assets are
// kept, so a path loads once per run. Paths with "..", "\", empty or absolute
// parts are refused: they come from data and must not leave the asset folder.
class Resources {
public:
    // The asset folder: set here, else $QM_ASSET_DIR, else the source tree's assets/.
    // An empty path goes back to that default. Loaded assets are forgotten.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // The folder's listing is read once per root, on the first look-up; after
    // files were written into the folder, this reads it again. Loaded assets
    // are kept.
    static void Rescan();

    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<Asset> asset = Load(path);
        if constexpr (std::is_same_v<T, Texture>) {
            if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) return sprite->GetTexture();
        }
        return std::dynamic_pointer_cast<T>(asset);
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // Serves an asset from memory (tests, generated assets); it hides a file of the same path.
    static void Add(std::string path, std::shared_ptr<Asset> asset);
    // Frames until an async request is done: 0 = the next frame, -1 = at once.
    static void SetAsyncLatency(int frames);
    // Loads asked for per path (sync and async), and every path in order.
    static int LoadCount(std::string_view path);
    static const std::vector<std::string>& RequestLog();
    // Forgets loaded and added assets, counts and latency; keeps the root.
    static void Reset();

    static bool IsValidPath(std::string_view path);
};

}  // namespace platform
