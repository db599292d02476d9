/*
 * Filters a picture into a target of the same size and works out which part of it a square window
 * shows. SetTexture prepares the target and centres the window, Render fills the target when
 * needed, and CaptureTexture cuts the window out of what Render last drew, so Render has to come
 * before a capture.
 */
#include "game/screens/PhotoWindow.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Graphics.h"

void PhotoWindow::SetTexture(std::shared_ptr<platform::Texture> texture) {
    _texture = std::move(texture);
    // The new target is blank, so the next Render must draw even if the same picture is set again
    // with the same values.
    _drawnFrom = nullptr;
    if (!_texture) {
        _target.reset();
        return;
    }
    // At least 1, so a picture with a zero side does not divide by zero.
    const float w = static_cast<float>(std::max(_texture->Width(), 1));
    const float h = static_cast<float>(std::max(_texture->Height(), 1));
    _target = std::make_shared<platform::RenderTexture>(_texture->Width(), _texture->Height());
    const float side = static_cast<float>(_windowSize);
    // For a 1024 by 768 picture, a 512 window and scale 1, the window covers 0.5 by 0.667 of the
    // picture, so its origin is (0.25, 0.167).
    position = {0.5f - (side / w) * 0.5f * scale.x, 0.5f - (side / h) * 0.5f * scale.y};
}

platform::Rect PhotoWindow::UvRect() const {
    if (!_texture) return {position.x, position.y, scale.x, scale.y};
    const float side = static_cast<float>(_windowSize);
    const float w = static_cast<float>(std::max(_texture->Width(), 1));
    const float h = static_cast<float>(std::max(_texture->Height(), 1));
    return {position.x, position.y, (side / w) * scale.x, (side / h) * scale.y};
}

void PhotoWindow::Render(const platform::Material& material) {
    if (!_texture || !_target) return;
    const platform::Color balance = material.GetColor("_ColorBalance");
    const float values[7] = {balance.r,
                             balance.g,
                             balance.b,
                             balance.a,
                             material.HasProperty("_Hue") ? material.GetFloat("_Hue") : 0.0f,
                             material.HasProperty("_Saturate") ? material.GetFloat("_Saturate") : 1.0f,
                             material.HasProperty("_Bright") ? material.GetFloat("_Bright") : 1.0f};
    // The filter runs on every pixel of the picture: only when something changed.
    if (_drawnFrom == _texture.get() && _drawnVersion == _texture->Version() &&
        std::equal(std::begin(values), std::end(values), std::begin(_drawnValues)))
        return;
    platform::Graphics::Blit(_texture, *_target, material);
    // Kept for comparison and never dereferenced; the version catches new pixels in the same
    // texture object.
    _drawnFrom = _texture.get();
    _drawnVersion = _texture->Version();
    std::copy(std::begin(values), std::end(values), std::begin(_drawnValues));
}

std::shared_ptr<platform::RenderTexture> PhotoWindow::CaptureTexture() const {
    auto photo = std::make_shared<platform::RenderTexture>(_windowSize, _windowSize);
    std::shared_ptr<platform::Texture> shown = _target;
    // Without a target the unfiltered picture is used.
    if (!shown) shown = _texture;
    platform::Graphics::BlitWindow(shown, UvRect(), *photo);
    return photo;
}

std::vector<uint8_t> PhotoWindow::Capture() const { return platform::Graphics::ReadPixels(*CaptureTexture()); }
