#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/asset/Asset.h"
#include "platform/math/Color.h"

namespace platform {

// A 32-bit RGBA picture without mipmaps. A texture without original art keeps
// no pixels; it is drawn as a plain shape in its placeholder colour.
class Texture : public Asset {
public:
    Texture(std::string path, int width, int height, Color placeholderColor)
        : Asset(std::move(path)), _width(width), _height(height), _placeholderColor(placeholderColor) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    const Color& PlaceholderColor() const { return _placeholderColor; }

    // Row by row from the bottom, 4 bytes per pixel; empty for a placeholder.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Replaces size and pixels; false (and nothing changed) when the sizes disagree.
    bool SetPixels(int width, int height, std::vector<uint8_t> rgba) {
        if (width < 0 || height < 0 ||
            rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
            return false;
        _width = width;
        _height = height;
        _pixels = std::move(rgba);
        ++_version;
        return true;
    }
    bool HasPixels() const { return !_pixels.empty(); }
    // Counts pixel changes, so uploads can tell a redrawn texture from an unchanged one.
    uint64_t Version() const { return _version; }

private:
    int _width = 0;
    int _height = 0;
    Color _placeholderColor;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 0;
};

}  // namespace platform
