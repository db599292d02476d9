/*
 * Draws the current progress on each GUI pass, while the button hands the transfer to a coroutine
 * so that drawing goes on.
 */
#include "game/devtools/store/RsDownloadTestMain.h"

#include <charconv>

#include "game/online/wire/ServerAddress.h"

PLATFORM_REGISTER_COMPONENT(RsDownloadTestMain, "RsDownloadTestMain") {}

std::string RsDownloadTestMain::ProgressText(float progress) {
    char text[32];
    // Writes no terminating zero, so the string has to end at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, progress);
    return std::string(text, result.ptr);
}

void RsDownloadTestMain::OnGui() {
    platform::Gui::Label("Progress:" + ProgressText(_dl.Progress));
    if (platform::Gui::Button("Download"))
        StartCoroutine(_dl.Download(ServerAddress::masterDataAddr + RemoteFile, LocalFile, [](bool) {}));
}
