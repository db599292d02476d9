/*
 * Passes the filled entries of a service table on to the classes that hold those services. Each
 * entry is checked on its own, so a table may be partial, and a second one installed later changes
 * just what it fills.
 */
#include "platform/device/DeviceServices.h"

#include "platform/audio/AudioMixer.h"
#include "platform/device/CameraDevice.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Http.h"
#include "platform/device/PicturePicker.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/device/ScreenCapture.h"
#include "platform/device/Sharing.h"
#include "platform/device/Store.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/CameraImage.h"
#include "platform/ui/TextLayout.h"

namespace platform {

void DeviceServices::Install(const DeviceServices& services) {
    if (services.mixer) AudioMixer::Install(services.mixer);
    if (services.preferences) Preferences::Install(services.preferences);
    if (services.credentials) CredentialStore::Install(services.credentials);
    if (services.textMeasurer) TextLayout::SetMeasurer(services.textMeasurer);
    // Both sides must be positive: 1280 by 0 leaves the current size alone rather than setting
    // half of it.
    if (services.screenWidth > 0 && services.screenHeight > 0)
        Screen::SetSize(services.screenWidth, services.screenHeight);
    if (services.http) Http::Install(services.http);
    if (services.urlOpener) UrlOpener::Install(services.urlOpener);
    if (services.store) Store::Install(services.store);
    if (services.screenReader) ScreenCapture::Install(services.screenReader);
    if (services.sharing) Sharing::Install(services.sharing);
    // This entry is an optional value, not a shared pointer: the test asks whether it was filled
    // in, and the value itself is passed on.
    if (services.platform) Application::SetPlatform(*services.platform);
    if (services.picturePicker) PicturePicker::Install(services.picturePicker);
    if (services.camera) DeviceCamera::Install(services.camera);
    if (services.cameraDrawing) CameraImage::Install(services.cameraDrawing);
}

}  // namespace platform
