#include "platform/backend/sdl/SdlCanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/asset/Font.h"
#include "platform/asset/Sprite.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraImage.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Whether a component's final type is T, told by the type's one record:
// the program is linked as one (no library of ours is loaded on its own), so
// each type has one, and its address settles it without the names being
// compared (every component of every HUD object meets several types a frame).
template <typename T>
bool Is(const std::type_info& type) {
    return &type == &typeid(T);
}

Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

SdlQuad Offset(const SdlQuad& q, float dx, float dy) {
    SdlQuad out = q;
    for (auto& p : out) p.x += dx, p.y += dy;
    return out;
}

// Fits a picture of the given aspect inside the quad, centred.
SdlQuad Fit(const SdlQuad& q, float aspect) {
    const float w = SdlPainter::Width(q), h = SdlPainter::Height(q);
    if (w <= 0 || h <= 0 || aspect <= 0) return q;
    float s = 1.0f, t = 1.0f;
    if (w / h > aspect)
        s = aspect * h / w;
    else
        t = w / aspect / h;
    auto at = [&](float u, float v) {
        const float x0 = q[0].x + (q[3].x - q[0].x) * u, y0 = q[0].y + (q[3].y - q[0].y) * u;
        return SdlPoint{x0 + (q[1].x - q[0].x) * v, y0 + (q[1].y - q[0].y) * v};
    };
    const float u0 = (1 - s) / 2, u1 = 1 - u0, v0 = (1 - t) / 2, v1 = 1 - v0;
    return {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
}

SdlTextHAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return SdlTextHAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return SdlTextHAlign::Right;
        default:
            return SdlTextHAlign::Left;
    }
}

SdlTextVAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return SdlTextVAlign::Middle;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return SdlTextVAlign::Bottom;
        default:
            return SdlTextVAlign::Top;
    }
}

}  // namespace

SdlQuad SdlCanvasDrawer::QuadOf(const RectTransform& rect) const {
    const auto corners = rect.GetWorldCorners();
    SdlQuad q;
    for (size_t i = 0; i < 4; ++i) q[i] = SdlPoint{corners[i].x, _renderHeight - corners[i].y};
    return q;
}

void SdlCanvasDrawer::Refresh(Placed& placed) {
    if (placed.refreshed) return;
    if (!placed.up) {
        placed.rect->RefreshLayout();
    } else {
        if (placed.up->rect) Refresh(*placed.up);
        placed.rect->RefreshLayoutIn(placed.up->own);
    }
    placed.refreshed = true;
}

SdlQuad SdlCanvasDrawer::QuadOf(Placed& placed) const {
    Refresh(placed);
    const auto corners = placed.rect->WorldCornersOf(placed.own);
    SdlQuad q;
    for (size_t i = 0; i < 4; ++i) q[i] = SdlPoint{corners[i].x, _renderHeight - corners[i].y};
    return q;
}

bool SdlCanvasDrawer::Prepare(float renderWidth, float renderHeight) {
    _renderWidth = renderWidth;
    _renderHeight = renderHeight;
    Canvas::UpdateAllCanvases();
    CollectLayers();
    std::stable_sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) {
        if (a.overlay != b.overlay) return b.overlay;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    _first = 0;
    bool covered = false;
    _coverWalk.Start();
    for (size_t i = _layers.size(); i-- > 0;)
        if (Covers(_layers[i])) {
            _first = i;
            covered = true;
            break;
        }
    if (!covered) return false;
    for (Camera* camera : Camera::AllActive())
        if (CameraImage::IsTaken(*camera)) return false;
    return true;
}

void SdlCanvasDrawer::DrawAll(bool everything) {
    _drawWalk.Start();
    // The layers' copies and fills are written together, also when a draw throws.
    struct Batch {
        SdlPainter& painter;
        explicit Batch(SdlPainter& p) : painter(p) { painter.BeginBatch(); }
        ~Batch() { painter.EndBatch(); }
    } batch(_painter);
    for (size_t i = everything ? 0 : _first; i < _layers.size(); ++i) DrawLayer(_layers[i]);
}

void SdlCanvasDrawer::Walk::Start() {
    std::swap(_met, _meeting);
    _meeting.clear();
    _asked = 0;
}

void SdlCanvasDrawer::Walk::Meet(const GameObject& object) {
    // Addresses only: asking for one no longer in use is harmless. An
    // object's first two cache lines hold what the walk reads of it.
    static_assert(sizeof(GameObject) > 64);
    constexpr size_t kAhead = 48;
    const size_t to = std::min(_meeting.size() + kAhead, _met.size());
    for (; _asked < to; ++_asked) __builtin_prefetch(_met[_asked]);
    _meeting.push_back(&object);
    _meeting.push_back(reinterpret_cast<const char*>(&object) + 64);
    _meeting.push_back(object.Components().data());
    _meeting.push_back(object.Children().data());
    for (const auto& component : object.Components()) _meeting.push_back(component.get());
    _meeting.push_back(object.transform());
}

std::vector<Canvas*> SdlCanvasDrawer::LayerCanvases() const {
    std::vector<Canvas*> canvases;
    for (const auto& layer : _layers) canvases.push_back(layer.canvas);
    return canvases;
}

void SdlCanvasDrawer::CollectLayers() {
    // The canvases alone, in the order a walk down from the roots through
    // active objects would meet them (the sort's tie-break).
    std::vector<Canvas*> found;
    for (Canvas* canvas : Canvas::All()) {
        GameObject* object = canvas->gameObject();
        if (object == nullptr || !canvas->enabled() || !object->ActiveInHierarchy()) continue;
        // The first canvas of an object is its canvas.
        if (object->GetComponent<Canvas>() != canvas) continue;
        if (!canvas->IsRootCanvas() && !canvas->overrideSorting) continue;
        found.push_back(canvas);
    }
    Canvas::SortInTreeOrder(found);
    _layers.clear();
    int sequence = 0;
    for (Canvas* canvas : found)
        _layers.push_back(Layer{canvas, canvas->RootCanvas()->renderMode == Canvas::RenderMode::ScreenSpaceOverlay,
                                SortingLayer::Index(canvas->sortingLayerName), canvas->sortingOrder, sequence++});
}

bool SdlCanvasDrawer::Covers(const Layer& layer) {
    // A mask above the layer clips it.
    for (GameObject* o = layer.canvas->gameObject()->Parent(); o; o = o->Parent())
        if (auto* mask = o->GetComponent<Mask>(); mask && mask->enabled()) return false;
    GroupsAbove(layer);
    return CoversFrom(layer.canvas->gameObject(), nullptr);
}

void SdlCanvasDrawer::GroupsAbove(const Layer& layer) {
    // As CanvasGroup::AlphaAt meets them after the layer root's.
    _groups.clear();
    for (GameObject* o = layer.canvas->gameObject()->Parent(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (Is<CanvasGroup>(typeid(*component)) && component->enabled())
                _groups.push_back(static_cast<CanvasGroup*>(component.get())->alpha);
    std::reverse(_groups.begin(), _groups.end());
}

bool SdlCanvasDrawer::CoversFrom(GameObject* object, Placed* parent) {
    // What DrawObject would draw of the subtree, masked parts left out. It
    // runs every frame over every layer: one pass over an object's
    // components finds its first canvas, mask and image (final types), and
    // its canvas groups, kept on the way down as DrawObject keeps them for
    // the images' alpha.
    const bool isLayerRoot = parent == nullptr;
    _coverWalk.Meet(*object);
    if (!object->ActiveSelf()) return false;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    Image* image = nullptr;
    const size_t groupsBelow = _groups.size();
    for (const auto& component : object->Components()) {
        const std::type_info& type = typeid(*component);
        if (!canvas && Is<Canvas>(type)) canvas = static_cast<Canvas*>(component.get());
        if (!mask && Is<Mask>(type)) mask = static_cast<Mask*>(component.get());
        if (!image && Is<Image>(type)) image = static_cast<Image*>(component.get());
        if (Is<CanvasGroup>(type) && component->enabled())
            _groups.push_back(static_cast<CanvasGroup*>(component.get())->alpha);
    }
    std::reverse(_groups.begin() + static_cast<std::ptrdiff_t>(groupsBelow), _groups.end());
    // A hidden or self-sorting canvas and a mask leave the subtree out.
    bool covers = false;
    if ((isLayerRoot || !canvas || (canvas->enabled() && !canvas->overrideSorting)) && !(mask && mask->enabled())) {
        const auto* rect = RectTransform::Of(object->transform());
        Placed placed{rect, {}, parent, false};
        if (rect) placed.own = rect->RectIn(parent ? parent->own : rect->ParentRect());
        covers = rect && image && image->enabled() && CoveringImage(*image, placed);
        for (GameObject* child : object->Children()) {
            if (covers) break;
            covers = CoversFrom(child, &placed);
        }
    }
    _groups.resize(groupsBelow);
    return covers;
}

bool SdlCanvasDrawer::CoveringImage(Image& image, Placed& placed) {
    // Drawn as one untouched rectangle, opaque after every multiplier: a
    // plain fill or a sprite whose every pixel is opaque.
    if (image.type != Image::Type::Simple || image.preserveAspect) return false;
    // The alpha Graphic::DrawColor gives, from the groups kept on the way down.
    if (image.color.a * GroupAlpha() < 1.0f) return false;
    if (image.sprite && !_textures.IsOpaque(image.sprite->GetTexture())) return false;
    // Upright (the painter's rectangle paths, which cut the corners to whole
    // pixels the same way on every side) and over the whole output.
    const SdlQuad q = QuadOf(placed);
    if (q[0].x != q[1].x || q[2].x != q[3].x || q[1].y != q[2].y || q[0].y != q[3].y) return false;
    return q[1].x <= 0.0f && q[1].y <= 0.0f && q[2].x >= _renderWidth && q[0].y >= _renderHeight;
}

void SdlCanvasDrawer::DrawLayer(const Layer& layer) {
    // A nested layer is clipped by the masks above it, as its graphics would be.
    int clips = 0;
    for (GameObject* o = layer.canvas->gameObject()->Parent(); o; o = o->Parent()) {
        auto* mask = o->GetComponent<Mask>();
        auto* rect = RectTransform::Of(o->transform());
        if (!mask || !mask->enabled() || !rect) continue;
        const SdlQuad q = QuadOf(*rect);
        _painter.PushClip(
            std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
            std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y}));
        ++clips;
    }
    GroupsAbove(layer);
    if (!_painter.ClipIsEmpty()) DrawObject(layer.canvas->gameObject(), nullptr);
    while (clips-- > 0) _painter.PopClip();
}

float SdlCanvasDrawer::GroupAlpha() const {
    float a = 1.0f;
    for (size_t i = _groups.size(); i-- > 0;) a *= _groups[i];
    return a;
}

void SdlCanvasDrawer::DrawObject(GameObject* object, Placed* parent) {
    const bool isLayerRoot = parent == nullptr;
    _drawWalk.Meet(*object);
    // Reached from an active parent, or a layer root the walk found active.
    if (!object->ActiveSelf()) return;
    // One pass over the components finds the first of each kind (all of
    // final types), the effects and the canvas groups, in their order.
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    Image* image = nullptr;
    RawImage* raw = nullptr;
    Text* text = nullptr;
    const size_t groupsBelow = _groups.size();
    _effects.clear();
    for (const auto& component : object->Components()) {
        Component* c = component.get();
        const std::type_info& type = typeid(*c);
        if (Is<Canvas>(type)) {
            if (!canvas) canvas = static_cast<Canvas*>(c);
        } else if (Is<Mask>(type)) {
            if (!mask) mask = static_cast<Mask*>(c);
        } else if (Is<Image>(type)) {
            if (!image) image = static_cast<Image*>(c);
        } else if (Is<RawImage>(type)) {
            if (!raw) raw = static_cast<RawImage*>(c);
        } else if (Is<Text>(type)) {
            if (!text) text = static_cast<Text*>(c);
        } else if (Is<CanvasGroup>(type)) {
            if (c->enabled()) _groups.push_back(static_cast<CanvasGroup*>(c)->alpha);
        } else if (Is<Shadow>(type) || Is<Outline>(type)) {
            _effects.push_back(static_cast<Shadow*>(c));
        }
    }
    // Read from the back, this object's groups come in the order of its components.
    std::reverse(_groups.begin() + static_cast<std::ptrdiff_t>(groupsBelow), _groups.end());
    if (!isLayerRoot && canvas) {
        // A hidden canvas hides its subtree; one that sorts itself is a layer of its own.
        if (!canvas->enabled() || canvas->overrideSorting) {
            _groups.resize(groupsBelow);
            return;
        }
    }
    const auto* rect = RectTransform::Of(object->transform());
    Placed placed{rect, {}, parent, false};
    if (rect) placed.own = rect->RectIn(parent ? parent->own : rect->ParentRect());
    const bool masking = mask && mask->enabled() && rect;
    // What shows nothing (a holder, an unseen image) spares working out the
    // corners: the draws below leave such ones at once.
    const bool graphic = !masking || mask->showMaskGraphic;
    const float groupAlpha = GroupAlpha();
    const bool drawsImage = image && image->enabled() && graphic && !(image->color.a * groupAlpha <= 0.0f);
    const bool drawsRaw = raw && raw->enabled() && graphic && !(raw->color.a * groupAlpha <= 0.0f);
    const bool drawsText = text && text->enabled() && !text->text().empty() && !(groupAlpha <= 0.0f);
    if (rect && (drawsImage || drawsRaw || drawsText || masking)) {
        const SdlQuad quad = QuadOf(placed);
        const float width = placed.own.width;
        const float unitsToPixels = width > 0.0f ? SdlPainter::Width(quad) / width : 1.0f;
        if (drawsImage) DrawImage(*image, quad, unitsToPixels);
        if (drawsRaw) DrawRawImage(*raw, quad);
        if (drawsText) DrawText(*text, quad, unitsToPixels);
        if (masking) {
            _painter.PushClip(std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x}),
                              std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y}),
                              std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x}),
                              std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y}));
        }
    }
    if (!masking || !_painter.ClipIsEmpty())
        for (GameObject* child : object->Children()) DrawObject(child, &placed);
    if (masking) _painter.PopClip();
    _groups.resize(groupsBelow);
}

void SdlCanvasDrawer::DrawImage(Image& image, const SdlQuad& quad, float unitsToPixels) {
    Color tint = image.color;
    tint.a *= GroupAlpha();
    if (tint.a <= 0.0f) return;
    const auto& sprite = image.sprite;
    SDL_Texture* texture = sprite ? _textures.Get(sprite->GetTexture()) : nullptr;

    auto drawShape = [&](const SdlQuad& q, const Color& c) {
        if (!sprite) {
            _painter.FillQuad(q, c);
        } else if (!texture) {
            _painter.DrawPlaceholder(q, Times(c, sprite->PlaceholderColor()), sprite->Path());
        } else if (image.type == Image::Type::Sliced) {
            const auto& b = sprite->SliceBorder();
            const auto& t = sprite->GetTexture();
            _painter.DrawSliced(q, texture, t->Width(), t->Height(),
                                SdlBorder{b.left, b.bottom, b.right, b.top}, unitsToPixels, c,
                                _textures.Pixels(t));
        } else {
            const Vector2 size = sprite->Size();
            const SdlQuad fitted = image.preserveAspect && size.y > 0 ? Fit(q, size.x / size.y) : q;
            _painter.DrawQuad(fitted, texture, SdlUv{}, c, _textures.Pixels(sprite->GetTexture()));
        }
    };

    for (Shadow* effect : _effects) {
        if (!effect->enabled()) continue;
        Color c = effect->effectColor;
        if (effect->useGraphicAlpha) c.a *= tint.a;
        const float dx = effect->effectDistance.x * unitsToPixels,
                    dy = -effect->effectDistance.y * unitsToPixels;
        if (Is<Outline>(typeid(*effect))) {
            for (int sx : {-1, 1})
                for (int sy : {-1, 1})
                    drawShape(Offset(quad, dx * static_cast<float>(sx), dy * static_cast<float>(sy)), c);
        } else {
            drawShape(Offset(quad, dx, dy), c);
        }
    }
    drawShape(quad, tint);
}

void SdlCanvasDrawer::DrawRawImage(RawImage& image, const SdlQuad& quad) {
    Color tint = image.color;
    tint.a *= GroupAlpha();
    if (tint.a <= 0.0f) return;
    if (!image.texture) {
        _painter.FillQuad(quad, tint);
        return;
    }
    SDL_Texture* texture = _textures.Get(image.texture);
    if (!texture) {
        _painter.DrawPlaceholder(quad, Times(tint, image.texture->PlaceholderColor()), image.texture->Path());
        return;
    }
    // A window reaching past the texture shows nothing there (the renderer
    // would stretch the part inside over the whole quad): both the window and
    // the quad are cut to the texture.
    const Rect& r = image.uvRect;
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const float u0 = std::max(r.x, 0.0f), u1 = std::min(r.x + r.width, 1.0f);
    const float v0 = std::max(r.y, 0.0f), v1 = std::min(r.y + r.height, 1.0f);
    if (u0 >= u1 || v0 >= v1) return;
    const float s0 = (u0 - r.x) / r.width, s1 = (u1 - r.x) / r.width;
    const float t0 = (v0 - r.y) / r.height, t1 = (v1 - r.y) / r.height;
    // Corners: lower left, upper left, upper right, lower right.
    auto at = [&](float s, float t) {
        return SdlPoint{quad[0].x + (quad[3].x - quad[0].x) * s + (quad[1].x - quad[0].x) * t,
                        quad[0].y + (quad[3].y - quad[0].y) * s + (quad[1].y - quad[0].y) * t};
    };
    const SdlQuad cut{at(s0, t0), at(s0, t1), at(s1, t1), at(s1, t0)};
    // The UV rectangle runs up from the bottom; the painter's v runs down.
    _painter.DrawQuad(cut, texture, SdlUv{u0, 1.0f - v1, u1, 1.0f - v0}, tint, _textures.Pixels(image.texture));
}

void SdlCanvasDrawer::DrawText(Text& text, const SdlQuad& quad, float unitsToPixels) {
    if (text.text().empty()) return;
    const float groupAlpha = GroupAlpha();
    if (groupAlpha <= 0.0f) return;
    SdlTextStyle style;
    style.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unitsToPixels)));
    style.bold = text.IsBold();
    const SdlFace wanted = text.font && text.font->Name() == Font::SystemFontName ? SdlFace::System : SdlFace::Game;
    style.systemFont = _painter.Text().Fonts().FaceFor(wanted, text.text()) == SdlFace::System;
    style.lineSpacing = text.lineSpacing;
    style.wrap = text.horizontalOverflow == Text::HorizontalWrap::Wrap;
    for (Shadow* effect : _effects) {
        if (!effect->enabled()) continue;
        Color c = effect->effectColor;
        if (effect->useGraphicAlpha) c.a *= text.color.a;
        if (Is<Outline>(typeid(*effect))) {
            style.outline = true;
            const float d =
                std::max(std::fabs(effect->effectDistance.x), std::fabs(effect->effectDistance.y));
            style.outlineWidth = std::max(1, static_cast<int>(std::lround(d * unitsToPixels)));
            style.outlineColor = c;
        } else {
            style.shadow = true;
            style.shadowDx = static_cast<int>(std::lround(effect->effectDistance.x * unitsToPixels));
            style.shadowDy = static_cast<int>(std::lround(-effect->effectDistance.y * unitsToPixels));
            style.shadowColor = c;
        }
    }
    _painter.DrawText(quad, text.Runs(), style, HorizontalOf(text.alignment), VerticalOf(text.alignment),
                      groupAlpha);
}

}  // namespace platform
