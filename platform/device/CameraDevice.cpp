/*
 * Queues permission answers and keeps weak references to open streams, and serves both from one
 * frame hook. RequestPermission and DeviceCamera::Open install the hook on first use; Dispatch
 * then delivers the answers and updates the streams that are playing. Answers go first, so a
 * stream opened and started inside an answer takes a frame in the same dispatch. The synthetic
 * service feeds this path with a drawn pattern.
 */
#include "platform/device/CameraDevice.h"

#include <algorithm>
#include <utility>

#include "platform/object/FrameLoop.h"

namespace platform {

namespace {

// Every stream opened through DeviceCamera takes its frames in the dispatch.
std::vector<std::weak_ptr<CameraStream>>& Streams() {
    static std::vector<std::weak_ptr<CameraStream>> streams;
    return streams;
}

std::vector<std::pair<CameraService::OnPermission, bool>>& Answers() {
    static std::vector<std::pair<CameraService::OnPermission, bool>> answers;
    return answers;
}

void Dispatch() {
    // The queue is emptied before any answer runs, because an answer may request permission again.
    // That request lands in the fresh queue and waits for the next dispatch instead of growing the
    // list being walked.
    auto answers = std::move(Answers());
    Answers().clear();
    for (auto& [answer, granted] : answers)
        if (answer) answer(granted);
    auto& streams = Streams();
    streams.erase(std::remove_if(streams.begin(), streams.end(), [](const auto& s) { return s.expired(); }),
                  streams.end());
    // Walks a copy, since an Update that opens another stream would push into the list and
    // invalidate its iterators.
    for (const auto& weak : std::vector<std::weak_ptr<CameraStream>>(streams))
        if (auto stream = weak.lock(); stream && stream->IsPlaying()) stream->Update();
}

void HookDispatch() {
    // The static initialiser runs once, so repeated calls add a single hook.
    static const int hook = FrameLoop::AddHook(FrameLoop::Hook::Dispatch, Dispatch);
    (void)hook;
}

class SyntheticStream final : public CameraStream {
public:
    explicit SyntheticStream(SyntheticCameraService::Device device)
        : _device(std::move(device)), _frame(std::make_shared<Texture>("camera/" + _device.name, 0, 0, Color::Black())) {
        _frame->SetPixels(_device.width, _device.height, SyntheticCameraService::Pattern(_device.width, _device.height, 0));
    }
    void Play() override { _playing = true; }
    void Stop() override { _playing = false; }
    bool IsPlaying() const override { return _playing; }
    std::shared_ptr<Texture> Frame() const override { return _frame; }
    int RotationAngle() const override { return _device.rotation; }
    bool VerticallyMirrored() const override { return _device.mirrored; }
    void Update() override {
        ++_count;
        _frame->SetPixels(_device.width, _device.height,
                          SyntheticCameraService::Pattern(_device.width, _device.height, _count));
    }

private:
    // Must stay declared before _frame, whose initialiser reads _device.name after the move.
    SyntheticCameraService::Device _device;
    std::shared_ptr<Texture> _frame;
    bool _playing = false;
    int _count = 0;
};

}  // namespace

void CameraService::RequestPermission(OnPermission answer) {
    HookDispatch();
    // The grant is decided now, from the present device list, and only its delivery waits.
    Answers().emplace_back(std::move(answer), !Devices().empty());
}

std::vector<std::string> SyntheticCameraService::Devices() {
    std::vector<std::string> names;
    for (const Device& d : _devices) names.push_back(d.name);
    return names;
}

std::shared_ptr<CameraStream> SyntheticCameraService::Open(const std::string& name, int, int) {
    for (const Device& d : _devices)
        if (d.name == name) {
            // Each call makes a new stream, the first device of a duplicated name wins, and the
            // requested size is ignored.
            auto stream = std::make_shared<SyntheticStream>(d);
            _opened.push_back(stream);
            return stream;
        }
    return nullptr;
}

std::vector<uint8_t> SyntheticCameraService::Pattern(int width, int height, int frame) {
    static constexpr uint8_t kBars[7][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                            {235, 16, 235},  {235, 16, 16},  {16, 16, 235}};
    const int w = std::max(width, 0), h = std::max(height, 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 255);
    // A dark square a quarter of the height wide crosses the picture every two seconds at 60 frames.
    const int side = std::max(h / 4, 1);
    // At width 640 the step is 5 pixels, so frame 10 starts at 50 and frame 128 is back at 0. A
    // square reaching past the right edge is cut off, not wrapped.
    const int left = w > 0 ? (frame * std::max(w / 120, 1)) % w : 0;
    const int bottom = (h - side) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4u];
            const bool square = x >= left && x < left + side && y >= bottom && y < bottom + side;
            // The top row of bars is turned upside down below, so rotation and mirroring show.
            const int bar = y >= h / 2 ? x * 7 / std::max(w, 1) : 6 - x * 7 / std::max(w, 1);
            // At width 640, x = 91 falls in bar 0 and x = 92 in bar 1; the half with y below h / 2
            // counts from 6 down instead. Alpha keeps the 255 of the fill.
            for (int c = 0; c < 3; ++c) p[c] = square ? 24 : kBars[bar][c];
        }
    return rgba;
}

std::shared_ptr<CameraStream> DeviceCamera::Open(const std::string& name, int requestedWidth, int requestedHeight) {
    std::shared_ptr<CameraStream> stream = Current()->Open(name, requestedWidth, requestedHeight);
    if (stream) {
        HookDispatch();
        Streams().push_back(stream);
    }
    return stream;
}

std::shared_ptr<CameraService>& DeviceCamera::Current() {
    static std::shared_ptr<CameraService> current = std::make_shared<SyntheticCameraService>();
    return current;
}

void DeviceCamera::Install(std::shared_ptr<CameraService> service) {
    // Answers still queued are dropped uncalled, while open streams go on being updated as long as
    // someone holds them.
    Answers().clear();
    Current() = service ? std::move(service) : std::make_shared<SyntheticCameraService>();
}

}  // namespace platform
