#pragma once
// Drawing a texture into a render texture through a material, on the CPU:
// the named image shaders compute here, so both back ends and the tests see
// the same pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphics {
public:
    // One drawing of Blit, as a listener sees it.
    struct BlitRecord {
        std::string shader;
        int pass = -1;
        int sourceWidth = 0, sourceHeight = 0;  // 0 by 0 without a source
        int destinationWidth = 0, destinationHeight = 0;
    };

    // Covers the destination with the source, scaled to fit, through the
    // material's shader and, where it has several, the pass (−1: the first):
    // - "Custom/PhotoFilterShader": hue, saturation, brightness and colour
    //   balance ("_Hue", "_Saturate", "_Bright", "_ColorBalance");
    // - "Custom/MirroredShader": upside down when "_FlipY" is 1;
    // - "Filter/Bloom": 0 the bright part ("_Threshold") halved, 1 halved,
    //   2 added onto what the destination holds (smoothly enlarged), 3 the
    //   "_SourceTex" with the source added ("_Intensity"), 4 the source alone;
    // - "Filter/Combine": "_MainTex" with "_SubTex" laid over it;
    // - "Filter/TestPost": the source with "_BlurTex" over it (BlurOver);
    // - "Custom/BlurEffect": a Gaussian blur, the weights "_Weights" (the
    //   centre first, each further one taken on both sides) stepped by
    //   "_Offsets" (x and y in texture units), across and then down; the
    //   result's colour is weighted by its coverage, so clear pixels around
    //   a shape do not darken its edge;
    // - any other: the source (white where it has none: no source, or
    //   missing art) times "_Color"; a material with "_Range" is a fade: its
    //   alpha is further scaled by the covered amount 1 - "_Range" (clamped
    //   to 0..1), the even cut-out our fade shader draws without mask art.
    // A smaller destination averages the source pixels it covers.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination, const Material& material,
                     int pass = -1);
    // A plain copy, scaled to fit.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination);

    // The part of the source that a UV window (origin and size, 0..1 covers it
    // once, from the lower left) shows, point-sampled into the destination;
    // what lies outside the source is transparent. This is what an image that
    // shows the source through that window draws, at the destination's size.
    static void BlitWindow(const std::shared_ptr<Texture>& source, const Rect& uv, RenderTexture& destination);

    // A copy of a drawn target's pixels, rows top to bottom, 4 bytes a pixel,
    // ready for the PNG writer.
    static std::vector<uint8_t> ReadPixels(const Texture& target);

    // Sees every Blit after it has drawn; none stops listening.
    static void SetBlitListener(std::function<void(const BlitRecord&)> listener);
};

}  // namespace platform
