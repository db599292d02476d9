#pragma once
// The layout rectangle of a UI element, placed relative to its parent's
// rectangle. Anchors are fractions of the parent rectangle; the element's
// pivot sits at the anchor reference point plus the anchored position; its
// size is the anchors' span of the parent plus the size delta. Offsets are the
// distances of the element's corners from its anchor corners. y grows upward.
//
// The local position is derived from those values and the parent's size, so
// it is refreshed whenever it is read through this class, and for whole
// canvases once per frame before pointer events and drawing.
#include <array>
#include <optional>
#include <typeinfo>

#include "platform/object/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    // The transform as a rectangle, or null (also for null): what a
    // dynamic_cast gives, told by the type alone since none derives from
    // this one (layout and drawing ask it of every element every frame).
    static const RectTransform* Of(const Transform* t) {
        return t != nullptr && &typeid(*t) == &typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }
    static RectTransform* Of(Transform* t) { return const_cast<RectTransform*>(Of(static_cast<const Transform*>(t))); }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // These hide the plain transform's forms so the layout stays the source.
    const Vector3& LocalPosition() const;
    void SetLocalPosition(const Vector3& p);
    Vector3 Position() const;
    void SetPosition(const Vector3& world);

    // World corners: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The same of a rectangle in local space: GetWorldCorners is this of the
    // rectangle after RefreshLayout.
    std::array<Vector3, 4> WorldCornersOf(const Rect& local) const;
    // Anchors 0..1, offsets 0, pivot in the centre, no rotation, scale 1.
    void Stretch();
    // Takes over anchors, pivot, anchored position and size delta.
    void CopyLayoutFrom(const RectTransform& other);

    // UI world space is screen pixels (every canvas is laid over the screen),
    // so a screen point maps into the local plane directly.
    Vector2 ScreenPointToLocalPoint(const Vector2& screenPoint) const;
    // Whether the screen point lies in the rectangle, borders included.
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The parent's rectangle (zero-sized for a parent that is no rectangle).
    Rect ParentRect() const;
    // GetRect given the parent's rectangle, for walks down a tree that hand
    // each rectangle down instead of working every ancestor's out again.
    Rect RectIn(const Rect& parent) const;
    // Brings the derived local position up to date, ancestors first.
    void RefreshLayout() const;
    // The same for this one alone, its ancestors being up to date and the
    // parent's rectangle given.
    void RefreshLayoutIn(const Rect& parent) const { SyncIn(parent); }

protected:
    void CopyFrom(const Transform& previous) override;

private:
    Vector2 AnchorReference() const;
    // Adopts a local position written through the plain transform, then writes
    // the derived one.
    void Sync() const;
    // The same, given the parent's rectangle: a rectangle depends on its
    // ancestors' anchors and sizes alone, which syncing leaves.
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    void SyncIn(const Rect& parent) const;
    // RefreshLayout, handing each rectangle down instead of working every
    // ancestor's out again at each level; this one's rectangle.
    Rect RefreshLayoutRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    mutable Vector3 _written;
    // What the plain transform held after our last write: a difference means
    // someone wrote it directly. A new transform starts at the origin.
    mutable bool _hasWritten = true;
};

}  // namespace platform
