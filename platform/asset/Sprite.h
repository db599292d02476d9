#pragma once
#include <memory>
#include <string>

#include "platform/asset/Asset.h"
#include "platform/asset/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {

// Slice borders in pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const SpriteBorder&) const = default;
};

// A picture to draw: a texture, its size in pixels, a pivot (0..1) and slice
// borders in pixels. Missing art is a sprite whose texture has no pixels.
class Sprite final : public Asset {
public:
    using Border = SpriteBorder;

    Sprite(std::string path, std::shared_ptr<Texture> texture, Vector2 size, Vector2 pivot = {0.5f, 0.5f},
           Border border = {})
        : Asset(std::move(path)), _texture(std::move(texture)), _size(size), _pivot(pivot), _border(border) {}

    // A sprite covering the whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture) {
        std::string path = texture ? texture->Path() : std::string();
        Vector2 size =
            texture ? Vector2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                    : Vector2{};
        return std::make_shared<Sprite>(std::move(path), std::move(texture), size);
    }

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Pixel size, which is also the native size of an image showing it.
    Vector2 Size() const { return _size; }
    Vector2 Pivot() const { return _pivot; }
    const Border& SliceBorder() const { return _border; }
    Color PlaceholderColor() const { return _texture ? _texture->PlaceholderColor() : Color::White(); }

private:
    std::shared_ptr<Texture> _texture;
    Vector2 _size;
    Vector2 _pivot;
    Border _border;
};

}  // namespace platform
