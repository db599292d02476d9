/*
 * Redraws a masked picture each time the fade amount changes. The registration builds the material
 * and the target from JSON, and SetRange uses whichever of them is present.
 */
#include "game/core/FadeUI.h"

#include "platform/object/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Mask.h"

void FadeUI::SetRange(float value) {
    cutoutRange = value;
    // Without a material only the amount is stored; without a target the material is still updated
    // but nothing is drawn.
    if (mat) {
        mat->SetFloat("_Range", value);
        if (rt) platform::Graphics::Blit(texture, *rt, *mat);
    }
    // Switching the mask off and on forces the refresh, and happens even when nothing was redrawn.
    if (auto* mask = gameObject()->GetComponent<platform::Mask>()) {
        mask->SetEnabled(false);
        mask->SetEnabled(true);
    }
}

PLATFORM_REGISTER_COMPONENT(FadeUI, "FadeUI") {
    type.Field("texture", &FadeUI::texture)
        // The material by its shader name.
        .Property(
            "mat",
            [](FadeUI& fade, const platform::Json& j) {
                if (!j.is_string()) return false;
                fade.mat = std::make_shared<platform::Material>(j.get<std::string>());
                return true;
            },
            [](const platform::Json& j) { return j.is_string(); })
        // The target as [width, height], each at most MaxTargetSize.
        .Property(
            "rt",
            [](FadeUI& fade, const platform::Json& j) {
                int size[2];
                // Sizes from 0 to 4096 pass, while -1 or 4097 fail. The target is assigned only
                // after every check, so a rejected value keeps the previous one.
                if (!j.is_array() || j.size() != 2 || !platform::FromJson(j[0], size[0]) ||
                    !platform::FromJson(j[1], size[1]) || size[0] < 0 || size[1] < 0 ||
                    size[0] > FadeUI::MaxTargetSize || size[1] > FadeUI::MaxTargetSize)
                    return false;
                fade.rt = std::make_shared<platform::RenderTexture>(size[0], size[1]);
                return true;
            },
            [](const platform::Json& j) { return j.is_array() && j.size() == 2; });
}
