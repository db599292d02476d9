#pragma once
// The desktop's picture picker: an overlay over the game listing the PNG and
// JPEG files of the player's pictures folder, ten to a page; a tap on a name
// answers its path, "Cancel" (or a scene change that takes the overlay
// away) answers none.
#include <string>

#include "platform/device/PicturePicker.h"

namespace platform {

class FolderPicturePicker final : public PicturePicking {
public:
    static constexpr int PageSize = 10;

    // An empty folder takes PictureFolder::Default() at each pick.
    explicit FolderPicturePicker(std::string folder = {}) : _folder(std::move(folder)) {}
    void Pick(const std::string& title, const std::string& type, OnPicked onPicked) override;

private:
    std::string _folder;
};

}  // namespace platform
