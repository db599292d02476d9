/*
 * Works out a UI element's size and local position from its anchors, pivot and offsets, and keeps
 * the plain transform underneath in step. Sizes come from walking up the parents and are not
 * stored. Positions go through SyncIn, which takes over a local position written from outside as a
 * new anchored position, then writes the derived one. World-space queries refresh the ancestors
 * first, since their stored positions may be out of date. The registration at the end maps JSON
 * template keys to the setters.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <functional>

#include "platform/asset/ComponentRegistry.h"

namespace platform {

namespace {
// Looks at the direct parent alone: a plain transform there gives null, which counts as a
// zero-sized rectangle and ends the walk up.
const RectTransform* ParentRectTransform(const Transform* t) {
    return RectTransform::Of(t->Parent());
}
}  // namespace

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform(this);
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& p) const {
    float w = p.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float h = p.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return Rect{-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

// The pivot picks the point between the two anchors. The result is in the parent's local space: a
// parent 800 wide with its pivot at 0.5 starts at x -400, so anchors 0 and 1 with pivot 0.5 give
// -400 + 800 * 0.5 = 0.
Vector2 RectTransform::AnchorReferenceIn(const Rect& p) const {
    float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return Vector2{p.x + p.width * ax, p.y + p.height * ay};
}

void RectTransform::Sync() const {
    SyncIn(ParentRect());
}

void RectTransform::SyncIn(const Rect& parent) const {
    auto* self = const_cast<RectTransform*>(this);
    // The qualified call matters here: this class's own LocalPosition syncs first and would
    // recurse.
    Vector3 stored = Transform::LocalPosition();
    Vector2 reference = AnchorReferenceIn(parent);
    // If the last write was x 400 with anchored x 0 and the plain transform now holds 450, the
    // anchored x becomes 50. If nothing was written outside, the anchored position stays and the
    // element follows its reference point when the parent is resized.
    if (!_hasWritten || !(stored == _written)) {
        // Written through the plain transform (or first use): that position wins.
        if (_hasWritten) _anchoredPosition = Vector2{stored.x, stored.y} - reference;
        _written.z = stored.z;
    }
    // Layout decides x and y alone; z is carried over from the last known position.
    Vector3 derived{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, _written.z};
    self->Transform::SetLocalPosition(derived);
    _written = derived;
    _hasWritten = true;
}

void RectTransform::RefreshLayout() const {
    RefreshLayoutRect();
}

// The parent's position is synced before this one's, and its rectangle comes back down the
// recursion for use here.
Rect RectTransform::RefreshLayoutRect() const {
    const RectTransform* parent = ParentRectTransform(this);
    const Rect p = parent != nullptr ? parent->RefreshLayoutRect() : Rect{};
    SyncIn(p);
    return RectIn(p);
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

// The first sync measures an outside write against the old anchors; after the change it would be
// turned into a wrong anchored position. The second writes the position the new anchors give. The
// setters below follow the same order.
void RectTransform::SetAnchorMin(const Vector2& v) {
    Sync();
    _anchorMin = v;
    Sync();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    _anchorMax = v;
    Sync();
}

void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    _pivot = v;
    Sync();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    _sizeDelta = v;
    Sync();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Without this, a pending outside write would be adopted by the sync below and replace the new
    // value.
    Sync();
    _anchoredPosition = v;
    Sync();
}

Vector2 RectTransform::OffsetMin() const {
    Vector2 a = AnchoredPosition();
    return Vector2{a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 a = AnchoredPosition();
    return Vector2{a.x + _sizeDelta.x * (1.0f - _pivot.x), a.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// Moves the lower left corner and leaves the upper right in place. With pivot 0.5, size delta 100
// and anchored x 0 the offsets are -50 and 50; setting -30 gives size delta 80 and anchored x 10,
// so the offsets are -30 and 50. OffsetMin has already synced, so the fields can be changed
// directly.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)};
    Sync();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2{offset.x * _pivot.x, offset.y * _pivot.y};
    Sync();
}

// Takes the anchors' span off the wanted size: for 300 in a parent 800 wide with anchors 0.25 and
// 0.5, the delta is 300 - 200 = 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p = ParentRect();
    Vector2 s = _sizeDelta;
    if (axis == Axis::Horizontal)
        s.x = size - p.width * (_anchorMax.x - _anchorMin.x);
    else
        s.y = size - p.height * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(s);
}

const Vector3& RectTransform::LocalPosition() const {
    Sync();
    return Transform::LocalPosition();
}

void RectTransform::SetLocalPosition(const Vector3& p) {
    Sync();
    _anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    _written.z = p.z;
    Transform::SetLocalPosition(p);
    // Recorded as our own write, so the next sync does not take it for an outside one.
    _written = p;
}

Vector3 RectTransform::Position() const {
    RefreshLayout();
    return Transform::Position();
}

void RectTransform::SetPosition(const Vector3& world) {
    RefreshLayout();
    Transform::SetPosition(world);
    // The base class has changed the plain local position, which this sync turns into an anchored
    // position.
    Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return WorldCornersOf(RefreshLayoutRect());
}

// Reads the stored local positions without syncing, so the layout must have been refreshed before
// the call.
std::array<Vector3, 4> RectTransform::WorldCornersOf(const Rect& r) const {
    std::array<Vector3, 4> corners = {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0},
                                      Vector3{r.XMax(), r.YMax(), 0}, Vector3{r.XMax(), r.YMin(), 0}};
    // TransformPoint of each corner, the four carried up the parents in one
    // walk (drawing asks for every element's corners every frame). Most
    // levels neither turn nor scale: turning a finite point by no turn and
    // scaling it by one give the point itself, so it is only moved.
    auto finite = [&] {
        bool all = true;
        for (const Vector3& p : corners) all = all && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        return all;
    };
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        // Infinite coordinates take the full path, where multiplying by zero can give NaN; the
        // shortcut would give a different result.
        if (t->LocalRotation() == Quaternion::Identity() && t->LocalScale() == Vector3::One() && finite()) {
            for (Vector3& p : corners) p = p + t->LocalPosition();
            continue;
        }
        for (Vector3& p : corners) p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
    }
    return corners;
}

void RectTransform::Stretch() {
    Sync();
    _anchorMin = Vector2{0, 0};
    _anchorMax = Vector2{1, 1};
    _pivot = Vector2{0.5f, 0.5f};
    _sizeDelta = Vector2{0, 0};
    _anchoredPosition = Vector2{0, 0};
    SetLocalRotation(Quaternion::Identity());
    SetLocalScale(Vector3::One());
    Sync();
}

void RectTransform::CopyLayoutFrom(const RectTransform& other) {
    Sync();
    _anchorMin = other._anchorMin;
    _anchorMax = other._anchorMax;
    _pivot = other._pivot;
    _sizeDelta = other._sizeDelta;
    // Read through the getter so that a pending outside write on the other element is included.
    _anchoredPosition = other.AnchoredPosition();
    Sync();
}

Vector2 RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint) const {
    RefreshLayout();
    // The pivot's world z becomes the depth of the screen point, which has none of its own.
    Vector3 world = TransformPoint(Vector3{0, 0, 0});
    Vector3 local = InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, world.z});
    return Vector2{local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    return GetRect().Contains(ScreenPointToLocalPoint(screenPoint));
}

void RectTransform::CopyFrom(const Transform& previous) {
    Transform::CopyFrom(previous);
    if (const auto* rect = dynamic_cast<const RectTransform*>(&previous)) {
        CopyLayoutFrom(*rect);
        return;
    }
    // The previous transform was no rectangle, so the anchored position is worked out backwards
    // from the plain one and the element stays where it was.
    Vector3 p = Transform::LocalPosition();
    _anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    _written = p;
    _hasWritten = true;
}

}  // namespace platform

namespace {
template <class F>
std::function<bool(platform::RectTransform&, const platform::Json&)> Vec2Setter(F set) {
    return [set](platform::RectTransform& r, const platform::Json& j) {
        platform::Vector2 v;
        // A value that does not parse returns false and leaves the rectangle untouched.
        if (!platform::FromJson(j, v)) return false;
        (r.*set)(v);
        return true;
    };
}
bool IsVec2(const platform::Json& j) {
    platform::Vector2 v;
    return platform::FromJson(j, v);
}
}  // namespace

// Templates give the rectangle in "rect"; properties apply in key order, so a
// template sets either size delta and anchored position or the offsets.
PLATFORM_REGISTER_COMPONENT(platform::RectTransform, "RectTransform") {
    using platform::RectTransform;
    type.Property("anchorMin", Vec2Setter(&RectTransform::SetAnchorMin), IsVec2)
        .Property("anchorMax", Vec2Setter(&RectTransform::SetAnchorMax), IsVec2)
        .Property("pivot", Vec2Setter(&RectTransform::SetPivot), IsVec2)
        .Property("sizeDelta", Vec2Setter(&RectTransform::SetSizeDelta), IsVec2)
        .Property("anchoredPosition", Vec2Setter(&RectTransform::SetAnchoredPosition), IsVec2)
        .Property("offsetMin", Vec2Setter(&RectTransform::SetOffsetMin), IsVec2)
        .Property("offsetMax", Vec2Setter(&RectTransform::SetOffsetMax), IsVec2)
        .Property(
            "z",
            [](RectTransform& r, const platform::Json& j) {
                float z = 0;
                if (!platform::FromJson(j, z)) return false;
                // x and y are read back and passed on, so setting z keeps the anchored position.
                platform::Vector3 p = r.LocalPosition();
                r.SetLocalPosition(platform::Vector3{p.x, p.y, z});
                return true;
            },
            [](const platform::Json& j) { return j.is_number(); })
        .Property(
            "rotation",
            [](RectTransform& r, const platform::Json& j) {
                platform::Vector3 e;
                if (!platform::FromJson(j, e)) return false;
                r.SetLocalEulerAngles(e);
                return true;
            })
        .Property(
            "scale",
            [](RectTransform& r, const platform::Json& j) {
                platform::Vector3 s;
                if (!platform::FromJson(j, s)) return false;
                r.SetLocalScale(s);
                return true;
            });
}
