#pragma once
// The stand images of the scenario: the hero in three designs, Vuze in two.
// Each knows its image layers; the hero's take the hero's colours, and every
// image can be darkened while another character has the focus.
#include <functional>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class CharacterImage : public CustomBehaviour {
public:
    using OnComplete = std::function<void(CharacterImage*)>;

    // Local scale and position of the image (z 0).
    platform::Vector2 Scale();
    void SetScale(platform::Vector2 scale);
    platform::Vector2 Position();
    void SetPosition(platform::Vector2 position);

    virtual void SetColor(const platform::Color&) {}
    virtual void SetEquipColor(const platform::Color&, const platform::Color&) {}
    virtual void SetDark(bool) {}

protected:
    // The factor the layers are multiplied by: half brightness while dark.
    static platform::Color DarkFactor(bool dark, const platform::Color& current);
    static void Paint(const platform::Ref<platform::Image>& image, const platform::Color& c,
                      const platform::Color& factor);
    // Loads the template, creates it under the parent at local zero and passes its image.
    static void Create(const char* path, platform::GameObject* parent, OnComplete onComplete);
};

class DiziImage : public CharacterImage {
    PLATFORM_REGISTRABLE(DiziImage);

public:
    static constexpr const char* PrefabPath = "Prefab/Adventure/DiziImage";
    static void Instantiate(platform::GameObject* parent, OnComplete onComplete);

    void SetColor(const platform::Color& c) override;
    void SetDark(bool dark) override;

protected:
    void Recolor();

    platform::Ref<platform::Image> _shadeImage;
    platform::Ref<platform::Image> _designImage;
    platform::Ref<platform::Image> _outlineImage;
    platform::Ref<platform::Image> _colorImage;
    platform::Ref<platform::Image> _colorImage2;
    platform::Color _color = platform::Color::Black();
    platform::Color _dark{0.5f, 0.5f, 0.5f, 1.0f};
};

class DiziImage2 : public DiziImage {
public:
    static constexpr const char* PrefabPath = "Prefab/Adventure/DiziImage2";
    static void Instantiate(platform::GameObject* parent, OnComplete onComplete);
};

class DiziActionImage : public CharacterImage {
    PLATFORM_REGISTRABLE(DiziActionImage);

public:
    static constexpr const char* PrefabPath = "Prefab/Adventure/DiziActionImage";
    static void Instantiate(platform::GameObject* parent, OnComplete onComplete);

    void SetColor(const platform::Color& c) override;
    void SetEquipColor(const platform::Color& weapon, const platform::Color& armor) override;
    void SetDark(bool dark) override;
    void SetWeaponColor(const platform::Color& c);
    // The armour colour shows on the layer held as _weaponImage.
    void SetArmorColor(const platform::Color& c);
    void SetAlpha(float alpha);
    using CharacterImage::SetScale;
    // The local scale of the inner scaler, not of the image itself.
    void SetScale(float s);

private:
    void RecolorDarkList();

    std::vector<platform::Ref<platform::Image>> _darkImage;
    platform::Ref<platform::Image> _colorImage;
    platform::Ref<platform::Image> _lineImage;
    platform::Ref<platform::Image> _bladeImage;
    platform::Ref<platform::Image> _weaponImage;
    platform::Ref<platform::RectTransform> _scaler;
    platform::Color _color = platform::Color::Black();
    platform::Color _weapon = platform::Color::Black();
    platform::Color _armor = platform::Color::Black();
    platform::Color _dark{0.5f, 0.5f, 0.5f, 1.0f};
};

// The companion keeps the colours of her template.
class VuzeImage : public CharacterImage {
    PLATFORM_REGISTRABLE(VuzeImage);

public:
    static constexpr const char* PrefabPath = "Prefab/Adventure/VuzeImage";
    static void Instantiate(platform::GameObject* parent, OnComplete onComplete);

    void SetDark(bool dark) override;

protected:
    platform::Ref<platform::Image> _designImage;
    platform::Color _dark{0.5f, 0.5f, 0.5f, 1.0f};
};

class VuzeImage2 : public VuzeImage {
public:
    static constexpr const char* PrefabPath = "Prefab/Adventure/VuzeImage2";
    static void Instantiate(platform::GameObject* parent, OnComplete onComplete);
};
