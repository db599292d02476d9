/*
 * Supplies a set of windowless device services and lets the caller drive the engine's frame loop
 * by hand. Services only builds the set; it takes effect once passed to DeviceServices::Install.
 * Step advances the loop by exactly the delta given, so results don't depend on the real clock,
 * and Reset clears the engine's shared state between runs.
 */
#include "platform/backend/headless/Headless.h"

#include "platform/asset/Resources.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/CameraDevice.h"
#include "platform/device/CurlHttpClient.h"
#include "platform/device/PicturePicker.h"
#include "platform/device/ScreenCapture.h"
#include "platform/device/Sharing.h"
#include "platform/device/Store.h"
#include "platform/device/UrlOpener.h"
#include "platform/object/FrameLoop.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/render/CameraImage.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/immediate/Gui.h"

namespace platform {

DeviceServices Headless::Services() {
    DeviceServices services;
    services.mixer = std::make_shared<NullMixer>();
    services.textMeasurer = std::make_shared<TextMeasurer>();
    services.http = std::make_shared<CurlHttpClient>();
    services.urlOpener = std::make_shared<RecordingUrlOpener>();
    services.store = std::make_shared<UnavailableStore>();
    services.screenReader = std::make_shared<BlankScreenReader>();
    services.sharing = std::make_shared<RecordingSharer>();
    services.platform = RuntimePlatform::LinuxPlayer;
    services.picturePicker = std::make_shared<ScriptedPicturePicker>();
    services.camera = std::make_shared<SyntheticCameraService>();
    services.cameraDrawing = std::make_shared<HeadlessCameraDrawing>();
    return services;
}

void Headless::Step(float delta) {
    FrameLoop::RunFrame(delta);
}

void Headless::StepFrames(int frames, float delta) {
    // A count of zero or less runs no frame.
    for (int i = 0; i < frames; ++i) Step(delta);
}

void Headless::Reset() {
    // Objects go first, while the clock and the resource store still stand as the objects knew
    // them.
    World::Reset();
    Time::Reset();
    Resources::Reset();
    // A launch hook of an earlier test may have switched logging off.
    Log::SetEnabled(true);
    Gui::Reset();
}

}  // namespace platform
