#pragma once
// The player's pictures folder on the desktop and the pictures in it.
#include <string>
#include <vector>

namespace platform {

class PictureFolder {
public:
    // QM_PICTURES_DIR when set; else the XDG pictures directory (its
    // variable, or the user-dirs file of the XDG config folder); else
    // "Pictures" in the home folder.
    static std::string Default();
    // The PNG and JPEG files directly in the folder (no subfolders), by name.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace platform
