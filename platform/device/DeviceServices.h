#pragma once
// Everything a back end provides, in one table: the headless back end fills
// it once, the desktop back end once, and nothing else reaches a device.
// Installing a table replaces the services it holds; an empty entry keeps the
// one in place (at start: a silent mixer, preference and credential files in
// the user's folders, estimated text widths, the screen size set last, the
// real HTTP client, an address opener that only records, no store, a blank
// screen reader, a sharing service that only records, the Linux identity,
// a scripted picture picker, a synthetic camera service without devices,
// cameras drawn from their clear alone).
#include <memory>
#include <optional>

#include "platform/device/RuntimePlatform.h"

namespace platform {

class AudioMixer;
class CameraDrawing;
class CameraService;
class CredentialStorage;
class HttpClient;
class PicturePicking;
class PreferenceStorage;
class ScreenReading;
class SharingService;
class StoreService;
class TextMeasurer;
class UrlOpening;

struct DeviceServices {
    std::shared_ptr<AudioMixer> mixer;              // sound output
    std::shared_ptr<PreferenceStorage> preferences;  // the key-value store
    std::shared_ptr<CredentialStorage> credentials;  // the protected store of secrets
    std::shared_ptr<TextMeasurer> textMeasurer;      // glyph widths of the fonts drawn
    int screenWidth = 0, screenHeight = 0;           // pixels; 0 keeps the current size
    std::shared_ptr<HttpClient> http;                // requests and downloads
    std::shared_ptr<UrlOpening> urlOpener;           // shows an address to the player
    std::shared_ptr<StoreService> store;             // store purchases
    std::shared_ptr<ScreenReading> screenReader;     // the finished frame's pixels
    std::shared_ptr<SharingService> sharing;         // posts to the player's sharing targets
    std::optional<RuntimePlatform> platform;         // the system's identity
    std::shared_ptr<PicturePicking> picturePicker;   // the player's picture gallery
    std::shared_ptr<CameraService> camera;           // the device's cameras
    std::shared_ptr<CameraDrawing> cameraDrawing;    // draws cameras into their images

    static void Install(const DeviceServices& services);
};

}  // namespace platform
