#pragma once
// One floating damage or heal number: an image per decimal digit in the
// colour set of the hit, popping in, rising and fading out by itself.
#include <functional>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class DamageEffectUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DamageEffectUIBridge);

public:
    enum class ColorType : int { K = 0, R = 1, G = 2, B = 3, RG = 4, GB = 5, RB = 6, W = 7, H = 8 };

    struct No {
        platform::Ref<platform::Image> Img;
        bool Big = false;
        int Value = 0;
        DamageEffectUIBridge::ColorType ColorType = ColorType::K;
        float Offset = 0.0f;
        float CreateTime = 0.0f;
        float Scale = 1.0f;
    };

    static constexpr const char* PrefabPath = "Prefab/UI/DamageEffectUI";
    static constexpr int MaxValue = 99999;
    static void Instantiate(ColorType color, int value, std::function<void(DamageEffectUIBridge*)> onComplete);
    static int Digit(int num);
    static const char* TypeName(ColorType color);
    // The sprite of one digit, e.g. "Sprite/DamageNo/300R7".
    static std::string SpritePath(const No& no);

    void Initialize(ColorType color, int value);
    platform::RectTransform* GetRectTransform() const { return _rectTransform.get(); }
    const std::vector<No>& Digits() const { return _listImages; }

    platform::Ref<platform::RectTransform> _rectTransform;

protected:
    void Update() override;

private:
    void CreateImage(size_t index);

    std::vector<No> _listImages;
    float _accel = 2.0f;
    float _time = 0.0f;
    bool _critical = false;
    bool _first = true;
    static inline float _minTime = 0.01f;
};
