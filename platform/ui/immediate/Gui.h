#pragma once
// Immediate-mode controls for the development scenes. Once per frame, after
// the routines, one pass calls every live GuiHook in creation order; inside
// OnGui a hook calls the controls below, and each control lays itself out,
// reads the pointer and answers at once (a button its press, a text field
// its new text). Layout is automatic: controls stack in the current vertical
// or horizontal group; an area opens a group at a given rectangle; a scroll
// view shows the part of its content that fits the rest of its group.
//
// Positions are GUI units from the top left of the screen, y downwards; the
// drawing scale (Gui::SetScale, or a GuiScale scope) multiplies them into
// screen pixels. Every control drawn is recorded (kind, label, screen
// rectangle), and tests press controls by label: headless, the recording is
// all there is, and on the desktop a drawing surface shows the same controls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

// Top-left origin, y downwards.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GuiRect&) const = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    bool Overlaps(const GuiRect& o) const { return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax(); }
};

enum class GuiKind { Button, Label, TextField, Toggle, SelectionGrid, Area, ScrollView };

struct GuiControl {
    GuiKind kind = GuiKind::Label;
    std::string label;
    GuiRect rect;            // screen pixels
    float scale = 1.0f;      // the drawing scale it was drawn at
    bool clipped = false;    // wholly outside the scroll view that holds it
    bool on = false;         // a toggle's value, a grid cell's selection
};

// What shows the controls on a real screen. The pass tells it where each
// control stands; it draws and never decides anything.
class GuiSurface {
public:
    virtual ~GuiSurface() = default;
    virtual void BeginPass(float screenWidth, float screenHeight) = 0;
    virtual void Draw(const GuiControl& control, bool hot, bool focused) = 0;
    virtual void PushClip(const GuiRect& rect) = 0;
    virtual void PopClip() = 0;
    virtual void EndPass() = 0;
    // Width of a text at the font size (pixels) in screen pixels.
    virtual float TextWidth(std::string_view text, float fontSize) = 0;
};

// Anything that draws immediate-mode controls: it joins the pass while it
// lives. Components say through GuiActive whether they are active.
class GuiHook {
public:
    GuiHook();
    virtual ~GuiHook();
    GuiHook(const GuiHook&) = delete;
    GuiHook& operator=(const GuiHook&) = delete;

    virtual void OnGui() = 0;
    virtual bool GuiActive() const { return true; }
};

class Gui {
public:
    // Base metrics in GUI units.
    static constexpr float FontSize = 13.0f;
    static constexpr float Padding = 4.0f;   // inside a control, each side
    static constexpr float Spacing = 4.0f;   // between two controls of a group
    static constexpr float FieldWidth = 200.0f;

    // --- controls (valid only inside OnGui) ---
    // True in the pass where the control was pressed (released over itself).
    static bool Button(std::string_view label, float minWidth = 0, float minHeight = 0);
    static void Label(std::string_view text);
    // One line; answers the text after this frame's typing.
    static std::string TextField(std::string_view text, float minWidth = FieldWidth);
    static bool Toggle(bool value, std::string_view label);
    // Cells in rows of `columns`; answers the selected index.
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int columns);
    static void Space(float pixels);

    static void BeginArea(const GuiRect& rect);
    static void EndArea();
    // Fills the rest of its group; `position` is the content's offset, kept in range.
    static void BeginScrollView(Vector2& position);
    static void EndScrollView();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();

    // The drawing transform: a uniform scale of GUI units to pixels.
    static float Scale();
    static void SetScale(float scale);

    // --- the pass ---
    // Runs every hook once. Once a frame, in the draw phase: by the engine's
    // draw hook, or by the owner of the surface after its own drawing.
    static void RunPass();
    static void SetSurface(std::shared_ptr<GuiSurface> surface);
    static GuiSurface* Surface();

    // --- for tests and tools ---
    // The controls of the last pass, in drawing order.
    static const std::vector<GuiControl>& Drawn();
    static const GuiControl* Find(std::string_view label, GuiKind kind);
    // The next pass presses the first visible button, toggle or grid cell of that label.
    static void Press(std::string label);
    // The next pass types `text` (replacing what is there) into the first text
    // field drawn after the label `afterLabel`.
    static void Type(std::string afterLabel, std::string text);
    // Forgets recordings, scripted input, focus and scale.
    static void Reset();
};

// Scales the drawing for its lifetime and restores the scale before it.
class GuiScale {
public:
    explicit GuiScale(float scale) : _saved(Gui::Scale()) { Gui::SetScale(scale); }
    ~GuiScale() { Gui::SetScale(_saved); }
    GuiScale(const GuiScale&) = delete;
    GuiScale& operator=(const GuiScale&) = delete;

private:
    float _saved;
};

}  // namespace platform
