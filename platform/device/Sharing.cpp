/*
 * Saves a shared post as files in one folder and has that folder shown, and holds the service that
 * shares go to. FolderSharer stops at the first step that fails; files written by earlier steps
 * stay.
 */
#include "platform/device/Sharing.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"
#include "platform/device/UrlOpener.h"

namespace platform {

std::string FolderSharer::Folder() { return ApplicationPaths::Join(ApplicationPaths::PersistentDataPath(), "shared"); }

bool FolderSharer::Share(const SharedPost& post) {
    const std::string folder = Folder();
    if (!FileSystem::CreateDirectories(folder)) return false;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Milliseconds tell apart shares made within the same second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. Zero padding makes the names
    // sort by local time.
    std::snprintf(stamp, sizeof stamp, "share-%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    const std::string base = ApplicationPaths::Join(folder, stamp);
    if (!post.imagePath.empty()) {
        const std::optional<Bytes> picture = FileSystem::ReadAll(post.imagePath);
        if (!picture || !FileSystem::WriteAtomic(base + ".png", *picture)) return false;
    }
    std::string note = post.text;
    // Text "Hi" with a link gives two lines; a link alone gets no leading newline.
    if (!post.url.empty()) note += (note.empty() ? "" : "\n") + post.url;
    // Nothing to say, no note: an empty file beside the picture only puzzles.
    if (!note.empty() && !FileSystem::WriteAtomic(base + ".txt", AsBytes(note))) return false;
    // The result is the opener's, so false can also mean that the files were saved but the folder
    // was not shown.
    return UrlOpener::Open("file://" + folder);
}

std::shared_ptr<SharingService>& Sharing::Current() {
    static std::shared_ptr<SharingService> service = std::make_shared<RecordingSharer>();
    return service;
}

void Sharing::Install(std::shared_ptr<SharingService> service) {
    Current() = service ? std::move(service) : std::make_shared<RecordingSharer>();
}

// The pointer is borrowed from the installed service, and a later Install may destroy its target.
RecordingSharer* Sharing::Recording() { return dynamic_cast<RecordingSharer*>(Current().get()); }

}  // namespace platform
