#pragma once
// A material: a shader name, the main colour and named properties. Drawing
// reads the colour (and the texture, when art exists); the named values are
// what the game writes and tests read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Texture;

class Material {
public:
    explicit Material(std::string shaderName) : _shaderName(shaderName), _name(std::move(shaderName)) {}

    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName) {
        _shaderName = std::move(shaderName);
        _stamp = NextStamp();
    }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The main colour is the "_Color" property.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    // White for a colour never set, as an unset shader colour reads.
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        _textures[std::string(name)] = std::move(value);
    }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // A list of floats; a vector property is four of them.
    void SetFloatArray(std::string_view name, std::vector<float> values) {
        _floatArrays[std::string(name)] = std::move(values);
    }
    // Empty for a list never set.
    const std::vector<float>& GetFloatArray(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    // Changes whenever the shader or a colour does (setting the colour a
    // colour already has is no change), and differs between materials made
    // apart, so drawing keeps what it read of one while its stamp stands.
    uint64_t Stamp() const { return _stamp; }

private:
    static uint64_t NextStamp();

    std::string _shaderName;
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, std::vector<float>, std::less<>> _floatArrays;
    uint64_t _stamp = NextStamp();
};

}  // namespace platform
