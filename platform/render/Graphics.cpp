/*
 * Computes image shaders pixel by pixel on the CPU. Blit chooses a branch by the material's shader
 * name, samples the source by nearest pixel, area average or smooth enlargement, and gathers bytes
 * in a buffer of its own. The buffer replaces the destination's pixels once it is complete, and
 * then the listener is told. Colours are floats from 0 to 1 in between and are clamped when stored
 * as bytes. Rows are stored bottom first; ReadPixels turns them over.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/ImageFilters.h"

namespace platform {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Rounds to nearest, so 0.5 becomes 127.5 and is stored as 128. Clamping first keeps sums above 1
// from wrapping round in the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

std::function<void(const Graphics::BlitRecord&)>& Listener() {
    static std::function<void(const Graphics::BlitRecord&)> listener;
    return listener;
}

// The samplers test this before touching pixels; PixelAt itself checks neither the texture nor the
// coordinates.
bool Sampled(const Texture* t) { return t != nullptr && t->HasPixels() && t->Width() > 0 && t->Height() > 0; }

Color PixelAt(const Texture& t, int x, int y) {
    const uint8_t* p = t.Pixels().data() + (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + x) * 4u;
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// The source pixel that destination pixel (x, y) of a dw by dh target lands on;
// white without pixels.
Color Point(const Texture* t, int x, int y, int dw, int dh) {
    if (!Sampled(t)) return Color::White();
    // Widened so that the product cannot overflow an int. With x below dw the result stays below
    // the source width: x = 3 of 4 on a source 2 wide gives 3 * 2 / 4 = 1.
    const int sx = static_cast<int>(static_cast<long long>(x) * t->Width() / dw);
    const int sy = static_cast<int>(static_cast<long long>(y) * t->Height() / dh);
    return PixelAt(*t, sx, sy);
}

// The average of the source pixels that destination pixel (x, y) covers.
Color Area(const Texture* t, int x, int y, int dw, int dh) {
    if (!Sampled(t)) return Color::White();
    const long long sw = t->Width(), sh = t->Height();
    const int x0 = static_cast<int>(x * sw / dw), y0 = static_cast<int>(y * sh / dh);
    // The end is exclusive and at least one past the start, so enlarging still reads a pixel and n
    // is never 0. Shrinking 5 pixels to 2 averages 0 to 1 and then 2 to 4, leaving none out and
    // counting none twice.
    const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sw / dw));
    const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sh / dh));
    float sum[4] = {0, 0, 0, 0};
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
            const Color c = PixelAt(*t, sx, sy);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        }
    const float n = static_cast<float>((x1 - x0) * (y1 - y0));
    return Color(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
}

// Pixel (x, y) of a dw by dh target enlarged smoothly from the source:
// the four nearest source pixels by their distance, the edges held.
Color Smooth(const Texture* t, int x, int y, int dw, int dh) {
    if (!Sampled(t)) return Color::White();
    const int sw = t->Width(), sh = t->Height();
    // Pixel centres are matched, hence the halves. From 2 pixels to 4, x = 1 lands on 1.5 * 2 / 4
    // - 0.5 = 0.25, a quarter of the way from pixel 0 to pixel 1. x = 0 would give -0.25 and is
    // held at 0.
    const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sw / dw - 0.5f, 0.0f, static_cast<float>(sw - 1));
    const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sh / dh - 0.5f, 0.0f, static_cast<float>(sh - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    auto mix = [](const Color& a, const Color& b, float k) {
        return Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k);
    };
    return mix(mix(PixelAt(*t, x0, y0), PixelAt(*t, x1, y0), ax), mix(PixelAt(*t, x0, y1), PixelAt(*t, x1, y1), ax),
               ay);
}

// "Custom/BlurEffect" at the destination's size: the source taken with its
// colour weighted by coverage, blurred across, then down.
std::vector<Color> GaussianBlur(const Texture* src, int dw, int dh, const std::vector<float>& weights, float stepX,
                                float stepY) {
    std::vector<Color> image(static_cast<size_t>(dw) * static_cast<size_t>(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Weighting by alpha before the blur keeps the hidden colour of clear pixels from
            // bleeding into their neighbours. It is not divided out again afterwards.
            const Color c = Point(src, x, y, dw, dh);
            image[static_cast<size_t>(y) * dw + x] = Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
    // Without weights every sum would be 0, so the weighted image is returned unblurred.
    if (weights.empty()) return image;
    auto pass = [&](const std::vector<Color>& in, bool across) {
        std::vector<Color> out(in.size());
        const float step = across ? stepX : stepY;
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < weights.size(); ++i) {
                    const float reach = static_cast<float>(i) * step;
                    // The centre is taken once, each further weight on both sides. Three weights
                    // thus read five samples, and brightness is kept when w0 + 2 * (w1 + w2) is 1,
                    // since nothing here normalises them.
                    for (int side = i == 0 ? 1 : -1; side <= 1; side += 2) {
                        // Samples fall on whole pixels, and lround rounds halves away from zero,
                        // so both sides reach equally far: 1.5 gives -2 and 2. Past the border the
                        // edge pixel is repeated.
                        const int d = static_cast<int>(std::lround(reach * static_cast<float>(side)));
                        const int sx = across ? std::clamp(x + d, 0, dw - 1) : x;
                        const int sy = across ? y : std::clamp(y + d, 0, dh - 1);
                        const Color& c = in[static_cast<size_t>(sy) * dw + sx];
                        sum[0] += c.r * weights[i], sum[1] += c.g * weights[i], sum[2] += c.b * weights[i],
                            sum[3] += c.a * weights[i];
                    }
                }
                out[static_cast<size_t>(y) * dw + x] = Color(sum[0], sum[1], sum[2], sum[3]);
            }
        return out;
    };
    // Two passes in a line give the same spread as a full square of weights at far less cost: five
    // samples each way instead of twenty-five. The second must read the first one's output.
    return pass(pass(image, true), false);
}

void Put(std::vector<uint8_t>& out, int dw, int x, int y, const Color& c) {
    uint8_t* d = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(dw) + x) * 4u;
    d[0] = ToByte(c.r);
    d[1] = ToByte(c.g);
    d[2] = ToByte(c.b);
    d[3] = ToByte(c.a);
}

}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination, const Material& material,
                    int pass) {
    const int dw = destination.Width(), dh = destination.Height();
    const std::string& shader = material.ShaderName();
    const Texture* src = source.get();
    // Pixels are read from the source while this separate buffer fills, so a source that is also
    // the destination is not overwritten halfway.
    std::vector<uint8_t> out(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4u);
    // What the destination held before, for the passes that add onto it.
    const bool addsOn = shader == "Filter/Bloom" && pass == 2;
    // Copied for the adding pass alone; the other shaders and passes replace what was there.
    const std::vector<uint8_t> before = addsOn ? destination.Pixels() : std::vector<uint8_t>();

    auto each = [&](auto&& shade) {
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) Put(out, dw, x, y, shade(x, y));
    };
    if (shader == "Custom/PhotoFilterShader") {
        each([&](int x, int y) { return ImageFilters::PhotoFilter(Point(src, x, y, dw, dh), material); });
    } else if (shader == "Custom/MirroredShader") {
        // The flip needs exactly 1. Row 0 of a destination 4 high then reads as row 3.
        const bool flip = material.HasProperty("_FlipY") && material.GetFloat("_FlipY") == 1.0f;
        each([&](int x, int y) { return Point(src, x, flip ? dh - 1 - y : y, dw, dh); });
    } else if (shader == "Filter/Bloom") {
        const float threshold = material.GetFloat("_Threshold"), intensity = material.GetFloat("_Intensity");
        const std::shared_ptr<Texture> original = material.GetTexture("_SourceTex");
        each([&](int x, int y) {
            switch (pass) {
                case 0:
                    return ImageFilters::BrightPart(Area(src, x, y, dw, dh), threshold);
                case 2: {
                    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(dw) + x) * 4u;
                    // Counts as clear where the destination held too few bytes, so the pass then
                    // writes just the enlarged source.
                    const Color held = at + 3 < before.size() ? Color(before[at] / 255.0f, before[at + 1] / 255.0f,
                                                                      before[at + 2] / 255.0f, before[at + 3] / 255.0f)
                                                              : Color::Clear(), add = Smooth(src, x, y, dw, dh);
                    // Sums may pass 1, as 0.8 + 0.5 does; Put clamps them to full. Alpha takes the
                    // larger value rather than the sum.
                    return Color(held.r + add.r, held.g + add.g, held.b + add.b, std::max(held.a, add.a));
                }
                case 3:
                    // Without "_SourceTex" the source serves as both the picture and the bloom
                    // added to it.
                    return ImageFilters::BloomCombine(Point(original ? original.get() : src, x, y, dw, dh),
                                                      Point(src, x, y, dw, dh), intensity);
                default:  // 1 halves; 4 shows the bloom alone
                    return Area(src, x, y, dw, dh);
            }
        });
    } else if (shader == "Filter/Combine") {
        const std::shared_ptr<Texture> main = material.GetTexture("_MainTex"), sub = material.GetTexture("_SubTex");
        // The material's own main texture wins over the source passed to Blit, which is used when
        // there is none.
        const Texture* under = main ? main.get() : src;
        each([&](int x, int y) {
            return sub ? ImageFilters::Combine(Point(under, x, y, dw, dh), Point(sub.get(), x, y, dw, dh))
                       : Point(under, x, y, dw, dh);
        });
    } else if (shader == "Filter/TestPost") {
        const std::shared_ptr<Texture> blurred = material.GetTexture("_BlurTex");
        each([&](int x, int y) {
            const Color picture = Point(src, x, y, dw, dh);
            return blurred ? ImageFilters::BlurOver(picture, Point(blurred.get(), x, y, dw, dh)) : picture;
        });
    } else if (shader == "Custom/BlurEffect") {
        const std::vector<float>& offsets = material.GetFloatArray("_Offsets");
        // Offsets are fractions of the destination: 0.01 on a width of 200 steps 2 pixels. A
        // missing offset gives step 0, so all samples of that pass fall on one pixel and nothing
        // spreads along that axis.
        const float stepX = offsets.size() > 0 ? offsets[0] * static_cast<float>(dw) : 0.0f;
        const float stepY = offsets.size() > 1 ? offsets[1] * static_cast<float>(dh) : 0.0f;
        // Computed whole before the loop, because each result pixel depends on its neighbours.
        const std::vector<Color> blurred =
            GaussianBlur(src, dw, dh, material.GetFloatArray("_Weights"), stepX, stepY);
        each([&](int x, int y) { return blurred[static_cast<size_t>(y) * dw + x]; });
    } else {
        Color tint = material.color();
        // The fade multiplies the tint's own alpha: alpha 0.8 with "_Range" 0.25 gives 0.6, and a
        // range of 1 or more gives 0.
        if (material.HasProperty("_Range")) tint.a *= Clamp01(1.0f - material.GetFloat("_Range"));
        each([&](int x, int y) {
            const Color s = Point(src, x, y, dw, dh);
            return Color(s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a);
        });
    }
    destination.SetPixels(dw, dh, std::move(out));
    // Called after the pixels are set, so a listener can already read the result. The record
    // carries the pass as it was given, -1 included.
    if (Listener())
        Listener()({shader, pass, src ? src->Width() : 0, src ? src->Height() : 0, dw, dh});
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination) {
    // Built once and reused. "Unlit" matches none of the named shaders, so the copy goes through
    // the tint branch.
    static const Material copy("Unlit");
    Blit(source, destination, copy);
}

void Graphics::BlitWindow(const std::shared_ptr<Texture>& source, const Rect& uv, RenderTexture& destination) {
    const int dw = destination.Width(), dh = destination.Height();
    // Starts as transparent black; pixels skipped below, or a source without pixels, leave it so.
    std::vector<uint8_t> out(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4u, 0);
    if (Sampled(source.get())) {
        const int sw = source->Width(), sh = source->Height();
        // Range checks on the float first: a window zoomed far out gives
        // coordinates no int holds.
        for (int y = 0; y < dh; ++y) {
            // Sampled at the pixel's centre: with the full window and 4 rows, row 0 gives v =
            // 0.125, which is row 1 of a source 8 high.
            const float v = uv.y + uv.height * ((static_cast<float>(y) + 0.5f) / static_cast<float>(dh));
            const float fy = std::floor(v * static_cast<float>(sh));
            // Written as a negated range so that a NaN, which fails both comparisons, is skipped
            // as well.
            if (!(fy >= 0.0f && fy < static_cast<float>(sh))) continue;
            for (int x = 0; x < dw; ++x) {
                const float u = uv.x + uv.width * ((static_cast<float>(x) + 0.5f) / static_cast<float>(dw));
                const float fx = std::floor(u * static_cast<float>(sw));
                if (!(fx >= 0.0f && fx < static_cast<float>(sw))) continue;
                Put(out, dw, x, y, PixelAt(*source, static_cast<int>(fx), static_cast<int>(fy)));
            }
        }
    }
    destination.SetPixels(dw, dh, std::move(out));
}

std::vector<uint8_t> Graphics::ReadPixels(const Texture& target) {
    const int w = target.Width(), h = target.Height();
    // A target without pixels gives a zeroed buffer of the full size, so callers can rely on w * h
    // * 4 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
    if (!target.HasPixels()) return rows;
    const size_t stride = static_cast<size_t>(w) * 4u;
    // Row 0 of the result comes from the last stored row: with h = 3, rows 0, 1, 2 are read from
    // 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(target.Pixels().data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                    rows.data() + static_cast<size_t>(y) * stride);
    return rows;
}

// There is one listener at a time; setting another replaces it.
void Graphics::SetBlitListener(std::function<void(const BlitRecord&)> listener) { Listener() = std::move(listener); }

}  // namespace platform
