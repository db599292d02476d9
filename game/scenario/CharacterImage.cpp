/*
 * Loads, places and colours the stand images. An image keeps its base colours and a dark factor
 * apart and paints its layers as the product of the two, so colour and darkness can change in
 * either order without losing each other. The concrete classes differ in which layer takes which
 * colour, and share Create for loading. The registrations at the end connect the layer fields to
 * their names; a layer left unset is skipped when painting.
 */
#include "game/scenario/CharacterImage.h"

#include "game/core/CustomResourceSystem.h"

namespace {

// Works per channel, alpha included: a red of 0.8 under a factor of 0.5 becomes 0.4.
platform::Color Multiply(const platform::Color& a, const platform::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Gives null when the object has a plain transform, and the callers then fall back to that
// transform.
platform::RectTransform* Rect(platform::Transform* t) { return dynamic_cast<platform::RectTransform*>(t); }

}  // namespace

platform::Vector2 CharacterImage::Scale() {
    const platform::Vector3 s = transform()->LocalScale();
    return {s.x, s.y};
}

void CharacterImage::SetScale(platform::Vector2 scale) { transform()->SetLocalScale({scale.x, scale.y, 0.0f}); }

platform::Vector2 CharacterImage::Position() {
    const platform::Vector3 p = Rect(transform()) ? Rect(transform())->LocalPosition() : transform()->LocalPosition();
    return {p.x, p.y};
}

void CharacterImage::SetPosition(platform::Vector2 position) {
    const platform::Vector3 p{position.x, position.y, 0.0f};
    if (platform::RectTransform* rect = Rect(transform()))
        rect->SetLocalPosition(p);
    else
        transform()->SetLocalPosition(p);
}

platform::Color CharacterImage::DarkFactor(bool dark, const platform::Color& current) {
    // Darkening halves red, green and blue but keeps the alpha of the current factor, so it does
    // not make the image more transparent.
    return dark ? platform::Color{0.5f, 0.5f, 0.5f, current.a} : platform::Color::White();
}

void CharacterImage::Paint(const platform::Ref<platform::Image>& image, const platform::Color& c,
                           const platform::Color& factor) {
    // Starts from the stored base colour, not from what the layer shows, so repeated darkening
    // stays at 0.5 and does not sink to 0.25.
    if (image) image->color = Multiply(c, factor);
}

void CharacterImage::Create(const char* path, platform::GameObject* parent, OnComplete onComplete) {
    CustomResourceSystem::Instantiate<CharacterImage>(
        path,
        [onComplete = std::move(onComplete)](CharacterImage* image) {
            if (image != nullptr) {
                image->SetPosition({0.0f, 0.0f});
                image->transform()->SetLocalRotation(platform::Quaternion::Identity());
            }
            // Called with null as well when loading fails, so a waiting caller gets its answer.
            if (onComplete) onComplete(image);
        },
        parent);
}

void DiziImage::Instantiate(platform::GameObject* parent, OnComplete onComplete) {
    Create(PrefabPath, parent, std::move(onComplete));
}

void DiziImage::SetColor(const platform::Color& c) {
    _color = c;
    Recolor();
}

void DiziImage::SetDark(bool dark) {
    _dark = DarkFactor(dark, _dark);
    Recolor();
}

void DiziImage::Recolor() {
    // Only these two layers carry the hero's colour. The other three start from white, so they
    // keep their own look and merely darken.
    Paint(_colorImage, _color, _dark);
    Paint(_colorImage2, _color, _dark);
    Paint(_shadeImage, platform::Color::White(), _dark);
    Paint(_designImage, platform::Color::White(), _dark);
    Paint(_outlineImage, platform::Color::White(), _dark);
}

void DiziImage2::Instantiate(platform::GameObject* parent, OnComplete onComplete) {
    // PrefabPath is this class's own constant, which hides the inherited one. Without its own
    // Instantiate the call would reach the base version and load the base template.
    Create(PrefabPath, parent, std::move(onComplete));
}

void DiziActionImage::Instantiate(platform::GameObject* parent, OnComplete onComplete) {
    Create(PrefabPath, parent, std::move(onComplete));
}

void DiziActionImage::RecolorDarkList() {
    for (const auto& image : _darkImage) Paint(image, platform::Color::White(), _dark);
}

void DiziActionImage::SetColor(const platform::Color& c) {
    _color = c;
    Paint(_colorImage, _color, _dark);
    Paint(_lineImage, _color, _dark);
    RecolorDarkList();
}

void DiziActionImage::SetWeaponColor(const platform::Color& c) {
    _weapon = c;
    // The weapon colour goes to the blade layer, since _weaponImage is taken by the armour colour.
    Paint(_bladeImage, _weapon, _dark);
    RecolorDarkList();
}

void DiziActionImage::SetArmorColor(const platform::Color& c) {
    _armor = c;
    Paint(_weaponImage, _armor, _dark);
    RecolorDarkList();
}

void DiziActionImage::SetEquipColor(const platform::Color& weapon, const platform::Color& armor) {
    SetWeaponColor(weapon);
    SetArmorColor(armor);
}

void DiziActionImage::SetDark(bool dark) {
    _dark = DarkFactor(dark, _dark);
    // Reuses the setters with the stored colours, so every layer gets the new factor. The dark
    // list is painted three times on the way, with the same result each time.
    SetColor(_color);
    SetEquipColor(_weapon, _armor);
}

// Writes to the layers without storing the value. The next colour or dark change paints the stored
// alpha over it, so a fade has to set its alpha after those calls.
void DiziActionImage::SetAlpha(float alpha) {
    auto setAlpha = [alpha](const platform::Ref<platform::Image>& image) {
        if (image) image->color.a = alpha;
    };
    setAlpha(_colorImage);
    setAlpha(_lineImage);
    setAlpha(_bladeImage);
    setAlpha(_weaponImage);
    for (const auto& image : _darkImage) setAlpha(image);
}

void DiziActionImage::SetScale(float s) {
    if (_scaler) _scaler->SetLocalScale({s, s, 0.0f});
}

void VuzeImage::Instantiate(platform::GameObject* parent, OnComplete onComplete) {
    Create(PrefabPath, parent, std::move(onComplete));
}

void VuzeImage::SetDark(bool dark) {
    _dark = DarkFactor(dark, _dark);
    // The single layer is painted from white. SetColor and SetEquipColor stay the empty base
    // versions, so the hero's colours have no effect here.
    Paint(_designImage, platform::Color::White(), _dark);
}

void VuzeImage2::Instantiate(platform::GameObject* parent, OnComplete onComplete) {
    Create(PrefabPath, parent, std::move(onComplete));
}

// Fields are registered under these strings, which are separate from the C++ names; a renamed
// member should keep its string.
PLATFORM_REGISTER_COMPONENT(DiziImage, "DiziImage") {
    type.Field("_shadeImage", &DiziImage::_shadeImage)
        .Field("_designImage", &DiziImage::_designImage)
        .Field("_outlineImage", &DiziImage::_outlineImage)
        .Field("_colorImage", &DiziImage::_colorImage)
        .Field("_colorImage2", &DiziImage::_colorImage2);
}
// Takes over the layers registered for the base, as the class adds none of its own.
PLATFORM_REGISTER_COMPONENT(DiziImage2, "DiziImage2") { type.Base<DiziImage>(); }
PLATFORM_REGISTER_COMPONENT(DiziActionImage, "DiziActionImage") {
    type.Field("_darkImage", &DiziActionImage::_darkImage)
        .Field("_colorImage", &DiziActionImage::_colorImage)
        .Field("_lineImage", &DiziActionImage::_lineImage)
        .Field("_bladeImage", &DiziActionImage::_bladeImage)
        .Field("_weaponImage", &DiziActionImage::_weaponImage)
        .Field("_scaler", &DiziActionImage::_scaler);
}
PLATFORM_REGISTER_COMPONENT(VuzeImage, "VuzeImage") { type.Field("_designImage", &VuzeImage::_designImage); }
PLATFORM_REGISTER_COMPONENT(VuzeImage2, "VuzeImage2") { type.Base<VuzeImage>(); }
