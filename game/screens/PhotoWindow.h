#pragma once
// A square window into a picture, as the photo editors show it: the picture
// drawn through a filter material into a target of its own size, shown
// through a UV window whose origin pans and whose size zooms. The photo is
// that window drawn into a target of exactly the window's size, so what is
// written never depends on the screen's scale or layout.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/asset/Texture.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Rect.h"

class PhotoWindow {
public:
    explicit PhotoWindow(int windowSize) : _windowSize(windowSize) {}

    // A new picture: a target of its size, the window centred at the current scale.
    void SetTexture(std::shared_ptr<platform::Texture> texture);
    const std::shared_ptr<platform::Texture>& Texture() const { return _texture; }
    const std::shared_ptr<platform::RenderTexture>& Target() const { return _target; }

    // Origin (position) and size ((window / picture side) × scale) of the window.
    platform::Rect UvRect() const;
    // Draws the picture into the target through the material, when the
    // picture or the material's values changed since the last drawing.
    void Render(const platform::Material& material);
    // The window drawn into a target of windowSize by windowSize pixels.
    std::shared_ptr<platform::RenderTexture> CaptureTexture() const;
    // The same pixels, rows top to bottom, RGBA, as the PNG writer takes them.
    std::vector<uint8_t> Capture() const;
    int WindowSize() const { return _windowSize; }

    platform::Vector2 position{0.0f, 0.0f};
    platform::Vector2 scale{1.0f, 1.0f};

private:
    int _windowSize;
    std::shared_ptr<platform::Texture> _texture;
    std::shared_ptr<platform::RenderTexture> _target;
    // What the target was last drawn from.
    uint64_t _drawnVersion = 0;
    const platform::Texture* _drawnFrom = nullptr;
    float _drawnValues[7] = {};
};
