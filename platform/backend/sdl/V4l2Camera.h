#pragma once
// The desktop's cameras: Video4Linux capture devices (/dev/video*), read
// through libv4l2, which converts whatever the device sends to RGB. Without
// any such device the synthetic camera stands in, so the camera scene still
// has a picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/CameraDevice.h"

namespace platform {

class V4l2CameraService final : public CameraService {
public:
    static constexpr const char* SyntheticName = "Test pattern";

    std::vector<std::string> Devices() override;
    std::shared_ptr<CameraStream> Open(const std::string& name, int requestedWidth, int requestedHeight) override;

private:
    struct Found {
        std::string name;
        std::string path;
    };
    std::vector<Found> Scan() const;
    SyntheticCameraService _synthetic{{{SyntheticName, 640, 480, 0, false}}};
};

}  // namespace platform
