#pragma once
// The full-screen picture of the player that cuts in when a skill is used.
// The map's UI canvas (damage numbers, enemy labels) is hidden meanwhile and
// shown again at the end, which the cut-in's own timer guarantees.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class DiziActionImage;
class MapCamera;

class SkillCutinBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SkillCutinBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Cutin/Skill/SkillCutin";
    // Slide in, hold, slide out; then the cut-in ends itself.
    static constexpr float SlideTime = 0.25f;
    static constexpr float EndTime = 1.2f;

    static void Instantiate(MapCamera* camera, const platform::Color& mainColor, const platform::Color& weaponColor,
                            const platform::Color& armorColor, std::function<void(SkillCutinBridge*)> onComplete);
    void Initialize(MapCamera* camera, const platform::Color& mainColor, const platform::Color& weaponColor,
                    const platform::Color& armorColor);
    // Shows the map's UI canvas again and destroys the cut-in; once.
    void SetEnd();
    DiziActionImage* Image() const;

    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::RectTransform> _locate;

protected:
    void Update() override;

private:
    platform::Ref<DiziActionImage> _image;
    platform::Ref<MapCamera> _camera;
    float _time = 0.0f;
    bool _end = false;
};
