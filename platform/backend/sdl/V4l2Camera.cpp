/*
 * Finds video capture devices and turns their frames into texture pixels. Scan probes the device
 * nodes and labels each with its card name and path; Devices lists those labels, and Open scans
 * again to match one, so a label works only while that device keeps its path. Open settles the
 * picture format and hands the descriptor to a V4l2Stream, whose Update then copies complete
 * frames into one shared texture.
 */
#include "platform/backend/sdl/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/object/Log.h"

namespace platform {

namespace {

// Repeats a call that a signal interrupted, so EINTR never looks like a device failure; other
// errors come back as -1 with errno set.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

class V4l2Stream final : public CameraStream {
public:
    // Takes over the descriptor, which the destructor closes. The size must be the one the driver
    // settled on, since it sets the length of a full read: 640 by 480 at three bytes per pixel is
    // 921600.
    V4l2Stream(int fd, int width, int height)
        : _fd(fd), _width(width), _height(height), _frame(std::make_shared<Texture>("camera", 0, 0, Color::Black())) {
        _frame->SetPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4u, 0));
        _buffer.resize(static_cast<size_t>(width) * height * 3u);
    }
    ~V4l2Stream() override { v4l2_close(_fd); }
    void Play() override { _playing = true; }
    void Stop() override { _playing = false; }
    bool IsPlaying() const override { return _playing; }
    std::shared_ptr<Texture> Frame() const override { return _frame; }
    int RotationAngle() const override { return 0; }
    bool VerticallyMirrored() const override { return false; }
    void Update() override {
        // Non-blocking: no new frame keeps the last one.
        const ssize_t n = v4l2_read(_fd, _buffer.data(), _buffer.size());
        // Only a full frame is used: an error (-1) or a short read leaves the texture untouched.
        if (n != static_cast<ssize_t>(_buffer.size())) return;
        std::vector<uint8_t> rgba(static_cast<size_t>(_width) * _height * 4u);
        for (int y = 0; y < _height; ++y) {
            // With a height of 480, device row 0 lands in texture row 479.
            const uint8_t* from = _buffer.data() + static_cast<size_t>(y) * _width * 3u;
            // The device sends rows from the top; a texture keeps them from the bottom.
            uint8_t* to = rgba.data() + static_cast<size_t>(_height - 1 - y) * _width * 4u;
            for (int x = 0; x < _width; ++x) {
                to[x * 4] = from[x * 3];
                to[x * 4 + 1] = from[x * 3 + 1];
                to[x * 4 + 2] = from[x * 3 + 2];
                // RGB24 carries no alpha, so each pixel is made opaque.
                to[x * 4 + 3] = 255;
            }
        }
        _frame->SetPixels(_width, _height, std::move(rgba));
    }

private:
    int _fd;
    int _width, _height;
    std::shared_ptr<Texture> _frame;
    std::vector<uint8_t> _buffer;
    bool _playing = false;
};

}  // namespace

std::vector<V4l2CameraService::Found> V4l2CameraService::Scan() const {
    std::vector<Found> found;
    for (int i = 0; i < 64; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        // Node numbers can have gaps, so a missing one is skipped and does not end the scan.
        if (access(path.c_str(), F_OK) != 0) continue;
        const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        // device_caps describes this node alone, while capabilities covers the whole device; the
        // latter is used when the driver leaves device_caps at zero.
        const bool capture = Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 &&
                             ((cap.device_caps ? cap.device_caps : cap.capabilities) & V4L2_CAP_VIDEO_CAPTURE);
        v4l2_close(fd);
        if (!capture) continue;
        // The path in the label keeps two cameras of the same model apart.
        found.push_back({reinterpret_cast<const char*>(cap.card) + std::string(" (") + path + ")", path});
    }
    return found;
}

std::vector<std::string> V4l2CameraService::Devices() {
    std::vector<std::string> names;
    for (const Found& f : Scan()) names.push_back(f.name);
    // Offered only when the scan is empty, the same condition under which Open accepts this name.
    if (names.empty()) names.push_back(SyntheticName);
    return names;
}

std::shared_ptr<CameraStream> V4l2CameraService::Open(const std::string& name, int requestedWidth,
                                                      int requestedHeight) {
    const std::vector<Found> found = Scan();
    if (found.empty() && name == SyntheticName) return _synthetic.Open(name, requestedWidth, requestedHeight);
    for (const Found& f : found) {
        if (f.name != name) continue;
        const int fd = v4l2_open(f.path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) return nullptr;
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = static_cast<unsigned>(requestedWidth > 0 ? requestedWidth : 640);
        format.fmt.pix.height = static_cast<unsigned>(requestedHeight > 0 ? requestedHeight : 480);
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // libv4l2 converts to RGB24 when the device sends something else.
        if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
            format.fmt.pix.width == 0 || format.fmt.pix.height == 0) {
            Log::Error("the camera " + f.path + " gives no RGB picture");
            v4l2_close(fd);
            return nullptr;
        }
        // The driver may adjust the requested size, so the stream gets the values it wrote back
        // into format.
        return std::make_shared<V4l2Stream>(fd, static_cast<int>(format.fmt.pix.width),
                                            static_cast<int>(format.fmt.pix.height));
    }
    return nullptr;
}

}  // namespace platform
