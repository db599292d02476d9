/*
 * Copies the filter values of the look settings to the post-process component on the same object.
 * Nothing stays linked, so a later change to the settings shows only after another call.
 */
#include "game/dungeon/engine/run/RenderPipeline.h"

#include "game/dungeon/engine/run/GraphicSetting.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/render/PostProcess.h"

void RenderPipeline::SetGraphicSetting(const GraphicSetting& g) {
    auto* post = GetComponent<platform::PostProcess>();
    // Added when first needed; later calls find it again.
    if (post == nullptr) post = gameObject()->AddComponent<platform::PostProcess>();
    post->vignetteRadius = g.Vradius;
    post->vignetteSoftness = g.Vsoft;
    post->vignetteColor = g.Vcolor;
    post->colorBalance = g.ColorBalance;
    post->hue = g.Hue;
    post->saturation = g.Saturate;
    post->brightness = g.Bright;
    post->threshold = g.Threshold;
}

PLATFORM_REGISTER_COMPONENT(RenderPipeline, "RenderPipeline") {}
