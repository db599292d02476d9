#include "platform/backend/sdl/SdlWorldDrawer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <typeinfo>

#include <SDL.h>

#include "platform/asset/Sprite.h"
#include "platform/asset/Texture.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/object/Log.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

// The unit box a missing model stands in as, centred on its object.
const std::vector<Vector3>& BoxVertices() {
    static const std::vector<Vector3> v = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                           {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                           {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    return v;
}
const std::vector<int>& BoxTriangles() {
    static const std::vector<int> t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                       3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return t;
}

Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}
Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

void SdlWorldDrawer::DrawAll(float renderWidth, float renderHeight, bool clear) {
    _width = renderWidth;
    _height = renderHeight;
    _hiddenKnown = _hiddenStale = false;
    _hiddenShape = World::StructureVersion();
    Collect();
    _inFrame = true;
    if (clear) ClearUnder(Color(0.0f, 0.0f, 0.0f, 1.0f));
    DrawCameras(Camera::AllActive(), true);
    _inFrame = false;
    EndPlanning();
}

void SdlWorldDrawer::PlanHidden(float renderWidth, float renderHeight) {
    _width = renderWidth;
    _height = renderHeight;
    // While the tree's shape changes from frame to frame (a floor made or
    // destroyed a batch a frame), the frames are left to that work: the tree
    // is walked once it stood still for a frame.
    if (World::StructureVersion() != _hiddenShape) {
        _hiddenShape = World::StructureVersion();
        _hiddenStale = true;
        return;
    }
    Collect();
    const std::vector<Camera*> cameras = Camera::AllActive();
    // A camera whose image is taken plans under the size of its image, only as it draws.
    if (std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return CameraImage::IsTaken(*c); }))
        return;
    // Planned once the renderers and the views stand still for a frame, if
    // they changed since the last plan: while objects are being made or the
    // camera moves, what a plan made now would mostly be made again. The
    // first hidden frame's views are those the last drawn frame planned.
    bool moved = _hiddenKnown && _hiddenViews.size() != cameras.size();
    _hiddenViews.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        SetView(*cameras[i]);
        const std::pair<const Camera*, View> view(cameras[i], _view);
        moved = moved || (_hiddenKnown && !(_hiddenViews[i] == view));
        _hiddenViews[i] = view;
    }
    _hiddenKnown = true;
    if (moved || _listChanged) {
        _hiddenStale = true;
        return;
    }
    if (!_hiddenStale) return;
    _hiddenStale = false;
    std::vector<CameraPlan> plans(cameras.size());
    _key.Clear();
    for (size_t i = 0; i < cameras.size(); ++i) Plan(*cameras[i], plans[i]);
    EndPlanning();
}

std::vector<SdlWorldDrawer::Item>& SdlWorldDrawer::ListItems(const Camera& camera, uint32_t layers) {
    auto it = std::find_if(_listings.begin(), _listings.end(),
                           [&camera](const Listing& l) { return l.camera == &camera; });
    if (it == _listings.end()) {
        it = _listings.emplace(_listings.end());
        it->camera = &camera;
    }
    _listed = &*it;
    Listing& l = *it;
    // Last frame's list stands while the entries show and lie in the same
    // layers: its records are all still kept, and are planned again in
    // the same order (each marked as planned where it is brought up).
    const bool standing = l.frame + 1 == _frame && l.layers == layers;
    l.frame = _frame;
    if (standing && l.entries == _entriesStamp) {
        l.again = true;
        _order.insert(_order.end(), l.records.begin(), l.records.end());
        _planned += l.records.size();
        return l.items;
    }
    // Otherwise, when listed as the last frame ended, the items of the
    // entries before the first that changed since stand (pointing into
    // the same entries), and so do their records; the rest is listed again.
    const size_t from = standing && l.entries == _entriesSince.stamp ? _entriesSince.first : 0;
    const auto keptEnd =
        from == 0 ? l.items.begin()
                  : std::partition_point(l.items.begin(), l.items.end(),
                                         [end = _entries.data() + from](const Item& i) { return i.entry < end; });
    const auto keptItems = static_cast<size_t>(keptEnd - l.items.begin());
    const auto keptRecords = static_cast<size_t>(
        static_cast<std::ptrdiff_t>(l.records.size()) -
        std::count_if(keptEnd, l.items.end(), [](const Item& i) { return i.own != nullptr; }));
    l.again = keptItems > 0;
    l.entries = _entriesStamp;
    l.layers = layers;
    l.items.resize(keptItems);
    while (!l.heavy.empty() && l.heavy.back() >= keptItems) l.heavy.pop_back();
    const size_t first = _order.size();
    _order.insert(_order.end(), l.records.begin(), l.records.begin() + static_cast<std::ptrdiff_t>(keptRecords));
    _planned += keptRecords;
    // Only the renderers are listed here, not read: a renderer without a
    // mesh is told apart where it is brought up, its record left unused.
    int sequence = static_cast<int>(keptItems);
    for (size_t i = from; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.shown || !LayerMask::Contains(layers, e.layer)) continue;
        const int at = sequence++;
        MeshRecord* record = e.mesh != nullptr ? &Record(*e.mesh) : nullptr;
        const bool heavy = record != nullptr && record->masked;
        if (heavy) l.heavy.push_back(static_cast<uint32_t>(l.items.size()));
        l.items.push_back({e.sortingLayer, e.sortingOrder, 0.0f, at, &e, 0, false, false, heavy, nullptr, record});
    }
    l.records.assign(_order.begin() + static_cast<std::ptrdiff_t>(first), _order.end());
    return l.items;
}

void SdlWorldDrawer::EntriesChanged(size_t first) {
    ++_entriesStamp;
    _entriesSince.first = std::min(_entriesSince.first, first);
}

void SdlWorldDrawer::EndPlanning() {
    _entriesSince = {_entriesStamp, _entries.size()};
    ForgetRecords();
    std::erase_if(_orders, [this](const CameraOrder& o) { return o.frame != _frame; });
    std::erase_if(_cameraMasks, [this](const CameraMasks& m) { return m.frame != _frame; });
    std::erase_if(_listings, [this](const Listing& l) { return l.frame != _frame; });
    ++_frame;
}

void SdlWorldDrawer::ForgetRecords() {
    if (_planned != _records.size())
        for (auto it = _records.begin(); it != _records.end();)
            it = it->second.frame != _frame ? _records.erase(it) : std::next(it);
    _lastOrder.swap(_order);
    _order.clear();
    // Each record learns its place there when a lookup first needs it.
    _placesKnown = false;
    _planned = 0;
    _hint = 0;
}

namespace {

// Words that begin a camera's part, a step's and the vignette's in a
// frame's key, so parts of different lengths never read alike.
constexpr uint64_t kCameraWord = 0xCA00000000000000u;
constexpr uint64_t kStepWord = 0x5E00000000000000u;
constexpr uint64_t kCoverWord = 0x100u;
constexpr uint64_t kVignetteWord = 0x7100000000000000u;

// The vignette lies over the finished world image, sky included (the sky
// camera draws after the main one): the first camera's that has one.
template <typename Plans>
const PostProcess* VignetteOf(const Plans& plans) {
    for (const auto& plan : plans)
        if (plan.effects != nullptr && plan.effects->HasVignette()) return plan.effects;
    return nullptr;
}

}  // namespace

void SdlWorldDrawer::DrawCameras(const std::vector<Camera*>& cameras, bool keep) {
    std::vector<CameraPlan> plans(cameras.size());
    _key.Clear();
    if (keep) _copied = false;
    const bool taken =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return CameraImage::IsTaken(*c); });
    if (!keep || taken || !_picture.Possible()) {
        // Each camera planned under the size of the image it draws into, and painted at once.
        if (keep) _picture.Forget();
        for (size_t i = 0; i < cameras.size(); ++i) {
            const std::optional<ImageTarget> image = BeginImage(*cameras[i]);
            Plan(*cameras[i], plans[i]);
            Paint(plans[i], false);
            if (image) EndImage(*cameras[i], *image);
        }
        PaintVignette(plans);
        return;
    }
    SDL_Renderer* renderer = _painter.Renderer();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    _key.Add(static_cast<uint64_t>(cameras.size()));
    _key.Add(static_cast<const void*>(SDL_GetRenderTarget(renderer)));
    _key.Add(static_cast<uint64_t>(outputWidth) << 32 | static_cast<uint32_t>(outputHeight));
    _key.Add(_width);
    _key.Add(_height);
    for (size_t i = 0; i < cameras.size(); ++i) Plan(*cameras[i], plans[i]);
    if (const PostProcess* vignette = VignetteOf(plans)) {
        _key.Add(kVignetteWord);
        _key.Add(vignette->vignetteRadius);
        _key.Add(vignette->vignetteSoftness);
        for (float v : {vignette->vignetteColor.r, vignette->vignetteColor.g, vignette->vignetteColor.b}) _key.Add(v);
    }
    // The camera whose steps the key stops telling, if any: the picture
    // kept is the one up to there, and the rest is painted over it.
    size_t open = 0;
    while (open < plans.size() && plans[open].told == plans[open].steps.size()) ++open;
    const SdlKeptPicture::Step step = _picture.Next(_key);
    if (step == SdlKeptPicture::Step::Copy) {
        // The copy replaces every pixel: a clear waiting under the world is left out.
        _batchQuads.clear();
        _picture.Show();
        _copied = true;
        if (open == plans.size()) return;
        PaintSteps(plans[open], plans[open].told, false);
        for (size_t i = open + 1; i < plans.size(); ++i) Paint(plans[i], false);
        PaintVignette(plans);
        return;
    }
    const bool keeping = step == SdlKeptPicture::Step::PaintAndKeep;
    for (size_t i = 0; i < plans.size(); ++i) Paint(plans[i], keeping && i == open);
    PaintVignette(plans);
    if (keeping && open == plans.size()) _picture.Keep();
}

void SdlWorldDrawer::Plan(Camera& camera, CameraPlan& plan) {
    SetView(camera);
    _camera = &camera;
    plan.camera = &camera;
    plan.view = _view;
    plan.masks = MaskOutlines(camera);
    StampMasks(camera, plan.masks);
    plan.effects = camera.gameObject()->GetComponent<PostProcess>();
    plan.post = _post = plan.effects != nullptr ? plan.effects->Multiplier() : Color::White();

    const bool clears = camera.clearFlags == Camera::ClearFlags::SolidColor;
    _key.Add(kCameraWord | static_cast<uint64_t>(clears));
    if (clears)
        for (float v : {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b}) _key.Add(v);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) _key.Add(_view.worldToCamera(row, column));
    for (float v : {_view.focal, _view.aspect, _view.nearClip, _view.farClip, _post.r, _post.g, _post.b, _post.a})
        _key.Add(v);
    _key.Add(static_cast<uint64_t>(plan.masks.size()));
    for (const SdlPolygon& mask : plan.masks) {
        _key.Add(static_cast<uint64_t>(mask.size()));
        for (const SdlPoint& p : mask) {
            _key.Add(p.x);
            _key.Add(p.y);
        }
    }

    // Meshes out of view draw nothing: left out before the sort, which
    // orders the rest as it would have among all (no two items compare equal).
    // With enough items to pay for it, everything an item needs that does
    // not depend on the others (its record's facts and sphere, the view
    // test, its distance, and the mesh's triangles, which the camera moving
    // works out again for every mesh in view) is shared out over the group,
    // each thread writing only its items, their records and its own scratch;
    // what is ordered (the records' order, the items kept, their versions,
    // the steps and the key) stays on this thread in the entries' order.
    ForkJoin& group = PlanningGroup();
    const size_t entries = _entries.size();
    const bool several = group.Threads() > 1;
    _items.clear();
    // Camera::DrawsLayer's test, in line.
    const uint32_t layers = camera.cullingMask;
    if (several) {
        std::vector<Item>& listed = ListItems(camera, layers);
        const std::vector<uint32_t>& heavyItems = _listed->heavy;
        const bool again = _listed->again;
        // Items [from, to): each refreshed, tested and brought up, or left
        // waiting when its record's mesh must be measured again (the
        // measures are shared: that is done after, on this thread).
        auto bringOne = [this, again](Item& item, Scratch& scratch) {
            const Entry& e = *item.entry;
            item.sortingLayer = e.sortingLayer;
            item.sortingOrder = e.sortingOrder;
            item.distance = ToCamera(e.position).z;
            item.shown = item.waiting = false;
            // A record planned again without looking it up.
            if (again && item.own != nullptr) item.own->frame = _frame;
            item.record = e.mesh != nullptr && !e.mesh->mesh ? nullptr : item.own;
            if (item.record == nullptr) {
                item.shown = true;
                return;
            }
            item.waiting = !Refresh(*item.record, *e.mesh, e.toWorld, false);
            if (item.waiting) return;
            item.shown = !item.record->usable || InView(item.record->centre, item.record->radius);
            if (item.shown && item.record->usable)
                item.record->fresh = BringUp(*item.record, *e.mesh, e.toWorld, scratch);
        };
        // Those of [from, to) that are not heavy, or all of them.
        auto bring = [&listed, &bringOne](size_t from, size_t to, bool all, Scratch& scratch) {
            for (size_t at = from; at < to; ++at) {
                constexpr size_t kAhead = 4;
                if (at + 2 * kAhead < to)
                    if (const MeshRenderer* r = listed[at + 2 * kAhead].entry->mesh) __builtin_prefetch(&r->mesh);
                if (at + kAhead < to)
                    if (const MeshRenderer* r = listed[at + kAhead].entry->mesh; r != nullptr && r->mesh) {
                        __builtin_prefetch(&r->mesh->vertices);
                        __builtin_prefetch(&r->mesh->subMeshes);
                    }
                if (all || !listed[at].heavy) bringOne(listed[at], scratch);
            }
        };
        const size_t count = listed.size();
        const bool shared = count >= _fewestShared;
        if (shared) {
            _scratch.resize(static_cast<size_t>(group.Threads()));
            // Pieces of a few items each, so that threads that come late or
            // meet the bigger meshes still finish together; before them,
            // one piece for each mesh that was heavy when listed (cut to
            // the masks), so that none is taken last.
            constexpr size_t kPiecesPerThread = 8;
            const size_t pieces = std::min(count, static_cast<size_t>(group.Threads()) * kPiecesPerThread);
            const size_t heavy = heavyItems.size();
            _found.resize(pieces);
            group.Run(heavy + pieces,
                      [&bring, &bringOne, &listed, &heavyItems, this, count, pieces, heavy](size_t piece, int slot) {
                          Scratch& scratch = _scratch[static_cast<size_t>(slot)];
                          if (piece < heavy) return bringOne(listed[heavyItems[piece]], scratch);
                          piece -= heavy;
                          const size_t from = count * piece / pieces, to = count * (piece + 1) / pieces;
                          bring(from, to, false, scratch);
                          // What the drawing thread looks at next, found while
                          // this thread's writes are at hand: those in view or
                          // waiting, and the heavy ones, which their own
                          // pieces may still be writing.
                          std::vector<uint32_t>& found = _found[piece].items;
                          found.clear();
                          for (size_t at = from; at < to; ++at)
                              if (const Item& i = listed[at]; i.heavy || i.shown || i.waiting)
                                  found.push_back(static_cast<uint32_t>(at));
                      });
        } else {
            bring(0, count, true, _scratch.front());
        }
        // Those in view, in their order, the waiting ones brought up here;
        // when shared, only those the pieces found (most are out of view).
        // A mesh in view that came to be cut to the masks, or ceased to,
        // is brought up in a piece of its own or no longer from the next frame.
        bool heavier = false;
        auto take = [this, &heavier](Item& item) {
            if (item.waiting) {
                const Entry& e = *item.entry;
                MeshRecord& record = *item.record;
                Refresh(record, *e.mesh, e.toWorld, true);
                item.shown = !record.usable || InView(record.centre, record.radius);
                if (item.shown && record.usable) record.fresh = BringUp(record, *e.mesh, e.toWorld, _scratch.front());
            }
            if (!item.shown) return;
            if (const bool heavy = item.record != nullptr && item.record->masked; heavy != item.heavy) {
                item.heavy = heavy;
                heavier = true;
            }
            item.place = static_cast<int>(_items.size());
            _items.push_back(item);
        };
        if (shared) {
            for (const Found& found : _found)
                for (const uint32_t at : found.items) take(listed[at]);
        } else {
            for (Item& item : listed) take(item);
        }
        if (heavier) {
            _listed->heavy.clear();
            for (size_t at = 0; at < listed.size(); ++at)
                if (listed[at].heavy) _listed->heavy.push_back(static_cast<uint32_t>(at));
        }
    } else {
        int sequence = 0;
        for (size_t i = 0; i < entries; ++i) {
            // The renderers and their meshes lie all over memory: each asked
            // for ahead, the renderer first and then the mesh it holds.
            constexpr size_t kAhead = 8;
            if (i + 2 * kAhead < entries)
                if (const MeshRenderer* r = _entries[i + 2 * kAhead].mesh) __builtin_prefetch(&r->mesh);
            if (i + kAhead < entries)
                if (const MeshRenderer* r = _entries[i + kAhead].mesh; r != nullptr && r->mesh) {
                    __builtin_prefetch(&r->mesh->vertices);
                    __builtin_prefetch(&r->mesh->subMeshes);
                }
            const Entry& e = _entries[i];
            if (!e.shown || !LayerMask::Contains(layers, e.layer)) continue;
            const int at = sequence++;
            MeshRecord* record = nullptr;
            if (e.mesh != nullptr && e.mesh->mesh) {
                record = &Record(*e.mesh);
                Refresh(*record, *e.mesh, e.toWorld, true);
                if (record->usable && !InView(record->centre, record->radius)) continue;
            }
            _items.push_back({e.sortingLayer, e.sortingOrder, ToCamera(e.position).z, at, &e,
                              static_cast<int>(_items.size()), true, false, false, record, record});
        }
    }
    SortItems(camera);

    plan.steps.clear();
    plan.told = 0;
    // The key stops at the first step it cannot tell (or stopped at an earlier camera's).
    bool telling = !_key.Sealed();
    auto untold = [&] {
        if (telling) plan.told = plan.steps.size();
        telling = false;
        _key.Seal();
    };
    for (size_t at = 0; at < _items.size(); ++at) {
        const Item& item = _items[at];
        // Most meshes are out of view and cost little but the fetches of
        // their entry, renderer, mesh and record: each asked for ahead.
        constexpr size_t kAhead = 8;
        if (at + 2 * kAhead < _items.size()) {
            const char* entry = reinterpret_cast<const char*>(_items[at + 2 * kAhead].entry);
            __builtin_prefetch(entry);
            __builtin_prefetch(entry + sizeof(Entry) - 1);
        }
        if (at + kAhead < _items.size()) __builtin_prefetch(_items[at + kAhead].entry->mesh);
        if (at + kAhead / 2 < _items.size())
            if (const MeshRenderer* r = _items[at + kAhead / 2].entry->mesh; r != nullptr && r->mesh)
                __builtin_prefetch(r->mesh.get());
        const Entry& e = *item.entry;
        Step step{Step::Kind::Mesh, &e, nullptr, {}, Color::White(), nullptr, SpriteMaskInteraction::None};
        if (e.mesh != nullptr) {
            bool missing = false;
            step.image = PlanMesh(*e.mesh, e.toWorld, item.record, several, missing);
            if (missing) {
                step.kind = Step::Kind::MissingMesh;
                untold();
                plan.steps.push_back(step);
            } else if (step.image != nullptr) {
                // One that covers the image in one colour is told by its colour.
                const MeshImage& image = *step.image;
                _key.Add(kStepWord | (image.covers ? kCoverWord : 0u));
                if (image.covers) {
                    const SdlFillVertex& c = image.corners.front();
                    _key.Add(static_cast<uint64_t>(c.r) << 16 | static_cast<uint64_t>(c.g) << 8 | c.b);
                }
                else
                    _key.Add(image.version);
                plan.steps.push_back(step);
            }
        }
        if (e.sprite != nullptr && PlanSprite(*e.sprite, plan.masks.empty(), step)) {
            if (step.kind == Step::Kind::Placeholder) untold();
            _key.Add(kStepWord | static_cast<uint64_t>(step.kind));
            for (const SdlPoint& p : step.quad) {
                _key.Add(p.x);
                _key.Add(p.y);
            }
            for (float v : {step.color.r, step.color.g, step.color.b, step.color.a}) _key.Add(v);
            if (step.kind == Step::Kind::Texture) {
                const std::shared_ptr<Texture>& texture = e.sprite->sprite->GetTexture();
                _key.Add(texture);
                _key.Add(texture->Version());
            }
            _key.Add(static_cast<uint64_t>(step.rule));
            plan.steps.push_back(step);
        }
        if (e.particles != nullptr) {
            step.kind = Step::Kind::Particles;
            untold();
            plan.steps.push_back(step);
        }
    }
    if (telling) plan.told = plan.steps.size();
}

void SdlWorldDrawer::Paint(const CameraPlan& plan, bool keep) {
    // A camera that does not clear joins its triangles to those of the one
    // before, one run for the painter to fill nearest first (the sky's under
    // the floor's). The clear is an opaque fill among them, the farthest of
    // its camera's run: filled last, it writes only what nothing over it covers.
    const Camera& camera = *plan.camera;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color bg = camera.backgroundColor;
        ClearUnder(Color(bg.r, bg.g, bg.b, 1.0f));
    }
    PaintSteps(plan, 0, keep);
}

void SdlWorldDrawer::ClearUnder(const Color& colour) {
    _batchQuads.push_back({_indexCount / 3,
                           {SdlPoint{0, _height}, SdlPoint{0, 0}, SdlPoint{_width, 0}, SdlPoint{_width, _height}},
                           colour});
}

void SdlWorldDrawer::PaintSteps(const CameraPlan& plan, size_t from, bool keep) {
    _view = plan.view;
    _camera = plan.camera;
    _post = plan.post;
    _masks.SetMasks(plan.masks);
    for (size_t i = from; i < plan.steps.size(); ++i) {
        const Step& step = plan.steps[i];
        // The picture is kept as painted up to the first untold step; when
        // it is not, the triangles on either side stay one run (the pixels
        // are those of painting them in order either way).
        if (i == plan.told && keep) {
            Flush();
            _picture.Keep();
        }
        switch (step.kind) {
        case Step::Kind::Mesh:
            Emit(*step.image);
            break;
        case Step::Kind::MissingMesh:
            DrawMissingMesh(*step.entry->mesh, step.entry->toWorld);
            break;
        case Step::Kind::Texture:
            // Among the waiting triangles, which the painter fills it with where it can.
            _batchQuads.push_back({_indexCount / 3, step.quad, step.color, step.texture,
                                   _textures.Pixels(step.entry->sprite->sprite->GetTexture())});
            break;
        case Step::Kind::Plate: {
            // Clipped by the masks: drawn as a plain plate of its colour,
            // among the waiting triangles.
            const SdlQuad& q = step.quad;
            const Color c = step.color;
            DrawClipped({q[0], q[1], q[2], q[0], q[2], q[3]}, {c, c, c, c, c, c}, step.rule);
            break;
        }
        case Step::Kind::Placeholder:
            Flush();
            _painter.DrawPlaceholder(step.quad, step.color, step.entry->sprite->sprite->Path());
            break;
        case Step::Kind::Particles:
            DrawParticles(*step.entry->particles);
            break;
        }
    }
}

void SdlWorldDrawer::PaintVignette(const std::vector<CameraPlan>& plans) {
    Flush();
    if (const PostProcess* vignette = VignetteOf(plans)) DrawVignette(*vignette);
}

void SdlWorldDrawer::SetView(const Camera& camera) {
    const Transform* t = camera.transform();
    _view.worldToCamera = Matrix4x4::Rotate(t->Rotation().Inverse()) * Matrix4x4::Translate(-t->Position());
    const float halfFov = camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f;
    _view.focal = 1.0f / std::tan(halfFov);
    _view.aspect = _height > 0.0f ? _width / _height : 1.0f;
    _view.nearClip = camera.nearClipPlane;
    _view.farClip = camera.farClipPlane;
    _sideX = _view.focal / _view.aspect;
    _sideY = _view.focal;
    _sideLengthX = std::sqrt(_sideX * _sideX + 1.0f);
    _sideLengthY = std::sqrt(_sideY * _sideY + 1.0f);
}

SdlPoint SdlWorldDrawer::ToScreen(const Vector3& p) const {
    // Points on the camera plane have no projection; keep them finite.
    const float z = std::fabs(p.z) < 1e-6f ? (p.z < 0.0f ? -1e-6f : 1e-6f) : p.z;
    const float ndcX = p.x * _view.focal / _view.aspect / z;
    const float ndcY = p.y * _view.focal / z;
    return SdlPoint{(ndcX + 1.0f) * 0.5f * _width, _height - (ndcY + 1.0f) * 0.5f * _height};
}

void SdlWorldDrawer::Flush() {
    CopyPending();
    if (!_batchQuads.empty() || _indexCount > 0)
        _painter.DrawCorners(std::span<const SdlFillVertex>(_batchCorners.data(), _cornerCount), _batchOpaque,
                             std::span<const int>(_batchIndices.data(), _indexCount), _batchQuads);
    _cornerCount = _indexCount = 0;
    _batchOpaque = true;
    _batchQuads.clear();
}

void SdlWorldDrawer::DrawVignette(const PostProcess& post) {
    // Past this distance every point of the image (a corner is at 0.71) is covered.
    constexpr float kOuter = 0.75f;
    constexpr int kSegments = 48;
    constexpr int kRings = 8;
    const float inner = std::max(0.0f, post.vignetteRadius - post.vignetteSoftness);
    if (inner >= kOuter) return;
    const float rim = std::clamp(post.vignetteRadius, inner, kOuter);
    // Distances of the ring edges: the soft band in steps, then the full band out to the corners.
    std::vector<float> radii;
    for (int i = 0; i <= kRings; ++i) radii.push_back(inner + (rim - inner) * static_cast<float>(i) / kRings);
    if (rim < kOuter) radii.push_back(kOuter);
    std::vector<SdlPoint> positions;
    std::vector<Color> colors;
    for (float d : radii) {
        const Color tint = post.VignetteTint(d);
        for (int k = 0; k < kSegments; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / kSegments;
            positions.push_back(SdlPoint{(0.5f + d * std::cos(angle)) * _width, (0.5f + d * std::sin(angle)) * _height});
            colors.push_back(tint);
        }
    }
    std::vector<int> indices;
    for (size_t r = 0; r + 1 < radii.size(); ++r) {
        for (int k = 0; k < kSegments; ++k) {
            const int a = static_cast<int>(r) * kSegments + k;
            const int b = static_cast<int>(r) * kSegments + (k + 1) % kSegments;
            const int c = a + kSegments, e = b + kSegments;
            indices.insert(indices.end(), {a, b, e, a, e, c});
        }
    }
    _painter.MultiplyTriangles(positions, colors, indices);
}

namespace {

// What a component draws. Renderers are final types: their exact type tells
// them apart without a cast per kind. Type infos compare by their names,
// too slow for every component of every frame, so the answer is kept per
// type info, in a table by its address (a clash only asks again).
enum class Drawn { Nothing, Mesh, Sprite, Particles };
Drawn DrawnKind(const Component& component) {
    struct Known {
        const std::type_info* type;
        Drawn kind;
    };
    thread_local std::array<Known, 256> known{};
    const std::type_info& type = typeid(component);
    Known& slot = known[(reinterpret_cast<uintptr_t>(&type) >> 4) % known.size()];
    if (slot.type == &type) return slot.kind;
    const Drawn kind = type == typeid(MeshRenderer)     ? Drawn::Mesh
                       : type == typeid(SpriteRenderer) ? Drawn::Sprite
                       : type == typeid(ParticleSystem) ? Drawn::Particles
                                                        : Drawn::Nothing;
    slot = {&type, kind};
    return kind;
}

// The first slot of an object's address in a table of 2^bits slots.
size_t AddressSlot(const GameObject* object, int bits) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15u) >> (64 - bits));
}

}  // namespace

void SdlWorldDrawer::Walk(GameObject* object, int parent, int last) {
    // The walk goes down from the roots through active objects only.
    if (!object->ActiveSelf()) return;
    if (last >= 0 && _lastWalk[static_cast<size_t>(last)].stamp == object->ShapeStamp()) {
        KeepSubtree(static_cast<uint32_t>(last), parent);
        return;
    }
    const size_t node = _walk.size();
    const size_t first = _walkRenderers.size();
    const Transform* t = object->transform();
    WalkNode& added = _walk.emplace_back();
    added.transform = t;
    added.parent = parent;
    added.object = object;
    added.stamp = object->ShapeStamp();
    added.localPosition = t->LocalPosition();
    added.localRotation = t->LocalRotation();
    added.localScale = t->LocalScale();
    if (last >= 0) {
        // What was worked out from the pose it had stands while the pose
        // does; otherwise (it moved, or another object now lives at the
        // address) it and what is kept below it are worked out again.
        const WalkNode& was = _lastWalk[static_cast<size_t>(last)];
        if (std::memcmp(&was.localPosition, &added.localPosition, sizeof(Vector3)) == 0 &&
            std::memcmp(&was.localRotation, &added.localRotation, sizeof(Quaternion)) == 0 &&
            std::memcmp(&was.localScale, &added.localScale, sizeof(Vector3)) == 0) {
            added.position = was.position;
            added.world = was.world;
            added.positionKnown = was.positionKnown;
            added.worldKnown = was.worldKnown;
        } else {
            _movedNodes.push_back(static_cast<uint32_t>(node));
        }
    }
    added.firstRenderer = static_cast<uint32_t>(first);
    bool sprites = false, particles = false;
    for (const auto& component : object->Components()) {
        const Drawn kind = DrawnKind(*component);
        if (kind == Drawn::Mesh)
            _walkRenderers.push_back({static_cast<MeshRenderer*>(component.get()), nullptr, nullptr});
        sprites = sprites || kind == Drawn::Sprite;
        particles = particles || kind == Drawn::Particles;
    }
    for (const auto& component : object->Components())
        if (sprites && DrawnKind(*component) == Drawn::Sprite)
            _walkRenderers.push_back({nullptr, static_cast<SpriteRenderer*>(component.get()), nullptr});
    for (const auto& component : object->Components())
        if (particles && DrawnKind(*component) == Drawn::Particles)
            _walkRenderers.push_back({nullptr, nullptr, static_cast<ParticleSystem*>(component.get())});
    _walk[node].renderers = static_cast<uint32_t>(_walkRenderers.size() - first);
    ReadFacts(node);
    // Below a node met for the first time nothing of the last walk is taken.
    const uint32_t next = last >= 0 ? static_cast<uint32_t>(last) + 1 : 0;
    const uint32_t end = last >= 0 ? _lastWalk[static_cast<size_t>(last)].end : 0;
    WalkChildren(object->Children(), static_cast<int>(node), next, end);
    // An object that draws nothing and leads to nothing drawn is not kept.
    if (_walk[node].renderers == 0 && _walk.size() == node + 1) {
        _walk.pop_back();
        if (!_movedNodes.empty() && _movedNodes.back() == node) _movedNodes.pop_back();
    } else
        _walk[node].end = static_cast<uint32_t>(_walk.size());
}

void SdlWorldDrawer::WalkChildren(std::span<GameObject* const> children, int parent, uint32_t next,
                                  uint32_t end) {
    // A child not among the next few of the last walk is walked afresh (it
    // is new, leads to nothing drawn, or moved among its siblings): looking
    // further would make a long list of new children slow.
    constexpr int kLookAhead = 8;
    for (GameObject* child : children) {
        int last = -1;
        uint32_t at = next;
        for (int tries = 0; at < end && tries < kLookAhead; ++tries, at = _lastWalk[at].end)
            if (_lastWalk[at].object == child) {
                last = static_cast<int>(at);
                next = _lastWalk[at].end;
                break;
            }
        Walk(child, parent, last);
    }
}

void SdlWorldDrawer::KeepSubtree(uint32_t from, int parent) {
    const uint32_t to = _lastWalk[from].end;
    const WalkNode& tail = _lastWalk[to - 1];
    const uint32_t firstRenderer = _lastWalk[from].firstRenderer;
    const uint32_t endRenderer = tail.firstRenderer + tail.renderers;
    const auto shift = static_cast<int>(_walk.size()) - static_cast<int>(from);
    const auto rendererShift = static_cast<uint32_t>(_walkRenderers.size()) - firstRenderer;
    _walkRenderers.insert(_walkRenderers.end(), _lastWalkRenderers.begin() + firstRenderer,
                          _lastWalkRenderers.begin() + endRenderer);
    const size_t at = _walk.size();
    _walk.insert(_walk.end(), _lastWalk.begin() + from, _lastWalk.begin() + to);
    for (size_t i = at; i < _walk.size(); ++i) {
        WalkNode& n = _walk[i];
        n.parent = i == at ? parent : n.parent + shift;
        n.end = static_cast<uint32_t>(static_cast<int>(n.end) + shift);
        n.firstRenderer += rendererShift;
    }
}

const Matrix4x4& SdlWorldDrawer::NodeWorld(size_t node) {
    WalkNode& n = _walk[node];
    if (!n.worldKnown) {
        const Matrix4x4 local = Matrix4x4::TRS(n.localPosition, n.localRotation, n.localScale);
        n.world = n.parent < 0 ? local : NodeWorld(static_cast<size_t>(n.parent)) * local;
        n.worldKnown = true;
    }
    return n.world;
}

const Vector3& SdlWorldDrawer::NodePosition(size_t node) {
    WalkNode& n = _walk[node];
    if (!n.positionKnown) {
        // Most ancestors are neither turned nor scaled (holders of other
        // objects): they only move the point. Scaling by one is exact, and
        // turning by no turn adds zeros, which can change no more than the
        // sign of a zero, and the position only orders renderers by distance.
        constexpr Quaternion kUnturned = Quaternion::Identity();
        Vector3 p = n.localPosition;
        for (int k = n.parent; k >= 0; k = _walk[static_cast<size_t>(k)].parent) {
            const WalkNode& a = _walk[static_cast<size_t>(k)];
            const Vector3& scale = a.localScale;
            if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) p = Vector3::Scale(scale, p);
            if (!(a.localRotation == kUnturned)) p = a.localRotation * p;
            p = p + a.localPosition;
        }
        n.position = p;
        n.positionKnown = true;
    }
    return n.position;
}

void SdlWorldDrawer::IndexWalk(size_t from) {
    const size_t mask = _nodeTable.size() - 1;
    auto add = [this](size_t node, size_t mask) {
        size_t at = AddressSlot(_walk[node].object, _nodeTableBits);
        while (_nodeTable[at].object != nullptr) at = (at + 1) & mask;
        _nodeTable[at] = {_walk[node].object, static_cast<uint32_t>(node)};
    };
    // The nodes kept in place keep their slots, while the table stays at
    // most half full: the last walk's nodes after them leave it, and the
    // new ones come.
    if (from > 0 && _nodeTable.size() >= 2 * _walk.size()) {
        for (const WalkNode& gone : _lastWalk) {
            size_t at = AddressSlot(gone.object, _nodeTableBits);
            while (_nodeTable[at].object != gone.object) at = (at + 1) & mask;
            // Those after it in its run that a probe would no longer reach move up into the gap.
            for (size_t next = (at + 1) & mask; _nodeTable[next].object != nullptr; next = (next + 1) & mask) {
                const size_t home = AddressSlot(_nodeTable[next].object, _nodeTableBits);
                const bool reached = at <= next ? (at < home && home <= next) : (at < home || home <= next);
                if (reached) continue;
                _nodeTable[at] = _nodeTable[next];
                at = next;
            }
            _nodeTable[at] = {nullptr, 0};
        }
        for (size_t i = from; i < _walk.size(); ++i) add(i, mask);
        return;
    }
    int bits = 4;
    while ((size_t{1} << bits) < 2 * _walk.size()) ++bits;
    _nodeTableBits = bits;
    _nodeTable.assign(size_t{1} << bits, NodeSlot{nullptr, 0});
    for (size_t i = 0; i < _walk.size(); ++i) add(i, _nodeTable.size() - 1);
}

int SdlWorldDrawer::FindNode(const GameObject* object) const {
    if (_nodeTable.empty()) return -1;
    const size_t mask = _nodeTable.size() - 1;
    for (size_t at = AddressSlot(object, _nodeTableBits);; at = (at + 1) & mask) {
        const NodeSlot& slot = _nodeTable[at];
        if (slot.object == object) return static_cast<int>(slot.node);
        if (slot.object == nullptr) return -1;
    }
}

bool SdlWorldDrawer::ReadPose(size_t node) {
    // Compared bit for bit, so what is worked out again from an unchanged
    // pose could not differ.
    WalkNode& n = _walk[node];
    const Transform& t = *n.transform;
    if (std::memcmp(&n.localPosition, &t.LocalPosition(), sizeof(Vector3)) == 0 &&
        std::memcmp(&n.localRotation, &t.LocalRotation(), sizeof(Quaternion)) == 0 &&
        std::memcmp(&n.localScale, &t.LocalScale(), sizeof(Vector3)) == 0)
        return false;
    n.localPosition = t.LocalPosition();
    n.localRotation = t.LocalRotation();
    n.localScale = t.LocalScale();
    return true;
}

bool SdlWorldDrawer::ReadFacts(size_t node) {
    WalkNode& n = _walk[node];
    n.layer = n.object->layer();
    bool turned = false;
    for (uint32_t k = 0; k < n.renderers; ++k) {
        WalkRenderer& r = _walkRenderers[n.firstRenderer + k];
        bool shown = false;
        if (r.mesh != nullptr || r.sprite != nullptr) {
            const Renderer& drawn = r.mesh != nullptr ? static_cast<const Renderer&>(*r.mesh) : *r.sprite;
            shown = drawn.enabled();
            r.sortingLayer = drawn.sortingLayer();
            r.sortingOrder = drawn.sortingOrder();
        } else {
            shown = r.particles->enabled() && r.particles->particleCount() > 0;
        }
        turned = turned || shown != r.shown;
        r.shown = shown;
    }
    return turned;
}

void SdlWorldDrawer::WriteEntry(size_t node, const WalkRenderer& r) {
    Entry& e = _entries[static_cast<size_t>(r.entry)];
    if (e.layer != _walk[node].layer || e.shown != r.shown) EntriesChanged(static_cast<size_t>(r.entry));
    e.layer = _walk[node].layer;
    e.shown = r.shown;
    e.sortingLayer = r.sortingLayer;
    e.sortingOrder = r.sortingOrder;
    e.position = NodePosition(node);
    if (r.mesh != nullptr) e.toWorld = NodeWorld(node);
}

void SdlWorldDrawer::ListEntries(size_t from) {
    const size_t kept = from == 0 ? 0 : _walk[from - 1].firstRenderer + _walk[from - 1].renderers;
    const Entry* const base = _entries.data();
    _entries.resize(kept);
    for (size_t i = from; i < _walk.size(); ++i) {
        const WalkNode& n = _walk[i];
        for (uint32_t k = 0; k < n.renderers; ++k) {
            WalkRenderer& r = _walkRenderers[n.firstRenderer + k];
            r.entry = static_cast<int>(_entries.size());
            _entries.push_back({n.layer, r.shown, r.sortingLayer, r.sortingOrder, NodePosition(i), r.mesh, r.sprite,
                                r.particles, r.mesh != nullptr ? NodeWorld(i) : Matrix4x4{}});
        }
    }
    EntriesChanged(_entries.data() == base ? kept : 0);
}

void SdlWorldDrawer::Collect() {
    std::span<GameObject* const> changed;
    const bool told = World::ChangesSince(_changeMark, changed);
    const bool kept = _walkKept;
    bool walked = false, list = false;
    _readNodes.clear();
    _movedNodes.clear();
    // The leading nodes of the walk that stand in place, with their entries.
    size_t keptNodes = 0;
    if (!_walkKept || _walkVersion != World::StructureVersion()) {
        // The new walk takes from the last what it can (a HUD object made
        // rebuilds none of the floor's walk); a forgotten one gives nothing.
        // The roots that lead it and whose shape stood (the floor, while
        // effects and numbers come and go after it) are kept where they
        // are, not copied, and so are those between them that give
        // nothing: one the walk does not hold gave nothing, and still does
        // while its shape stood since; otherwise it is walked to find out.
        const std::vector<GameObject*> roots = World::Roots();
        size_t keptRoots = 0;
        for (; _walkKept && keptRoots < roots.size(); ++keptRoots) {
            GameObject* root = roots[keptRoots];
            if (keptNodes < _walk.size() && _walk[keptNodes].object == root) {
                if (!root->ActiveSelf() || _walk[keptNodes].stamp != root->ShapeStamp()) break;
                keptNodes = _walk[keptNodes].end;
                continue;
            }
            if (FindNode(root) >= 0) break;
            if (root->ShapeStamp() <= _walkVersion) continue;
            // Walked after the last walk's nodes, and taken back if it gave any.
            const size_t nodes = _walk.size(), renderers = _walkRenderers.size();
            Walk(root, -1, -1);
            if (_walk.size() == nodes) continue;
            _walk.resize(nodes);
            _walkRenderers.resize(renderers);
            break;
        }
        const size_t keptRenderers =
            keptNodes == 0 ? 0 : _walk[keptNodes - 1].firstRenderer + _walk[keptNodes - 1].renderers;
        // The rest of the last walk, numbered from its start, is what the new one takes from.
        _lastWalk.assign(_walk.begin() + static_cast<std::ptrdiff_t>(keptNodes), _walk.end());
        _lastWalkRenderers.assign(_walkRenderers.begin() + static_cast<std::ptrdiff_t>(keptRenderers),
                                  _walkRenderers.end());
        if (!_walkKept) _lastWalk.clear();
        for (WalkNode& n : _lastWalk) {
            n.parent = n.parent < 0 ? -1 : n.parent - static_cast<int>(keptNodes);
            n.end -= static_cast<uint32_t>(keptNodes);
            n.firstRenderer -= static_cast<uint32_t>(keptRenderers);
        }
        _walk.resize(keptNodes);
        _walkRenderers.resize(keptRenderers);
        WalkChildren(std::span<GameObject* const>(roots).subspan(keptRoots), -1, 0,
                     static_cast<uint32_t>(_lastWalk.size()));
        _walkKept = true;
        _walkVersion = World::StructureVersion();
        IndexWalk(keptNodes);
        walked = list = true;
    }
    // What a kept walk took from the last stands but for what changed since:
    // the objects the world noted, or every one when it lost track.
    if (kept) {
        auto reread = [&](size_t node) {
            _readNodes.push_back(static_cast<uint32_t>(node));
            if (ReadPose(node)) _movedNodes.push_back(static_cast<uint32_t>(node));
            list = ReadFacts(node) || list;
        };
        if (!told) {
            for (size_t i = 0; i < _walk.size(); ++i) reread(i);
        } else {
            for (const GameObject* object : changed)
                if (object != nullptr)
                    if (const int node = FindNode(object); node >= 0) reread(static_cast<size_t>(node));
        }
    }
    // A moved node's subtree is worked out again, each once, ancestors first.
    std::sort(_movedNodes.begin(), _movedNodes.end());
    size_t roots = 0;
    uint32_t covered = 0;
    for (const uint32_t node : _movedNodes) {
        if (node < covered) continue;
        covered = _walk[node].end;
        _movedNodes[roots++] = node;
        for (uint32_t k = node; k < covered; ++k) _walk[k].positionKnown = _walk[k].worldKnown = false;
    }
    _movedNodes.resize(roots);
    _listChanged = list;
    // The nodes walked again listed afresh; those kept in place only
    // rewrite what changed, as in a frame without a walk.
    if (walked) ListEntries(keptNodes);
    const size_t listed = walked ? keptNodes : _walk.size();
    auto rewrite = [&](size_t node) {
        if (node >= listed) return;
        const WalkNode& n = _walk[node];
        for (uint32_t k = 0; k < n.renderers; ++k) {
            const WalkRenderer& r = _walkRenderers[n.firstRenderer + k];
            if (r.entry >= 0) WriteEntry(node, r);
        }
    };
    for (const uint32_t node : _movedNodes)
        for (uint32_t k = node; k < _walk[node].end; ++k) rewrite(k);
    for (const uint32_t node : _readNodes) rewrite(node);
    // Planning reads every entry next; kept from the last frame, most have
    // left the cache since, so all are asked for now, well ahead of their turn.
    constexpr size_t kLine = 64;
    const char* at = reinterpret_cast<const char*>(_entries.data());
    for (const char* const end = at + _entries.size() * sizeof(Entry); at < end; at += kLine)
        __builtin_prefetch(at);
}

void SdlWorldDrawer::Forget() {
    _walkKept = false;
    _picture.Forget();
    _records.clear();
    _lastOrder.clear();
    _order.clear();
    _planned = 0;
    _hint = 0;
    _orders.clear();
    _listings.clear();
    EntriesChanged(0);
}

void SdlWorldDrawer::SortItems(const Camera& camera) {
    auto before = [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    };
    auto kept =
        std::find_if(_orders.begin(), _orders.end(), [&](const auto& o) { return o.camera == &camera; });
    if (kept == _orders.end()) kept = _orders.insert(_orders.end(), {&camera, 0, {}});
    kept->frame = _frame;
    std::vector<int>& order = kept->places;
    // No two items compare equal, so items in order are in the one order
    // the sort gives: last frame's, when the items still stand in it.
    if (order.size() == _items.size()) {
        _sortedItems.clear();
        for (int place : order) _sortedItems.push_back(_items[static_cast<size_t>(place)]);
        if (std::is_sorted(_sortedItems.begin(), _sortedItems.end(), before)) {
            _items.swap(_sortedItems);
            return;
        }
    }
    std::sort(_items.begin(), _items.end(), before);
    order.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) order[i] = _items[i].place;
}

void SdlWorldDrawer::Sphere(const Matrix4x4& toWorld, float reach, Vector3& centre, float& radius) {
    float scale = 0.0f;
    for (int column = 0; column < 3; ++column) {
        const float x = toWorld(0, column), y = toWorld(1, column), z = toWorld(2, column);
        scale = std::max(scale, x * x + y * y + z * z);
    }
    // A little more than the bounding sphere, so rounding never hides an edge.
    radius = std::sqrt(reach * scale) * 1.001f + 1e-3f;
    centre = Vector3(toWorld(0, 3), toWorld(1, 3), toWorld(2, 3));
}

bool SdlWorldDrawer::InView(const Vector3& centre, float r) const {
    const Vector3 c = ToCamera(centre);
    if (c.z + r < _view.nearClip) return false;
    // Distances to the four side planes of the view, outward positive.
    const float fx = _sideX, fy = _sideY, lx = _sideLengthX, ly = _sideLengthY;
    return (c.x * fx - c.z) / lx <= r && (-c.x * fx - c.z) / lx <= r && (c.y * fy - c.z) / ly <= r &&
           (-c.y * fy - c.z) / ly <= r;
}

bool SdlWorldDrawer::Project(const Matrix4x4& toWorld, const std::vector<Vector3>& local,
                             std::vector<SdlPoint>& screen, std::vector<float>& depth) const {
    const Matrix4x4 toCamera = _view.worldToCamera * toWorld;
    const size_t count = local.size();
    screen.resize(count);
    depth.resize(count);
    // MultiplyPoint3x4 and ToScreen worked out in line, the same products
    // in the same order, with what they read held in locals rather than
    // read again for every vertex through the outputs' stores.
    const float* m = toCamera.m;
    const float m00 = m[0], m01 = m[4], m02 = m[8], m03 = m[12];
    const float m10 = m[1], m11 = m[5], m12 = m[9], m13 = m[13];
    const float m20 = m[2], m21 = m[6], m22 = m[10], m23 = m[14];
    const float focal = _view.focal, aspect = _view.aspect, nearClip = _view.nearClip, farClip = _view.farClip;
    const float width = _width, height = _height;
    const Vector3* in = local.data();
    SdlPoint* out = screen.data();
    float* outDepth = depth.data();
    // Four points at a time, lane by lane the same operations in the same
    // order as one at a time (the divisions are most of the cost).
    using Four = float __attribute__((vector_size(16)));
    using Mask = int32_t __attribute__((vector_size(16)));
    auto all = [](float v) { return Four{v, v, v, v}; };
    const Four tiny = all(1e-6f), minusTiny = all(-1e-6f), zero = all(0.0f), one = all(1.0f), half = all(0.5f);
    Mask behind = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Vector3* p = in + i;
        const Four px = {p[0].x, p[1].x, p[2].x, p[3].x};
        const Four py = {p[0].y, p[1].y, p[2].y, p[3].y};
        const Four pz = {p[0].z, p[1].z, p[2].z, p[3].z};
        const Four x = all(m00) * px + all(m01) * py + all(m02) * pz + all(m03);
        const Four y = all(m10) * px + all(m11) * py + all(m12) * pz + all(m13);
        const Four z = all(m20) * px + all(m21) * py + all(m22) * pz + all(m23);
        // Points on the camera plane have no projection; keep them finite.
        const Mask onPlane = (z < tiny) & (z > minusTiny);
        const Mask negative = z < zero;
        const Mask nudged = (negative & std::bit_cast<Mask>(minusTiny)) | (~negative & std::bit_cast<Mask>(tiny));
        const Four w = std::bit_cast<Four>((onPlane & nudged) | (~onPlane & std::bit_cast<Mask>(z)));
        const Four ndcX = x * all(focal) / all(aspect) / w;
        const Four ndcY = y * all(focal) / w;
        const Four sx = (ndcX + one) * half * all(width);
        const Four sy = all(height) - (ndcY + one) * half * all(height);
        for (int k = 0; k < 4; ++k) {
            out[i + k] = SdlPoint{sx[k], sy[k]};
            outDepth[i + k] = z[k];
        }
        behind |= (z < all(nearClip)) | (z > all(farClip));
    }
    bool allInFront = (behind[0] | behind[1] | behind[2] | behind[3]) == 0;
    for (; i < count; ++i) {
        const Vector3 p = in[i];
        const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
        const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
        const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
        const float w = std::fabs(z) < 1e-6f ? (z < 0.0f ? -1e-6f : 1e-6f) : z;
        const float ndcX = x * focal / aspect / w;
        const float ndcY = y * focal / w;
        out[i] = SdlPoint{(ndcX + 1.0f) * 0.5f * width, height - (ndcY + 1.0f) * 0.5f * height};
        outDepth[i] = z;
        allInFront = allInFront & !(z < nearClip || z > farClip);
    }
    return allInFront;
}

std::vector<SdlPolygon> SdlWorldDrawer::MaskOutlines(const Camera& camera) const {
    std::vector<SdlPolygon> outlines;
    for (SpriteMask* mask : SpriteMask::AllActive()) {
        if (!camera.DrawsLayer(mask->gameObject()->layer())) continue;
        const Vector2 size = mask->sprite->Size() / SpriteRenderer::PixelsPerUnit;
        const Vector2 pivot = mask->sprite->Pivot();
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
        const std::vector<Vector3> corners = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        std::vector<SdlPoint> screen;
        std::vector<float> depth;
        if (Project(mask->transform()->LocalToWorldMatrix(), corners, screen, depth))
            outlines.push_back(std::move(screen));
    }
    return outlines;
}

void SdlWorldDrawer::Cut(SdlMaskClip& masks, const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                         const Color& post, SpriteMaskInteraction rule, std::vector<SdlFillVertex>& intoCorners,
                         bool& opaque, std::vector<int>& intoIndices) {
    const bool inside = rule == SpriteMaskInteraction::VisibleInsideMask;
    if (inside) masks.Focus(positions.data(), positions.size());
    for (size_t i = 0; i + 2 < positions.size(); i += 3) {
        // Clipped pieces take the colour of the triangle's first corner;
        // opaque ones replace what they cover, so a whole copy repeats nothing.
        const Color color = Times(colors[i], post);
        const SdlPieces& pieces = inside ? masks.Inside(&positions[i], color.a >= 1.0f) : masks.Outside(&positions[i]);
        if (pieces.sizes.empty()) continue;
        int base = static_cast<int>(intoCorners.size());
        for (const SdlPoint& p : pieces.points) intoCorners.push_back(SdlPainter::Corner(p, color));
        opaque = opaque && intoCorners.back().a == 255;
        for (size_t size : pieces.sizes) {
            for (int k = 1; k + 1 < static_cast<int>(size); ++k)
                intoIndices.insert(intoIndices.end(), {base, base + k, base + k + 1});
            base += static_cast<int>(size);
        }
    }
}

void SdlWorldDrawer::DrawClipped(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                                 SpriteMaskInteraction rule) {
    // The pieces join the plain triangles gathered so far, in order.
    _cutCorners.clear();
    _cutIndices.clear();
    Cut(_masks, positions, colors, _post, rule, _cutCorners, _batchOpaque, _cutIndices);
    Room(_cornerCount + _cutCorners.size(), _indexCount + _cutIndices.size());
    std::copy(_cutCorners.begin(), _cutCorners.end(), _batchCorners.begin() + static_cast<ptrdiff_t>(_cornerCount));
    int* into = _batchIndices.data() + _indexCount;
    for (const int corner : _cutIndices) *into++ = static_cast<int>(_cornerCount) + corner;
    _cornerCount += _cutCorners.size();
    _indexCount += _cutIndices.size();
}

const SdlWorldDrawer::MeshFacts& SdlWorldDrawer::Facts(const std::shared_ptr<Mesh>& mesh) {
    size_t indices = 0;
    for (int s = 0; s < mesh->SubMeshCount(); ++s) indices += mesh->SubMeshTriangles(s).size();
    auto it = _facts.find(mesh.get());
    if (it != _facts.end() && it->second.mesh.lock() == mesh && it->second.vertices == mesh->vertices.size() &&
        it->second.indices == indices && it->second.colors == mesh->colors.size())
        return it->second;
    // Forget meshes gone since, now and then.
    if (_facts.size() > 4096)
        for (auto entry = _facts.begin(); entry != _facts.end();)
            entry = entry->second.mesh.expired() ? _facts.erase(entry) : std::next(entry);
    MeshFacts facts{mesh, mesh->vertices.size(), indices, mesh->colors.size(), false, false, 0.0f};
    facts.usable = !mesh->IsMissing() && mesh->IsValid();
    for (const Vector3& v : mesh->vertices) facts.reach = std::max(facts.reach, v.x * v.x + v.y * v.y + v.z * v.z);
    if (!facts.usable) return _facts[mesh.get()] = facts;
    // Each directed edge once, and its reverse once. Corners at the same
    // place count as one, as models split them for their colours.
    std::map<std::tuple<float, float, float>, int> placeOf;
    std::vector<int> place(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& v = mesh->vertices[i];
        place[i] = placeOf.emplace(std::make_tuple(v.x, v.y, v.z), static_cast<int>(placeOf.size())).first->second;
    }
    std::unordered_map<uint64_t, int> edges;
    bool closed = indices > 0;
    for (int s = 0; s < mesh->SubMeshCount() && closed; ++s) {
        const auto& triangles = mesh->SubMeshTriangles(s);
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const auto a = static_cast<uint64_t>(place[static_cast<size_t>(triangles[t + k])]);
                const auto b = static_cast<uint64_t>(place[static_cast<size_t>(triangles[t + (k + 1) % 3])]);
                if (a == b) continue;
                // +1 for a -> b, -1 for b -> a on the edge's key.
                const uint64_t lowHigh = a < b ? (a << 32 | b) : (b << 32 | a);
                edges[lowHigh] += a < b ? 1 : -1;
            }
    }
    for (const auto& [edge, balance] : edges)
        if (balance != 0) closed = false;
    facts.closed = closed;
    return _facts[mesh.get()] = facts;
}

namespace {

// The material that draws a sub-mesh, as MeshRenderer::MaterialOf picks it,
// without taking a share of it.
const Material* MaterialFor(const MeshRenderer& renderer, int subMesh) {
    if (renderer.materials.empty()) return nullptr;
    const size_t i = std::min(static_cast<size_t>(subMesh), renderer.materials.size() - 1);
    return renderer.materials[i].get();
}

}  // namespace

void SdlWorldDrawer::FindLooks(const MeshRenderer& renderer, int subMeshes, std::vector<Look>& looks) {
    // Per sub-mesh: its colour, whether alpha counts, and its mask rule.
    looks.resize(static_cast<size_t>(subMeshes));
    for (int s = 0; s < subMeshes; ++s) {
        const Material* material = MaterialFor(renderer, s);
        Color c = material ? material->color() : Color::White();
        const Shader* shader = material ? Shader::Lookup(material->ShaderName()) : nullptr;
        if (shader != nullptr && !shader->alpha) c.a = 1.0f;
        looks[static_cast<size_t>(s)] = {c, shader != nullptr && shader->masked
                                                 ? SpriteMaskInteraction::VisibleInsideMask
                                                 : SpriteMaskInteraction::None};
    }
}

SdlWorldDrawer::MeshRecord& SdlWorldDrawer::Record(const MeshRenderer& renderer) {
    if (!_placesKnown) {
        for (size_t i = 0; i < _lastOrder.size(); ++i) _lastOrder[i]->order = i;
        _placesKnown = true;
    }
    const ImageKey key{&renderer, _camera};
    MeshRecord* record = nullptr;
    if (_hint < _lastOrder.size() && _lastOrder[_hint]->key == key) {
        record = _lastOrder[_hint];
    } else {
        auto [it, added] = _records.try_emplace(key);
        record = &it->second;
        if (added) {
            record->key = key;
            record->frame = _frame - 1;
            record->order = std::numeric_limits<size_t>::max();
        }
    }
    // The next one is most likely the one that followed it last frame.
    if (record->order < _lastOrder.size() && _lastOrder[record->order] == record) _hint = record->order + 1;
    constexpr size_t kAhead = 8;
    if (_hint + kAhead < _lastOrder.size()) {
        const char* ahead = reinterpret_cast<const char*>(_lastOrder[_hint + kAhead]);
        // The fields every frame reads (up to the matrix) span three cache lines.
        for (int line = 0; line < 3; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    if (record->frame != _frame) {
        record->frame = _frame;
        ++_planned;
    }
    _order.push_back(record);
    return *record;
}

bool SdlWorldDrawer::Refresh(MeshRecord& record, const MeshRenderer& renderer, const Matrix4x4& toWorld,
                             bool measure) {
    const std::shared_ptr<Mesh>& mesh = renderer.mesh;
    size_t indices = 0;
    for (int s = 0; s < mesh->SubMeshCount(); ++s) indices += mesh->SubMeshTriangles(s).size();
    const bool sameMesh = record.meshAddress == mesh.get() && !record.mesh.owner_before(mesh) &&
                          !mesh.owner_before(record.mesh);
    if (!sameMesh || record.vertices != mesh->vertices.size() || record.indices != indices ||
        record.colors != mesh->colors.size()) {
        if (!measure) return false;
        const MeshFacts& facts = Facts(mesh);
        record.meshAddress = mesh.get();
        record.mesh = mesh;
        record.vertices = facts.vertices;
        record.indices = facts.indices;
        record.colors = facts.colors;
        record.usable = facts.usable;
        record.closed = facts.closed;
        record.reach = facts.reach;
        record.placed = false;
        record.built = false;
    }
    if (!record.usable) return true;
    // Bit for bit: the same bits give the same sphere.
    if (!record.placed || std::memcmp(&record.toWorld, &toWorld, sizeof(Matrix4x4)) != 0) {
        record.toWorld = toWorld;
        Sphere(toWorld, record.reach, record.centre, record.radius);
        record.placed = true;
        record.built = false;
    }
    return true;
}

const SdlWorldDrawer::MeshImage* SdlWorldDrawer::PlanMesh(MeshRenderer& renderer, const Matrix4x4& toWorld,
                                                          MeshRecord* kept, bool brought, bool& missing) {
    // The item's build refreshed the record and left out meshes out of view.
    missing = kept == nullptr || !kept->usable;
    if (missing) return nullptr;
    MeshRecord& record = *kept;
    if (!brought) record.fresh = BringUp(record, renderer, toWorld, _scratch.front());
    if (record.fresh) {
        record.image.version = ++_imageBuilds;
        record.fresh = false;
    }
    return &record.image;
}

bool SdlWorldDrawer::BringUp(MeshRecord& record, const MeshRenderer& renderer, const Matrix4x4& toWorld,
                             Scratch& scratch) const {
    // The looks are read again only when a material was replaced or changed.
    const int subMeshes = renderer.mesh->SubMeshCount();
    bool sourcesSame = record.sources.size() == static_cast<size_t>(subMeshes);
    for (int s = 0; s < subMeshes && sourcesSame; ++s) {
        const Material* material = MaterialFor(renderer, s);
        sourcesSame = record.sources[static_cast<size_t>(s)] ==
                      MeshRecord::Source{material, material ? material->Stamp() : 0u};
    }
    if (!sourcesSame) {
        record.sources.resize(static_cast<size_t>(subMeshes));
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = MaterialFor(renderer, s);
            record.sources[static_cast<size_t>(s)] = {material, material ? material->Stamp() : 0u};
        }
        FindLooks(renderer, subMeshes, scratch.looks);
        if (!(scratch.looks == record.looks)) {
            record.looks = scratch.looks;
            record.built = false;
        }
    }
    // What the mesh came to last time for this camera stands while nothing it depends on moved.
    MeshImage& image = record.image;
    const bool sameSize = image.width == _width && image.height == _height;
    const bool build = !(record.built && image.view == _view && sameSize && image.post == _post);
    if (build) {
        // Whether the frame could be kept at all: the view stood still.
        const bool stillView = image.view.worldToCamera == _view.worldToCamera && image.view.focal == _view.focal &&
                               image.view.aspect == _view.aspect && sameSize;
        image.view = _view;
        image.width = _width;
        image.height = _height;
        image.post = _post;
        BuildImage(renderer, toWorld, false, record.closed, record.looks, image, scratch);
        // Proved only where it may keep the picture, not while walking.
        image.covers = stillView && CoversImage(image);
        record.built = true;
    }
    // Cut here rather than as it is painted, so that the planning group
    // shares the cutting out; kept while neither the triangles nor the masks moved.
    record.masked = !image.maskedPositions.empty();
    if (record.masked && image.clippedUnder != _maskStamp) {
        if (scratch.clipMasks != _maskStamp) {
            scratch.clip.SetMasks(*_planMasks);
            scratch.clipMasks = _maskStamp;
        }
        ClipImage(image, scratch.clip, _post);
        image.clippedUnder = _maskStamp;
    }
    return build;
}

void SdlWorldDrawer::StampMasks(const Camera& camera, const std::vector<SdlPolygon>& masks) {
    _planMasks = &masks;
    auto it = std::find_if(_cameraMasks.begin(), _cameraMasks.end(),
                           [&camera](const CameraMasks& m) { return m.camera == &camera; });
    if (it == _cameraMasks.end()) it = _cameraMasks.insert(_cameraMasks.end(), {&camera, _frame, 0, {}});
    auto same = [](const SdlPolygon& a, const SdlPolygon& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const SdlPoint& p, const SdlPoint& q) { return p.x == q.x && p.y == q.y; });
    };
    if (it->stamp == 0 || !std::equal(masks.begin(), masks.end(), it->masks.begin(), it->masks.end(), same)) {
        it->masks = masks;
        it->stamp = ++_maskStamps;
    }
    it->frame = _frame;
    _maskStamp = it->stamp;
}

void SdlWorldDrawer::ClipImage(MeshImage& image, SdlMaskClip& masks, const Color& post) {
    image.clippedCorners.clear();
    image.clippedIndices.clear();
    image.clippedOpaque = true;
    Cut(masks, image.maskedPositions, image.maskedColors, post, SpriteMaskInteraction::VisibleInsideMask,
        image.clippedCorners, image.clippedOpaque, image.clippedIndices);
}

bool SdlWorldDrawer::CoversImage(const MeshImage& image) const {
    // Worth proving for a few triangles only (a sky around the camera).
    constexpr size_t kMostTriangles = 64;
    const size_t triangles = image.corners.size() / 3;
    if (triangles == 0 || triangles > kMostTriangles || !image.maskedPositions.empty()) return false;
    const SdlFillVertex& c = image.corners.front();
    if (c.a != 255) return false;
    for (const SdlFillVertex& other : image.corners)
        if (other.r != c.r || other.g != c.g || other.b != c.b || other.a != c.a) return false;
    float x0 = c.x, y0 = c.y, x1 = x0, y1 = y0;
    for (const SdlFillVertex& p : image.corners)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    if (x0 > 0.0f || y0 > 0.0f || x1 < _width || y1 < _height) return false;
    // Every row's line of pixel centres (where the fill samples) lies within
    // the triangles' spans across it. Where two spans meet, the triangles
    // share an edge, and the fill gives a sample on it to one of them.
    const int rows = static_cast<int>(std::lround(_height));
    // Only an edge that reaches across a row's line gives it a span: each
    // triangle is looked at on the rows between its lowest and highest
    // corner (and one more each way, so rounding never leaves one out).
    struct Rows {
        int first, last;
    };
    std::array<Rows, kMostTriangles> reach;
    for (size_t t = 0; t < triangles; ++t) {
        const SdlFillVertex* p = &image.corners[t * 3];
        if (std::isnan(p[0].y) || std::isnan(p[1].y) || std::isnan(p[2].y)) {
            reach[t] = {0, rows - 1};
            continue;
        }
        const float lo = std::min({p[0].y, p[1].y, p[2].y}), hi = std::max({p[0].y, p[1].y, p[2].y});
        const float top = static_cast<float>(rows);
        reach[t] = {static_cast<int>(std::clamp(std::floor(lo) - 1.0f, 0.0f, top)),
                    static_cast<int>(std::clamp(std::ceil(hi) + 1.0f, -1.0f, top))};
    }
    // Whether rows [from, to) are all covered; each row on its own, so they
    // are shared out over the planning group (a sky turning around a still
    // camera is proved every frame), each piece with its spans on its stack.
    auto covered = [&](int from, int to) {
        std::array<std::pair<float, float>, kMostTriangles> spans;
        for (int row = from; row < to; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            size_t found = 0;
            for (size_t t = 0; t < triangles; ++t) {
                if (row < reach[t].first || row > reach[t].last) continue;
                const SdlFillVertex* p = &image.corners[t * 3];
                float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
                for (int k = 0; k < 3; ++k) {
                    // Each edge worked out from its upper end, so both triangles
                    // on it find the same crossing.
                    SdlPoint a{p[k].x, p[k].y}, b{p[(k + 1) % 3].x, p[(k + 1) % 3].y};
                    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
                    if ((a.y > y) == (b.y > y)) continue;
                    const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
                if (lo <= hi) spans[found++] = {lo, hi};
            }
            std::sort(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(found));
            float reached = 0.0f;
            for (size_t i = 0; i < found; ++i) {
                if (spans[i].first > reached) break;
                reached = std::max(reached, spans[i].second);
            }
            if (reached < _width) return false;
        }
        return true;
    };
    ForkJoin& group = PlanningGroup();
    if (group.Threads() < 2) return covered(0, rows);
    constexpr int kRowsAPiece = 64;
    const int pieces = (rows + kRowsAPiece - 1) / kRowsAPiece;
    std::atomic<bool> all{true};
    group.Run(static_cast<size_t>(pieces), [&](size_t piece, int) {
        const int from = static_cast<int>(piece) * kRowsAPiece;
        if (all.load(std::memory_order_relaxed) && !covered(from, std::min(rows, from + kRowsAPiece)))
            all.store(false, std::memory_order_relaxed);
    });
    return all.load();
}

void SdlWorldDrawer::DrawMissingMesh(MeshRenderer& renderer, const Matrix4x4& toWorld) {
    Scratch& scratch = _scratch.front();
    FindLooks(renderer, 1, scratch.looks);
    MeshImage& image = scratch.image;
    BuildImage(renderer, toWorld, true, false, scratch.looks, image, scratch);
    if (!image.maskedPositions.empty()) ClipImage(image, _masks, _post);
    Emit(image);
    const Color base = scratch.looks.front().color;
    const std::string path = renderer.mesh ? renderer.mesh->Path() : std::string("Mesh");
    _painter.NotePlaceholder(path);
    Label(renderer.transform()->Position(), base, path);
}

void SdlWorldDrawer::BuildImage(const MeshRenderer& renderer, const Matrix4x4& toWorld, bool missing, bool cull,
                                const std::vector<Look>& looks, MeshImage& image, Scratch& scratch) const {
    // The plain corners are sized once they are counted: kept till then, so
    // that only room beyond last time's is made afresh.
    image.maskedPositions.clear();
    image.maskedColors.clear();
    image.clippedCorners.clear();
    image.clippedIndices.clear();
    image.clippedOpaque = true;
    image.clippedUnder = 0;
    const auto& local = missing ? BoxVertices() : renderer.mesh->vertices;
    const int subMeshes = static_cast<int>(looks.size());
    Project(toWorld, local, scratch.screen, scratch.depth);
    const std::vector<SdlPoint>& screen = scratch.screen;
    const std::vector<float>& depth = scratch.depth;

    // Every triangle with the sub-mesh it belongs to and its depth, as listed.
    std::vector<Triangle>& listed = scratch.triangles;
    listed.clear();
    bool unordered = false;
    for (int s = 0; s < subMeshes; ++s) {
        const auto& triangles = missing ? BoxTriangles() : renderer.mesh->SubMeshTriangles(s);
        for (size_t tri = 0; tri + 2 < triangles.size(); tri += 3) {
            const int* c = &triangles[tri];
            const float sum = depth[c[0]] + depth[c[1]] + depth[c[2]];
            unordered = unordered || std::isnan(sum);
            listed.push_back({c, s, sum});
        }
    }
    if (listed.empty()) {
        image.corners.clear();
        image.opaque = true;
        return;
    }
    // Farthest first, of triangles as far away the one listed first: one
    // order, which the camera moving mostly keeps from frame to frame, so
    // last time's is checked in one pass before it is sorted again.
    std::vector<uint32_t>& order = image.order;
    const auto count = static_cast<uint32_t>(listed.size());
    if (order.size() != count || unordered) {
        order.resize(count);
        std::iota(order.begin(), order.end(), 0u);
    }
    auto before = [&listed](uint32_t a, uint32_t b) {
        const float da = listed[a].depth, db = listed[b].depth;
        return da > db || (da == db && a < b);
    };
    if (unordered) {
        // Depths that do not compare give no one order: the listed one, sorted as far as they do.
        std::stable_sort(order.begin(), order.end(),
                         [&listed](uint32_t a, uint32_t b) { return listed[a].depth > listed[b].depth; });
    } else {
        uint32_t at = 1;
        while (at < count && before(order[at - 1], order[at])) ++at;
        if (at < count) {
            // Sorted in place from last time's order: those out of place
            // mostly move a short way. A mesh of many triangles whose
            // order moved much (past a few moves a triangle) is sorted afresh.
            constexpr uint32_t kFewTriangles = 32;
            const size_t mostMoves = count <= kFewTriangles ? std::numeric_limits<size_t>::max() : size_t{4} * count;
            size_t moves = 0;
            for (uint32_t i = at; i < count; ++i) {
                const uint32_t t = order[i];
                uint32_t j = i;
                for (; j > 0 && before(t, order[j - 1]); --j) order[j] = order[j - 1];
                order[j] = t;
                moves += i - j;
                if (moves > mostMoves) {
                    std::sort(order.begin(), order.end(), before);
                    break;
                }
            }
        }
    }

    // A triangle wholly beside the image draws nothing.
    auto outside = [this](const SdlPoint& a, const SdlPoint& b, const SdlPoint& c) {
        return (a.x < 0 && b.x < 0 && c.x < 0) || (a.x > _width && b.x > _width && c.x > _width) ||
               (a.y < 0 && b.y < 0 && c.y < 0) || (a.y > _height && b.y > _height && c.y > _height);
    };
    // Clockwise seen from the front is anticlockwise on the screen, whose y runs down.
    auto away = [](const SdlPoint& a, const SdlPoint& b, const SdlPoint& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f;
    };
    const Vector3 light = Vector3(0.3f, 0.8f, -0.5f).Normalized();
    const Color* vertexColors = !missing && !renderer.mesh->colors.empty() ? renderer.mesh->colors.data() : nullptr;
    const float nearClip = _view.nearClip;
    const Color post = _post;
    // Those drawn, farthest first: those reaching behind the near plane left out.
    std::vector<uint32_t>& drawn = scratch.drawn;
    drawn.clear();
    size_t plain = 0;
    for (uint32_t index : order) {
        const int* corners = listed[index].corners;
        if (depth[corners[0]] < nearClip || depth[corners[1]] < nearClip || depth[corners[2]] < nearClip) continue;
        const SdlPoint& a = screen[corners[0]];
        const SdlPoint& b = screen[corners[1]];
        const SdlPoint& c = screen[corners[2]];
        if (outside(a, b, c)) continue;
        if (cull && away(a, b, c)) continue;
        drawn.push_back(index);
        plain += looks[static_cast<size_t>(listed[index].subMesh)].rule == SpriteMaskInteraction::None ? 3 : 0;
    }
    // Plain corners are written in place, room made for them first.
    image.corners.resize(plain);
    SdlFillVertex* plainCorners = image.corners.data();
    bool opaque = true;
    plain = 0;
    for (uint32_t index : drawn) {
        const Triangle& tri = listed[index];
        const int* corners = tri.corners;
        const Look& look = looks[static_cast<size_t>(tri.subMesh)];
        Color colour = look.color;
        if (missing) {
            // The stand-in box is shaded per face so its shape reads.
            const Vector3 p0 = toWorld.MultiplyPoint3x4(local[corners[0]]);
            const Vector3 n = Vector3::Cross(toWorld.MultiplyPoint3x4(local[corners[1]]) - p0,
                                             toWorld.MultiplyPoint3x4(local[corners[2]]) - p0)
                                  .Normalized();
            colour = Shade(colour, 0.55f + 0.45f * std::fabs(Vector3::Dot(n, light)));
        }
        const bool masked = look.rule != SpriteMaskInteraction::None;
        for (int k = 0; k < 3; ++k) {
            const int v = corners[k];
            const Color vc = vertexColors != nullptr ? Times(colour, vertexColors[v]) : colour;
            if (masked) {
                image.maskedPositions.push_back(screen[v]);
                image.maskedColors.push_back(vc);
                continue;
            }
            plainCorners[plain] = SdlPainter::Corner(screen[v], Times(vc, post));
            opaque = opaque && plainCorners[plain].a == 255;
            ++plain;
        }
    }
    image.opaque = opaque;
}

void SdlWorldDrawer::Emit(const MeshImage& image) {
    // Copied as the batch is drawn, shared out over the threads.
    _pending.push_back({&image, _cornerCount, _indexCount});
    _cornerCount += image.corners.size() + image.clippedCorners.size();
    _indexCount += image.corners.size() + image.clippedIndices.size();
    _batchOpaque = _batchOpaque && image.opaque && image.clippedOpaque;
}

void SdlWorldDrawer::Room(size_t corners, size_t indices) {
    // Never smaller: what a batch leaves is written over, not cleared.
    if (_batchCorners.size() < corners) _batchCorners.resize(std::max(corners, 2 * _batchCorners.size()));
    if (_batchIndices.size() < indices) _batchIndices.resize(std::max(indices, 2 * _batchIndices.size()));
}

void SdlWorldDrawer::CopyPending() {
    if (_pending.empty()) return;
    Room(_cornerCount, _indexCount);
    auto copy = [this](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            const Pending& p = _pending[k];
            const MeshImage& image = *p.image;
            SdlFillVertex* corners = _batchCorners.data() + p.corners;
            int* indices = _batchIndices.data() + p.indices;
            const size_t plain = image.corners.size();
            std::copy(image.corners.begin(), image.corners.end(), corners);
            std::iota(indices, indices + plain, static_cast<int>(p.corners));
            std::copy(image.clippedCorners.begin(), image.clippedCorners.end(), corners + plain);
            const int at = static_cast<int>(p.corners + plain);
            indices += plain;
            for (const int corner : image.clippedIndices) *indices++ = at + corner;
        }
    };
    // Worth the threads' start for many corners only.
    constexpr size_t kSharedFrom = 4096;
    ForkJoin& group = PlanningGroup();
    const size_t count = _pending.size();
    if (_cornerCount < kSharedFrom || group.Threads() < 2) {
        copy(0, count);
    } else {
        constexpr size_t kPiecesPerThread = 4;
        const size_t pieces = std::min(count, static_cast<size_t>(group.Threads()) * kPiecesPerThread);
        group.Run(pieces, [&copy, count, pieces](size_t piece, int) {
            copy(count * piece / pieces, count * (piece + 1) / pieces);
        });
    }
    _pending.clear();
}

void SdlWorldDrawer::DrawParticles(ParticleSystem& particles) {
    // Each particle is a small square facing the screen, sized by its distance.
    const float focal = 0.5f * _height * _view.focal;
    constexpr float kWorldSize = 0.08f;
    _quads.clear();
    _quadColors.clear();
    for (const ParticleSystem::Particle& p : particles.Particles()) {
        const Vector3 c = ToCamera(p.position);
        if (c.z < _view.nearClip || c.z > _view.farClip) continue;
        const SdlPoint s = ToScreen(c);
        const float half = std::max(1.0f, 0.5f * kWorldSize * focal / c.z);
        const float x = s.x, y = s.y;
        _quads.push_back({SdlPoint{x - half, y + half}, SdlPoint{x - half, y - half}, SdlPoint{x + half, y - half},
                          SdlPoint{x + half, y + half}});
        _quadColors.push_back(Times(p.color, _post));
    }
    EmitQuads(_quads, _quadColors);
}

void SdlWorldDrawer::EmitQuads(const std::vector<SdlQuad>& quads, const std::vector<Color>& colors) {
    // Opaque ones replace what lies under them as the triangles do: the
    // meshes on either side of a particle system stay one run.
    const size_t before = _indexCount / 3;
    for (size_t i = 0; i < quads.size() && i < colors.size(); ++i) _batchQuads.push_back({before, quads[i], colors[i]});
}

bool SdlWorldDrawer::PlanSprite(SpriteRenderer& renderer, bool masksEmpty, Step& step) {
    const auto& sprite = renderer.sprite;
    if (!sprite) return false;
    const Color tint = Times(renderer.material ? Times(renderer.color, renderer.material->color()) : renderer.color, _post);
    if (tint.a <= 0.0f) return false;
    const Vector2 size = sprite->Size() / SpriteRenderer::PixelsPerUnit;
    const Vector2 pivot = sprite->Pivot();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const std::vector<Vector3> corners = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    Scratch& scratch = _scratch.front();
    if (!Project(renderer.transform()->LocalToWorldMatrix(), corners, scratch.screen, scratch.depth)) return false;
    step.quad = {scratch.screen[0], scratch.screen[1], scratch.screen[2], scratch.screen[3]};
    step.rule = renderer.maskInteraction;
    if (step.rule != SpriteMaskInteraction::None &&
        (step.rule == SpriteMaskInteraction::VisibleInsideMask || !masksEmpty)) {
        step.kind = Step::Kind::Plate;
        step.color = Times(tint, sprite->PlaceholderColor());
        return true;
    }
    step.rule = SpriteMaskInteraction::None;
    step.texture = _textures.Get(sprite->GetTexture());
    step.kind = step.texture != nullptr ? Step::Kind::Texture : Step::Kind::Placeholder;
    step.color = step.texture != nullptr ? tint : Times(tint, sprite->PlaceholderColor());
    return true;
}

void SdlWorldDrawer::Label(const Vector3& worldCentre, const Color& color, const std::string& path) {
    Flush();
    const Vector3 c = ToCamera(worldCentre);
    if (c.z < _view.nearClip) return;
    const SdlPoint s = ToScreen(c);
    const float x = s.x, y = s.y;
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const Color ink = luminance > 0.5f ? Color(0.1f, 0.1f, 0.1f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
    SdlTextStyle style;
    style.pixelSize = 16;
    const SdlQuad box = {SdlPoint{x - 100, y + 12}, SdlPoint{x - 100, y - 12}, SdlPoint{x + 100, y - 12},
                         SdlPoint{x + 100, y + 12}};
    _painter.DrawText(box, {TextRun{SdlPainter::ShortName(path), ink}}, style, SdlTextHAlign::Center,
                      SdlTextVAlign::Middle, color.a);
}

SdlWorldDrawer::~SdlWorldDrawer() {
    for (const TargetTexture& t : _targets) SDL_DestroyTexture(t.texture);
}

void SdlWorldDrawer::Render(Camera& camera) {
    // Between frames the renderers of the last one may be gone.
    if (!_inFrame) Collect();
    DrawCameras({&camera}, false);
}

SDL_Texture* SdlWorldDrawer::TargetOfSize(int width, int height) {
    for (const TargetTexture& t : _targets)
        if (t.width == width && t.height == height) return t.texture;
    SDL_Texture* texture =
        SDL_CreateTexture(_painter.Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) return nullptr;
    _targets.push_back({width, height, texture});
    return texture;
}

std::optional<SdlWorldDrawer::ImageTarget> SdlWorldDrawer::BeginImage(Camera& camera) {
    if (!CameraImage::IsTaken(camera)) return std::nullopt;
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture;
    const int width = target ? target->Width() : static_cast<int>(std::lround(_width));
    const int height = target ? target->Height() : static_cast<int>(std::lround(_height));
    SDL_Renderer* renderer = _painter.Renderer();
    // What the camera before drew goes where it was drawing.
    Flush();
    ImageTarget image{SDL_GetRenderTarget(renderer), nullptr, width, height, _width, _height};
    image.texture = width > 0 && height > 0 ? TargetOfSize(width, height) : nullptr;
    if (image.texture == nullptr || SDL_SetRenderTarget(renderer, image.texture) != 0) {
        Log::Warning(std::string("desktop: a camera's image cannot be drawn off screen: ") + SDL_GetError());
        return std::nullopt;
    }
    _width = static_cast<float>(width);
    _height = static_cast<float>(height);
    if (camera.clearFlags != Camera::ClearFlags::SolidColor && CameraImage::Effects(camera).empty() &&
        target->HasPixels()) {
        // A target that is not cleared is drawn over as it stands.
        const size_t row = static_cast<size_t>(width) * 4u;
        std::vector<uint8_t> top(target->Pixels().size());
        for (int y = 0; y < height; ++y)
            std::copy_n(target->Pixels().data() + static_cast<size_t>(height - 1 - y) * row, row,
                        top.data() + static_cast<size_t>(y) * row);
        SDL_UpdateTexture(image.texture, nullptr, top.data(), static_cast<int>(row));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    return image;
}

void SdlWorldDrawer::EndImage(Camera& camera, const ImageTarget& image) {
    Flush();
    SDL_Renderer* renderer = _painter.Renderer();
    const size_t row = static_cast<size_t>(image.width) * 4u;
    std::vector<uint8_t> top(row * static_cast<size_t>(image.height), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), static_cast<int>(row)) != 0)
        Log::Warning(std::string("desktop: a camera's image cannot be read back: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer, image.previous);
    _width = image.screenWidth;
    _height = image.screenHeight;
    // Engine rows run from the bottom.
    std::vector<uint8_t> pixels(top.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(top.data() + static_cast<size_t>(image.height - 1 - y) * row, row,
                    pixels.data() + static_cast<size_t>(y) * row);

    const std::vector<ImageEffect*> effects = CameraImage::Effects(camera);
    const std::shared_ptr<RenderTexture> target = camera.targetTexture;
    if (effects.empty()) {
        if (target) target->SetPixels(image.width, image.height, std::move(pixels));
        return;
    }
    auto source = RenderTexture::GetTemporary(image.width, image.height);
    source->SetPixels(image.width, image.height, std::move(pixels));
    if (target) {
        CameraImage::RunEffects(effects, source, *target);
        RenderTexture::ReleaseTemporary(source);
        return;
    }
    if (!_screenImage || _screenImage->Width() != image.width || _screenImage->Height() != image.height)
        _screenImage = std::make_shared<RenderTexture>(image.width, image.height);
    CameraImage::RunEffects(effects, source, *_screenImage);
    RenderTexture::ReleaseTemporary(source);
    if (SDL_Texture* shown = _textures.Get(_screenImage))
        _painter.DrawQuad({SdlPoint{0, _height}, SdlPoint{0, 0}, SdlPoint{_width, 0}, SdlPoint{_width, _height}},
                          shown, SdlUv{}, Color::White());
}

}  // namespace platform
