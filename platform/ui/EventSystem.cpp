/*
 * Turns each frame's pointer and touch input into calls on the pointer handlers of UI objects. The
 * dispatch hook updates the canvases and then runs Process, which serves the other fingers first
 * and the primary pointer second. Both find a target by listing the graphics in drawing order,
 * testing them from the top down and climbing from the hit to the nearest object with a handler.
 * Presses, drag and hover must outlast a frame, so they live in two function-level statics, which
 * Reset clears.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/object/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// The targets are chosen at the press and kept until release, so a drag that leaves the element
// still reports to the object it began on.
struct PointerState {
    Ref<GameObject> pressTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    // Ordered from the object hit up to its root, as the last UpdateHover left it.
    std::vector<Ref<GameObject>> hovered;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool pressed = false;
    bool dragging = false;
};

PointerState& State() {
    static PointerState state;
    return state;
}

// A finger other than the primary one: it presses and clicks, nothing more.
struct TouchPress {
    int fingerId = 0;
    Ref<GameObject> pressTarget;
    Ref<GameObject> clickTarget;
};

std::vector<TouchPress>& TouchPresses() {
    static std::vector<TouchPress> presses;
    return presses;
}

struct Layer {
    int order;
    int sequence;
    std::vector<Graphic*> graphics;
};

// Goes depth first, parent before children, so later siblings land above earlier ones. A nested
// canvas without overrideSorting keeps filling the layer it was given. An inactive object or a
// disabled canvas drops its whole subtree. The layer is passed as an index because push_back can
// move the layers in memory.
void Collect(GameObject* o, std::vector<Layer>& layers, size_t layer, int& sequence) {
    if (!o->ActiveInHierarchy()) return;
    if (auto* canvas = o->GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        bool own = canvas->IsRootCanvas() || canvas->overrideSorting;
        if (own) {
            layers.push_back(Layer{canvas->sortingOrder, sequence++, {}});
            layer = layers.size() - 1;
        }
    }
    for (Graphic* g : o->GetComponents<Graphic>())
        if (g->enabled()) layers[layer].graphics.push_back(g);
    for (GameObject* child : o->Children()) Collect(child, layers, layer, sequence);
}

bool Alive(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }

// The list is complete before Send calls anyone, so a component added by a handler waits for the
// next event.
std::vector<PointerHandler*> HandlersOn(GameObject* o, PointerEventType type) {
    std::vector<PointerHandler*> found;
    for (const auto& c : o->Components()) {
        if (c->IsDestroyPending() || !c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h != nullptr && h->HandlesPointerEvent(type))
            found.push_back(h);
    }
    return found;
}

// Starts at the given object itself; null gives null, which is how a press on empty space ends up
// with no targets.
GameObject* FindHandler(GameObject* from, PointerEventType type) {
    for (GameObject* o = from; o != nullptr; o = o->Parent())
        if (!HandlersOn(o, type).empty()) return o;
    return nullptr;
}

// A target that went inactive after it was chosen gets nothing. Otherwise every matching handler
// on the object is called, not just the first.
void Send(const Ref<GameObject>& target, PointerEventType type, const PointerEventData& data) {
    if (!Alive(target)) return;
    for (PointerHandler* h : HandlersOn(target.get(), type)) h->OnPointerEvent(type, data);
}

GameObject* HitObject(const Vector2& p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// Only the difference between the chains is told: going from Button under Panel to Label under the
// same Panel, Button exits and Label enters while Panel hears nothing. Exits run child to parent,
// enters parent to child.
void UpdateHover(GameObject* hit, const PointerEventData& data) {
    PointerState& s = State();
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o != nullptr; o = o->Parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The new chain is stored and both loops use local copies, so a handler that calls Reset does
    // not disturb them.
    std::vector<Ref<GameObject>> old = s.hovered;
    s.hovered = chain;
    for (const auto& o : old)
        if (!contains(chain, o)) Send(o, PointerEventType::PointerExit, data);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(old, *it)) Send(*it, PointerEventType::PointerEnter, data);
}

// These constants exist for their initialisers, which install the hooks during static
// initialisation.
const int kDispatchHook = FrameLoop::AddHook(FrameLoop::Hook::Dispatch, [] {
    Canvas::UpdateAllCanvases();
    EventSystem::Process();
});
const int kInputHook = FrameLoop::AddHook(FrameLoop::Hook::InputSample, [] { Input::Sample(); });

}  // namespace

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    // From each uppermost object holding a canvas on an active path, in tree
    // order: the canvases alone are visited, not the world.
    std::vector<Canvas*> uppermost;
    for (Canvas* canvas : Canvas::All()) {
        GameObject* object = canvas->gameObject();
        // With several canvases on one object, only the one GetComponent returns counts, so the
        // object is walked once.
        if (object == nullptr || !object->ActiveInHierarchy() || object->GetComponent<Canvas>() != canvas) continue;
        if (canvas->IsRootCanvas()) uppermost.push_back(canvas);
    }
    // Sequence numbers are handed out in walking order, so this sort decides which canvas wins
    // between equal sorting orders.
    Canvas::SortInTreeOrder(uppermost);
    std::vector<Layer> layers;
    int sequence = 0;
    // Layer 0 is never filled by mistake: each object here holds a root canvas, so Collect opens a
    // new layer, or returns, before storing a graphic.
    for (Canvas* canvas : uppermost) Collect(canvas->gameObject(), layers, 0, sequence);
    // Orders 0, 5, 0 with sequences 0, 1, 2 come out as sequences 0, 2, 1.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<Graphic*> all;
    for (const auto& l : layers) all.insert(all.end(), l.graphics.begin(), l.graphics.end());
    return all;
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPoint) {
    std::vector<Graphic*> all = GraphicsInDrawOrder();
    std::vector<Graphic*> hits;
    // The last one drawn lies on top, hence the reverse walk.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->Raycast(screenPoint)) hits.push_back(*it);
    return hits;
}

bool EventSystem::IsPointerOverUI(const Vector2& screenPoint) { return !RaycastAll(screenPoint).empty(); }

Vector2 EventSystem::ScreenCenterOf(const RectTransform& rect) {
    // Corners 0 and 2 are diagonal, so their midpoint is the centre even of a rotated rectangle.
    auto c = rect.GetWorldCorners();
    return Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

namespace {

// The other fingers are routed only while the primary one is down (or lifts in
// this frame): the desktop's wheel pinch lists touches with no button held.
void ProcessOtherTouches() {
    std::vector<TouchPress>& presses = TouchPresses();
    // Known presses are taken out of presses, and those still held go into kept. Whatever remains
    // in presses after the loop belongs to fingers to be released.
    std::vector<TouchPress> kept;
    const bool primary = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    // Index 0 is left to Process. Without the primary pointer the loop does not run, so all
    // remembered presses are released below.
    for (int i = 1; primary && i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        auto it = std::find_if(presses.begin(), presses.end(),
                               [&](const TouchPress& p) { return p.fingerId == touch.fingerId; });
        PointerEventData data;
        data.position = touch.position;
        TouchPress press;
        if (it != presses.end()) {
            press = *it;
            presses.erase(it);
        } else if (touch.phase == TouchPhase::Began) {
            GameObject* hit = HitObject(touch.position);
            data.pressPosition = touch.position;
            press = TouchPress{touch.fingerId, FindHandler(hit, PointerEventType::PointerDown),
                               FindHandler(hit, PointerEventType::PointerClick)};
            Send(press.pressTarget, PointerEventType::PointerDown, data);
        } else {
            // A finger that landed while nothing was routed stays ignored until it lifts.
            continue;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Send(press.pressTarget, PointerEventType::PointerUp, data);
            // A canceled touch gets its PointerUp but no click.
            if (touch.phase == TouchPhase::Ended && press.clickTarget &&
                FindHandler(HitObject(touch.position), PointerEventType::PointerClick) == press.clickTarget.get())
                Send(press.clickTarget, PointerEventType::PointerClick, data);
            continue;
        }
        kept.push_back(press);
    }
    // A finger no longer listed, or now the primary one, lets go without a click.
    for (const TouchPress& gone : presses) Send(gone.pressTarget, PointerEventType::PointerUp, PointerEventData{});
    presses = std::move(kept);
}

}  // namespace

void EventSystem::Process() {
    ProcessOtherTouches();
    PointerState& s = State();
    PointerEventData data;
    data.position = Input::MousePosition();
    data.pressPosition = s.pressPosition;
    data.delta = data.position - s.lastPosition;

    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = HitObject(data.position);
        s.pressed = true;
        s.dragging = false;
        s.pressPosition = data.pressPosition = data.position;
        // A new touch can land far from the last position; that jump is no movement.
        data.delta = Vector2{};
        // Hover comes first, so an object sees PointerEnter before PointerDown.
        UpdateHover(hit, data);
        s.pressTarget = FindHandler(hit, PointerEventType::PointerDown);
        s.clickTarget = FindHandler(hit, PointerEventType::PointerClick);
        s.dragTarget = FindHandler(hit, PointerEventType::Drag);
        Send(s.pressTarget, PointerEventType::PointerDown, data);
    } else if (s.pressed && Input::GetMouseButton(0)) {
        // Hover is tracked only during a press, and here only when the pointer moved.
        if (!(data.delta == Vector2{})) UpdateHover(HitObject(data.position), data);
        // Squared lengths avoid a root: a move of (6, 8) gives 100, which just reaches 10 * 10.
        // BeginDrag and the first Drag can go out in the same frame.
        if (!s.dragging && s.dragTarget &&
            (data.position - s.pressPosition).SqrMagnitude() >= DragThreshold * DragThreshold) {
            s.dragging = true;
            Send(s.dragTarget, PointerEventType::BeginDrag, data);
        }
        if (s.dragging && !(data.delta == Vector2{})) Send(s.dragTarget, PointerEventType::Drag, data);
    }

    // Not an else branch: a press and release within one frame must pass through both. A button
    // found up without its up event ends the press too.
    if (s.pressed && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Send(s.pressTarget, PointerEventType::PointerUp, data);
        if (!s.dragging && s.clickTarget &&
            FindHandler(HitObject(data.position), PointerEventType::PointerClick) == s.clickTarget.get())
            Send(s.clickTarget, PointerEventType::PointerClick, data);
        if (s.dragging) Send(s.dragTarget, PointerEventType::EndDrag, data);
        // A touch leaves everything it was over when it lifts.
        UpdateHover(nullptr, data);
        s = PointerState{};
    }
    // Written last, since the release above wipes the whole state, this field included.
    s.lastPosition = data.position;
}

// Drops everything silently: no PointerUp, PointerExit or EndDrag is sent.
void EventSystem::Reset() {
    State() = PointerState{};
    TouchPresses().clear();
}

}  // namespace platform
