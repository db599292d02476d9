#pragma once
// The player's photos of skill-piece kinds: the files in the documents
// folder and their entries in the local save's photo list. A photo is named
// after the kind (and, from the photo-setting scene, the copy) it was made
// for; a system name becomes part of a file name only when it is made of
// letters, digits, '_' and '-'.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PhotoFile {
public:
    static constexpr int GallerySize = 256;
    static constexpr int SettingSize = 512;

    static bool IsSafeSystemName(std::string_view name);
    // "{id}_{name}.png"; none for an unsafe name.
    static std::optional<std::string> GalleryName(int itemId, std::string_view systemName);
    // "{id}_{multiId}_{name}.png"; none for an unsafe name.
    static std::optional<std::string> SettingName(int itemId, int multiId, std::string_view systemName);
    // Whether a bare file name has one of the two forms above.
    static bool IsPhotoName(std::string_view fileName);
    static std::string PathOf(const std::string& fileName);

    // Writes the picture (rows top to bottom, RGBA) as the named photo file,
    // whole or not at all, and forgets any cached picture of that path; only
    // then records it for the kind in the photo list and writes the local
    // save. False when anything failed; the list is then left as it was.
    static bool Register(int itemId, const std::string& systemName, const std::string& fileName,
                         const std::vector<uint8_t>& rgba, int width, int height);

    // Deletes the files the photo list names and the documents folder's own
    // files that carry a photo name (nothing in subfolders, nothing else),
    // empties the list and writes the local save.
    static bool AllReset();
};
