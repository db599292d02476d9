/*
 * Runs immediate-mode controls over one shared state. A pass resets the layout for each active
 * hook and calls it; each control then reserves a rectangle from the top group, records itself in
 * screen pixels, reads the pointer and is drawn if a surface is set. Groups and clips form stacks
 * that begin and end calls must balance. Press, focus and drag state outlives a pass and finds its
 * control again by a key made from kind, label and order. Scripted presses and typing take the
 * same route as real input.
 */
#include "platform/ui/immediate/Gui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/FrameLoop.h"

namespace platform {

namespace {

// A drag longer than this (pixels) in a scroll view scrolls it and presses nothing.
constexpr float kDragThreshold = 6.0f;

// A layout cursor with its bounds, all in units. A scroll group's start is shifted by the scroll
// offset, so it can lie outside its view.
struct Group {
    bool horizontal = false;
    float x0 = 0, y0 = 0;          // where the group starts (units)
    float cx = 0, cy = 0;          // the next control's place
    float maxX = 0, maxY = 0;      // the extent reached so far
    float width = -1, height = -1; // bounds; -1: unbounded
    enum class Kind { Root, Area, Nested, Scroll } kind = Kind::Root;
    Vector2* scroll = nullptr;
    GuiRect view;                  // the scroll view's rectangle (units)
    std::string key;
};

struct State {
    std::vector<GuiHook*> hooks;
    bool hookInstalled = false;
    bool inPass = false;

    std::shared_ptr<GuiSurface> surface;
    float scale = 1.0f;
    std::vector<Group> groups;
    // Each entry is already cut to the one below it, so testing the last alone is enough.
    std::vector<GuiRect> clips;  // screen pixels
    std::vector<GuiControl> drawing;
    // The finished list of the last pass; drawing is moved here only once every hook has run.
    std::vector<GuiControl> drawn;
    std::map<std::string, int> occurrences;
    std::string lastLabel;

    std::optional<std::string> press;
    std::optional<std::pair<std::string, std::string>> type;

    // Pointer interaction, carried from frame to frame.
    std::string active;          // the control the pointer went down on
    std::string focus;           // the text field that takes typing
    bool focusClaimed = false;   // a field took this frame's press
    std::string dragView;        // the scroll view under the last press
    Vector2 downAt;
    // Where the pointer stood at the end of the previous pass, from which drags take their step.
    Vector2 lastPointer;
    bool dragging = false;
};

State& S() {
    static State state;
    return state;
}

// Mouse positions count upwards from the bottom, controls downwards from the top: on a screen 600
// high, a mouse y of 100 becomes 500.
Vector2 Pointer() {
    const Vector2 p = Input::MousePosition();
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

// Units: the surface's font when there is one, else 7 per Latin letter and a
// full square per wider letter (the width of the desktop's default font).
float TextWidth(std::string_view text) {
    // The surface measures at the scaled font size in pixels; dividing by the scale brings the
    // result back to units.
    State& s = S();
    if (s.surface) return s.surface->TextWidth(text, Gui::FontSize * s.scale) / s.scale;
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence, so a three-byte letter counts
        // once, as 13 units, rather than three times.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += len == 1 ? 7.0f : Gui::FontSize;
        i += len;
    }
    return w;
}

GuiRect ToScreen(const GuiRect& r) {
    const float k = S().scale;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

bool Visible(const GuiRect& screen) {
    const State& s = S();
    return s.clips.empty() || screen.Overlaps(s.clips.back());
}

// The clip must hold the pointer too, or the hidden part of a half-scrolled control would react.
bool PointerOver(const GuiRect& screen) {
    const State& s = S();
    const Vector2 p = Pointer();
    return screen.Contains(p) && (s.clips.empty() || s.clips.back().Contains(p));
}

Group& Top() {
    return S().groups.back();
}

void Extend(Group& g, const GuiRect& r) {
    g.maxX = std::max(g.maxX, r.XMax());
    g.maxY = std::max(g.maxY, r.YMax());
}

// Reserves the next rectangle and moves the cursor past it. Two controls 21 high from y 0 stand at
// 0 and 25; the cursor ends at 50 but the extent at 46, since trailing spacing is not content.
GuiRect Place(float w, float h) {
    Group& g = Top();
    GuiRect r{g.cx, g.cy, w, h};
    if (g.horizontal)
        g.cx += w + Gui::Spacing;
    else
        g.cy += h + Gui::Spacing;
    Extend(g, r);
    return r;
}

// Numbers equal controls within a pass, so a second "OK" button becomes "0:OK#1". Call it once per
// control: an extra call would shift the numbers and lose a press held across frames.
std::string KeyOf(GuiKind kind, std::string_view label) {
    std::string key = std::to_string(static_cast<int>(kind)) + ":" + std::string(label);
    const int n = S().occurrences[key]++;
    return key + "#" + std::to_string(n);
}

// The reference points into a growing vector, so it holds only until the next Record.
GuiControl& Record(GuiKind kind, std::string_view label, const GuiRect& units) {
    State& s = S();
    GuiControl c;
    c.kind = kind;
    c.label = std::string(label);
    c.rect = ToScreen(units);
    c.scale = s.scale;
    c.clipped = !Visible(c.rect);
    s.drawing.push_back(std::move(c));
    return s.drawing.back();
}

void Show(const GuiControl& c, bool hot, bool focused) {
    if (GuiSurface* surface = S().surface.get(); surface && !c.clipped) surface->Draw(c, hot, focused);
}

// A press is a release over the control the pointer went down on, or a
// scripted press of its label.
bool Pressable(const GuiControl& c, const std::string& key, bool& hot) {
    State& s = S();
    hot = !c.clipped && PointerOver(c.rect);
    // The first visible match uses up the scripted press, so later controls with the same label
    // stay unpressed.
    if (s.press && *s.press == c.label && !c.clipped) {
        s.press.reset();
        return true;
    }
    // The press is noted before the release is tested, so both may arrive in one frame.
    if (hot && Input::GetMouseButtonDown(0)) s.active = key;
    if (Input::GetMouseButtonUp(0) && s.active == key) {
        s.active.clear();
        // A release off the control, or one that ends a scroll drag, clears the active control
        // without pressing it.
        return hot && !s.dragging;
    }
    return false;
}

// Cursor and extent both start at the group's origin, so a group without controls measures zero.
void PushGroup(Group g) {
    g.cx = g.x0;
    g.cy = g.y0;
    g.maxX = g.x0;
    g.maxY = g.y0;
    S().groups.push_back(std::move(g));
}

// Also closes clips a hook left open, popping the surface's in step, so that one hook's unbalanced
// scroll view cannot clip the next.
void ResetGroups() {
    State& s = S();
    while (s.clips.size() > 0) {
        s.clips.pop_back();
        if (s.surface) s.surface->PopClip();
    }
    s.groups.clear();
    Group root;
    root.width = static_cast<float>(Screen::Width()) / s.scale;
    root.height = static_cast<float>(Screen::Height()) / s.scale;
    PushGroup(root);
}

// Without bounds of its own, a group reaches to the screen's right edge, converted to units.
float RemainingWidth(const Group& g) {
    if (g.width >= 0) return std::max(0.0f, g.x0 + g.width - g.cx);
    return std::max(0.0f, static_cast<float>(Screen::Width()) / S().scale - g.cx);
}

float RemainingHeight(const Group& g) {
    if (g.height >= 0) return std::max(0.0f, g.y0 + g.height - g.cy);
    return std::max(0.0f, static_cast<float>(Screen::Height()) / S().scale - g.cy);
}

void Pop(Group::Kind expected) {
    State& s = S();
    // An unbalanced end is ignored rather than tearing down the root.
    if (s.groups.size() < 2 || s.groups.back().kind != expected) return;
    // Copied before the pop, because Place must then work on the parent.
    const Group g = s.groups.back();
    s.groups.pop_back();
    // A nested group takes its place in the parent as if it were one control of its final size.
    // Areas have a fixed rectangle and take no place.
    if (g.kind == Group::Kind::Nested) Place(g.maxX - g.x0, g.maxY - g.y0);
}

}  // namespace

GuiHook::GuiHook() {
    State& s = S();
    s.hooks.push_back(this);
    if (!s.hookInstalled) {
        s.hookInstalled = true;
        // A surface's owner runs the pass where its drawing ends, so the
        // controls lie over everything else; without one it runs here.
        FrameLoop::AddHook(FrameLoop::Hook::Draw, [] {
            if (!Gui::Surface()) Gui::RunPass();
        });
    }
}

GuiHook::~GuiHook() {
    State& s = S();
    auto it = std::find(s.hooks.begin(), s.hooks.end(), this);
    if (it == s.hooks.end()) return;
    // During a pass the slot is only emptied, so the running loop's indices stay valid; RunPass
    // removes empty slots at the end.
    if (s.inPass)
        *it = nullptr;
    else
        s.hooks.erase(it);
}

// Without a surface, "OK" is 14 wide and its button 14 + 16 = 30 by 21 units, unless the minimum
// sizes ask for more.
bool Gui::Button(std::string_view label, float minWidth, float minHeight) {
    const float w = std::max(minWidth, TextWidth(label) + 4 * Padding);
    const float h = std::max(minHeight, FontSize + 2 * Padding);
    const std::string key = KeyOf(GuiKind::Button, label);
    const GuiControl& c = Record(GuiKind::Button, label, Place(w, h));
    bool hot = false;
    const bool pressed = Pressable(c, key, hot);
    Show(c, hot && Input::GetMouseButton(0), false);
    return pressed;
}

void Gui::Label(std::string_view text) {
    // A text of several lines stands as tall as its lines.
    const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    const GuiControl& c = Record(GuiKind::Label, text, Place(TextWidth(text), FontSize * lines + Padding));
    // Remembered so that scripted typing can find the field that follows this label.
    S().lastLabel = std::string(text);
    Show(c, false, false);
}

std::string Gui::TextField(std::string_view text, float minWidth) {
    State& s = S();
    std::string value(text);
    // The key leaves the text out, since typing changes it and a changed key would lose the focus.
    // Fields are told apart by their order in the pass.
    const std::string key = KeyOf(GuiKind::TextField, "");
    const float w = std::max(minWidth, TextWidth(value) + 2 * Padding);
    GuiControl& c = Record(GuiKind::TextField, value, Place(w, FontSize + 2 * Padding));
    if (s.type && s.type->first == s.lastLabel) {
        value = s.type->second;
        s.type.reset();
    }
    if (!c.clipped && PointerOver(c.rect) && Input::GetMouseButtonDown(0)) {
        s.focus = key;
        s.focusClaimed = true;
    }
    const bool focused = s.focus == key;
    if (focused) {
        for (char ch : Input::TypedText()) {
            // Backspace removes a whole UTF-8 character: continuation bytes first, then the lead
            // byte. For a two-byte letter the loop drops one byte and the line after it the other.
            if (ch == '\b') {
                while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.pop_back();
                if (!value.empty()) value.pop_back();
            } else if (ch == '\n') {
                s.focus.clear();
            } else if (static_cast<unsigned char>(ch) >= 0x20 || (static_cast<unsigned char>(ch) & 0x80)) {
                value.push_back(ch);
            }
        }
    }
    c.label = value;
    // Cleared so that only the first field after a label can take typing meant for that label.
    s.lastLabel.clear();
    Show(c, false, focused);
    return value;
}

bool Gui::Toggle(bool value, std::string_view label) {
    const float w = FontSize + Padding + TextWidth(label);
    const std::string key = KeyOf(GuiKind::Toggle, label);
    GuiControl& c = Record(GuiKind::Toggle, label, Place(w, FontSize + Padding));
    bool hot = false;
    if (Pressable(c, key, hot)) value = !value;
    // Set after the press is handled, so the new value is recorded and drawn in the same pass.
    c.on = value;
    Show(c, hot, false);
    return value;
}

// Takes one place for the whole grid and sets equal cells inside it. Five texts in two columns
// need (5 + 1) / 2 = 3 rows; with cells 30 by 21 the box is 2 * 34 - 4 = 64 wide and 3 * 25 - 4 =
// 71 high.
int Gui::SelectionGrid(int selected, const std::vector<std::string>& texts, int columns) {
    // A column count below one would break the divisions that follow.
    columns = std::max(1, columns);
    float cellW = 0;
    for (const auto& t : texts) cellW = std::max(cellW, TextWidth(t) + 4 * Padding);
    const float cellH = FontSize + 2 * Padding;
    const int rows = (static_cast<int>(texts.size()) + columns - 1) / columns;
    const int usedColumns = std::min(columns, static_cast<int>(texts.size()));
    const GuiRect box = Place(std::max(0.0f, usedColumns * (cellW + Spacing) - Spacing),
                              std::max(0.0f, rows * (cellH + Spacing) - Spacing));
    int result = selected;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const GuiRect cell{box.x + col * (cellW + Spacing), box.y + row * (cellH + Spacing), cellW, cellH};
        const std::string key = KeyOf(GuiKind::SelectionGrid, texts[i]);
        GuiControl& c = Record(GuiKind::SelectionGrid, texts[i], cell);
        // Marks the selection passed in; a press in this pass changes only the returned index.
        c.on = static_cast<int>(i) == selected;
        bool hot = false;
        if (Pressable(c, key, hot)) result = static_cast<int>(i);
        Show(c, hot, false);
    }
    return result;
}

// Moves the cursor but not the extent, so space at the end of a nested group does not enlarge it.
void Gui::Space(float pixels) {
    Group& g = Top();
    if (g.horizontal)
        g.cx += pixels;
    else
        g.cy += pixels;
}

// The rectangle is absolute: it neither starts at the parent's cursor nor moves it. The area is
// recorded but not sent to the surface, and it does not clip its content.
void Gui::BeginArea(const GuiRect& rect) {
    Record(GuiKind::Area, "", rect);
    Group g;
    g.kind = Group::Kind::Area;
    g.x0 = rect.x;
    g.y0 = rect.y;
    g.width = rect.width;
    g.height = rect.height;
    PushGroup(g);
}

void Gui::EndArea() {
    Pop(Group::Kind::Area);
}

// The position is kept by pointer until EndScrollView, so the caller's vector must live that long.
void Gui::BeginScrollView(Vector2& position) {
    State& s = S();
    const Group& parent = Top();
    const GuiRect view = Place(RemainingWidth(parent), RemainingHeight(parent));
    const std::string key = KeyOf(GuiKind::ScrollView, "");
    const GuiControl& c = Record(GuiKind::ScrollView, "", view);
    Show(c, false, false);

    if (!c.clipped && PointerOver(c.rect) && Input::GetMouseButtonDown(0)) {
        s.dragView = key;
        s.downAt = Pointer();
        s.dragging = false;
    }
    if (s.dragView == key && Input::GetMouseButton(0)) {
        const Vector2 p = Pointer();
        // Distance is measured from where the pointer went down, so a slight tremble still counts
        // as a press. Once dragging starts it lasts until release.
        if (!s.dragging && std::hypot(p.x - s.downAt.x, p.y - s.downAt.y) > kDragThreshold) s.dragging = true;
        if (s.dragging) {
            // The offset moves against the pointer so that content follows it: 20 pixels up at
            // scale 2 adds 10 units to y.
            position.x -= (p.x - s.lastPointer.x) / s.scale;
            position.y -= (p.y - s.lastPointer.y) / s.scale;
        }
    }

    const GuiRect clip = Visible(c.rect) ? c.rect : GuiRect{};
    // Cuts the view to the enclosing clip; rectangles that do not meet get zero size rather than a
    // negative one.
    s.clips.push_back(s.clips.empty() ? clip
                                      : GuiRect{std::max(clip.x, s.clips.back().x), std::max(clip.y, s.clips.back().y),
                                                std::max(0.0f, std::min(clip.XMax(), s.clips.back().XMax()) -
                                                                   std::max(clip.x, s.clips.back().x)),
                                                std::max(0.0f, std::min(clip.YMax(), s.clips.back().YMax()) -
                                                                   std::max(clip.y, s.clips.back().y))});
    if (s.surface) s.surface->PushClip(s.clips.back());

    Group g;
    g.kind = Group::Kind::Scroll;
    // Content starts above or left of the view by the offset. The width is bounded, but the height
    // stays -1, so content can run past the view's bottom.
    g.x0 = view.x - std::max(0.0f, position.x);
    g.y0 = view.y - std::max(0.0f, position.y);
    g.width = view.width;
    g.scroll = &position;
    g.view = view;
    g.key = key;
    PushGroup(g);
}

void Gui::EndScrollView() {
    State& s = S();
    if (s.groups.size() < 2 || s.groups.back().kind != Group::Kind::Scroll) return;
    const Group g = s.groups.back();
    s.groups.pop_back();
    s.clips.pop_back();
    if (s.surface) s.surface->PopClip();
    const float contentW = g.maxX - g.x0, contentH = g.maxY - g.y0;
    // The range is known only after the content is laid out. Content 300 wide in a view of 200
    // allows offsets from 0 to 100, and content that fits is held at 0.
    g.scroll->x = std::clamp(g.scroll->x, 0.0f, std::max(0.0f, contentW - g.view.width));
    g.scroll->y = std::clamp(g.scroll->y, 0.0f, std::max(0.0f, contentH - g.view.height));
}

// Starts at the parent's cursor without moving it; the parent advances when the group ends and its
// size is known.
void Gui::BeginHorizontal() {
    const Group& parent = Top();
    Group g;
    g.kind = Group::Kind::Nested;
    g.horizontal = true;
    g.x0 = parent.cx;
    g.y0 = parent.cy;
    PushGroup(g);
}

void Gui::EndHorizontal() {
    // Horizontal and vertical groups share one kind, so the direction is checked here; an end of
    // the wrong direction does nothing.
    if (!Top().horizontal) return;
    Pop(Group::Kind::Nested);
}

void Gui::BeginVertical() {
    const Group& parent = Top();
    Group g;
    g.kind = Group::Kind::Nested;
    g.x0 = parent.cx;
    g.y0 = parent.cy;
    PushGroup(g);
}

void Gui::EndVertical() {
    if (Top().horizontal) return;
    Pop(Group::Kind::Nested);
}

float Gui::Scale() {
    return S().scale;
}

// Zero and negative scales are ignored, because the scale is also a divisor when pixels are turned
// into units.
void Gui::SetScale(float scale) {
    if (scale > 0) S().scale = scale;
}

void Gui::RunPass() {
    State& s = S();
    // A call from inside a running pass stops here too, so hooks are not entered again.
    if (s.hooks.empty() || s.inPass) {
        s.drawn.clear();
        return;
    }
    s.inPass = true;
    s.drawing.clear();
    s.occurrences.clear();
    s.focusClaimed = false;
    if (s.surface) s.surface->BeginPass(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // The count is fixed beforehand, so a hook created during the pass first runs in the next one.
    const size_t count = s.hooks.size();
    for (size_t i = 0; i < count && i < s.hooks.size(); ++i) {
        GuiHook* hook = s.hooks[i];
        if (hook == nullptr || !hook->GuiActive()) continue;
        // Every hook starts from the whole screen at the normal scale.
        s.scale = 1.0f;
        s.lastLabel.clear();
        ResetGroups();
        hook->OnGui();
    }
    s.scale = 1.0f;
    ResetGroups();
    if (s.surface) s.surface->EndPass();
    // A press that no text field claimed takes the focus away. This has to wait until every hook
    // has run.
    if (Input::GetMouseButtonDown(0) && !s.focusClaimed) s.focus.clear();
    // Cleared only after the hooks, since the controls need this state to recognise the release.
    if (Input::GetMouseButtonUp(0)) {
        s.active.clear();
        s.dragView.clear();
        s.dragging = false;
    }
    s.lastPointer = Pointer();
    // Scripted input that found no match is dropped rather than kept for a later pass.
    s.press.reset();
    s.type.reset();
    s.drawn = std::move(s.drawing);
    s.drawing.clear();
    s.hooks.erase(std::remove(s.hooks.begin(), s.hooks.end(), nullptr), s.hooks.end());
    s.inPass = false;
}

// With no surface set, the frame loop's draw hook runs the pass again.
void Gui::SetSurface(std::shared_ptr<GuiSurface> surface) {
    S().surface = std::move(surface);
}

GuiSurface* Gui::Surface() {
    return S().surface.get();
}

const std::vector<GuiControl>& Gui::Drawn() {
    return S().drawn;
}

// Answers the first match in drawing order. The pointer refers to the recorded list, so don't keep
// it past the next pass.
const GuiControl* Gui::Find(std::string_view label, GuiKind kind) {
    for (const GuiControl& c : S().drawn)
        if (c.kind == kind && c.label == label) return &c;
    return nullptr;
}

void Gui::Press(std::string label) {
    S().press = std::move(label);
}

void Gui::Type(std::string afterLabel, std::string text) {
    S().type = std::make_pair(std::move(afterLabel), std::move(text));
}

// Hooks and the surface stay in place.
void Gui::Reset() {
    State& s = S();
    s.drawn.clear();
    s.drawing.clear();
    s.press.reset();
    s.type.reset();
    s.active.clear();
    s.focus.clear();
    s.dragView.clear();
    s.dragging = false;
    s.scale = 1.0f;
}

}  // namespace platform
