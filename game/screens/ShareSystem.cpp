/*
 * Photographs the screen at the end of a frame, saves it as a PNG and passes it on with a text and
 * an address. Tweet admits one run at a time through _sharing, and ShareRoutine does the work
 * while its local guard object clears that flag on the way out. The picture's path is fixed, so
 * each run replaces the file of the run before.
 */
#include "game/screens/ShareSystem.h"

#include <optional>

#include "platform/codec/PngWriter.h"
#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"
#include "platform/device/RuntimePlatform.h"
#include "platform/device/Screen.h"
#include "platform/device/ScreenCapture.h"
#include "platform/device/Sharing.h"
#include "platform/object/Ref.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(ShareSystem, "ShareSystem") {
    type.Field("text", &ShareSystem::text).Field("URL", &ShareSystem::URL);
}

std::string ShareSystem::imagePath() {
    return platform::ApplicationPaths::Join(platform::ApplicationPaths::PersistentDataPath(), "image.png");
}

std::string ShareSystem::ShareMessage() {
    return std::string(ProductPage) + "\r\n\r\n#ルメフォ\r\n#Lumfall";
}

void ShareSystem::Start() { _msg = ShareMessage(); }

void ShareSystem::Tweet() {
    // A second share would delete the file the first is about to hand over.
    if (_sharing) return;
    _sharing = true;
    StartCoroutine(ShareRoutine());
}

platform::Routine ShareSystem::ShareRoutine() {
    // However the routine ends (also dropped with the component), the next share may start.
    struct Done {
        platform::Ref<ShareSystem> self;
        ~Done() {
            if (ShareSystem* share = self.get()) share->_sharing = false;
        }
    } done{platform::Ref<ShareSystem>(this)};
    const std::string path = imagePath();
    // The old picture has to go first, otherwise the later wait for the new file would be
    // satisfied by the previous one.
    if (platform::FileSystem::Exists(path)) platform::FileSystem::Remove(path);
    for (float waited = 0.0f; platform::FileSystem::Exists(path); waited += platform::Time::DeltaTime()) {
        // Passing the limit ends the share quietly. With frames of 0.5 s, a sum of 5.0 still waits
        // and 5.5 gives up.
        if (waited > WaitLimitSeconds) co_return;
        co_yield nullptr;
    }
    // The picture is complete only once everything of this frame is drawn.
    co_yield platform::WaitForEndOfFrame{};
    const std::optional<platform::ScreenImage> shot =
        platform::ScreenCapture::ReadPixels(0, 0, platform::Screen::Width(), platform::Screen::Height(), 3);
    if (!shot) co_return;
    if (!platform::PngWriter::WriteFile(path, shot->pixels.data(), shot->width, shot->height, shot->channels))
        co_return;
    co_yield nullptr;
    for (float waited = 0.0f; !platform::FileSystem::Exists(path); waited += platform::Time::DeltaTime()) {
        if (waited > WaitLimitSeconds) co_return;
        co_yield nullptr;
    }
    if (platform::Application::IsPhone()) {
        // On phones the prepared message replaces whatever the fields held. The address is emptied
        // because the message already begins with the page. On other platforms both fields go out
        // as they were set.
        text = _msg;
        URL.clear();
    }
    co_yield platform::WaitForSeconds{1.0f};
    platform::Sharing::Share(platform::SharedPost{text, URL, path});
}
