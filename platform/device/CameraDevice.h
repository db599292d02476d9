#pragma once
// The device's cameras: a list of devices by name, a stream opened on one
// (play, stop, the newest frame as a texture with its size, rotation and
// vertical mirror flag) and a permission request answered on a later frame.
// Streams take their next frame in the device dispatch of each frame. The
// default service is the synthetic one: a moving test pattern per device,
// for tests and for a desktop without a camera.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/asset/Texture.h"

namespace platform {

class CameraStream {
public:
    virtual ~CameraStream() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // The newest frame; its size may change after the first frames.
    virtual std::shared_ptr<Texture> Frame() const = 0;
    int Width() const { return Frame() ? Frame()->Width() : 0; }
    int Height() const { return Frame() ? Frame()->Height() : 0; }
    // 0, 90, 180 or 270: how far the picture must turn to stand upright.
    virtual int RotationAngle() const = 0;
    virtual bool VerticallyMirrored() const = 0;
    // Takes the next frame, when one has arrived; the service calls it.
    virtual void Update() = 0;
};

class CameraService {
public:
    using OnPermission = std::function<void(bool granted)>;
    virtual ~CameraService() = default;
    virtual std::vector<std::string> Devices() = 0;
    // None for a name that is no device, or a device that cannot be opened.
    virtual std::shared_ptr<CameraStream> Open(const std::string& name, int requestedWidth, int requestedHeight) = 0;
    // Granted when a device exists.
    virtual void RequestPermission(OnPermission answer);
};

// Devices that draw colour bars with a square moving across them, and the
// frame count in the picture's corner row. Several devices, each with its own
// size, rotation and mirror flag.
class SyntheticCameraService final : public CameraService {
public:
    struct Device {
        std::string name;
        int width = 640;
        int height = 480;
        int rotation = 0;
        bool mirrored = false;
    };
    SyntheticCameraService() = default;
    explicit SyntheticCameraService(std::vector<Device> devices) : _devices(std::move(devices)) {}

    std::vector<std::string> Devices() override;
    std::shared_ptr<CameraStream> Open(const std::string& name, int requestedWidth, int requestedHeight) override;
    // Streams opened so far, in order (tests look at what played).
    const std::vector<std::weak_ptr<CameraStream>>& Opened() const { return _opened; }

    // The pattern of frame `frame` at a size: RGBA rows from the bottom.
    static std::vector<uint8_t> Pattern(int width, int height, int frame);

private:
    std::vector<Device> _devices;
    std::vector<std::weak_ptr<CameraStream>> _opened;
};

class DeviceCamera {
public:
    static std::vector<std::string> Devices() { return Current()->Devices(); }
    static std::shared_ptr<CameraStream> Open(const std::string& name, int requestedWidth = 0, int requestedHeight = 0);
    static void RequestPermission(CameraService::OnPermission answer) { Current()->RequestPermission(std::move(answer)); }
    // None puts a synthetic service without devices back.
    static void Install(std::shared_ptr<CameraService> service);
    static CameraService* Service() { return Current().get(); }

private:
    static std::shared_ptr<CameraService>& Current();
};

}  // namespace platform
