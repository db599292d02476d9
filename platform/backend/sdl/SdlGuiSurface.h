#pragma once
// Shows the immediate-mode controls of the development scenes in the window,
// drawn with Dear ImGui's draw lists and its renderer for SDL. The controls'
// places and presses are decided by Gui itself, so the desktop and the
// headless tests see the same layout; this surface only paints.
#include <string_view>

#include "platform/ui/immediate/Gui.h"

struct SDL_Renderer;
struct ImFont;
struct ImDrawList;
struct ImGuiContext;

namespace platform {

class SdlGuiSurface : public GuiSurface {
public:
    explicit SdlGuiSurface(SDL_Renderer* renderer);
    ~SdlGuiSurface() override;
    SdlGuiSurface(const SdlGuiSurface&) = delete;
    SdlGuiSurface& operator=(const SdlGuiSurface&) = delete;

    void BeginPass(float screenWidth, float screenHeight) override;
    void Draw(const GuiControl& control, bool hot, bool focused) override;
    void PushClip(const GuiRect& rect) override;
    void PopClip() override;
    void EndPass() override;
    float TextWidth(std::string_view text, float fontSize) override;

private:
    void Text(float x, float y, float size, std::string_view text, unsigned color);

    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
    ImDrawList* _list = nullptr;
    bool _inPass = false;
};

}  // namespace platform
