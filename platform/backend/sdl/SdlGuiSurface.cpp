/*
 * Paints GuiControl records into ImGui's foreground draw list, taking fonts, colours and rendering
 * from ImGui but none of its widgets. A pass starts with BeginPass, which fetches _list, and
 * finishes with EndPass, which renders and drops it. Draw, PushClip and PopClip do nothing outside
 * a pass, because _list is null there. The object owns its ImGui context and makes it current
 * before using it, as other contexts may exist.
 */
#include "platform/backend/sdl/SdlGuiSurface.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdlrenderer.h>

#include <cfloat>
#include <filesystem>

namespace platform {

namespace {
// Big enough that the doubled controls stay sharp; smaller sizes scale down.
constexpr float kAtlasFontSize = 32.0f;
constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
};
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

ImU32 Colour(ImGuiCol index, float alpha = 1.0f) {
    ImVec4 c = ImGui::GetStyleColorVec4(index);
    // Scales the style's own alpha and doesn't replace it: a colour at 0.8 drawn with 0.5 comes
    // out at 0.4.
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}
}  // namespace

SdlGuiSurface::SdlGuiSurface(SDL_Renderer* renderer) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // No settings file: nothing of the development menus is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    for (const char* path : kFonts) {
        // ImGui can assert on a font file it can't open, so only existing files are offered to it.
        if (std::filesystem::is_regular_file(path)) {
            _font = io.Fonts->AddFontFromFileTTF(path, kAtlasFontSize);
            if (_font) break;
        }
    }
    if (!_font) {
        ImFontConfig config;
        config.SizePixels = kAtlasFontSize;
        // The built-in font guarantees that _font is set, which Text and TextWidth rely on.
        _font = io.Fonts->AddFontDefault(&config);
    }
    // Names from the master data are Japanese: their glyphs come from the CJK face, merged in.
    if (std::filesystem::is_regular_file(kCjkFont)) {
        ImFontConfig merge;
        // Merge mode adds glyphs to the font added just before, so this must directly follow the
        // choice of _font. The result is still drawn through _font.
        merge.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(kCjkFont, kAtlasFontSize, &merge, io.Fonts->GetGlyphRangesJapanese());
    }
    // The backend keeps the renderer, which therefore has to stay alive until the destructor has
    // run.
    ImGui_ImplSDLRenderer_Init(renderer);
}

SdlGuiSurface::~SdlGuiSurface() {
    // Shutdown works on the current context's backend data, so the context is selected first and
    // destroyed last.
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(_context);
}

void SdlGuiSurface::BeginPass(float screenWidth, float screenHeight) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screenWidth, screenHeight);
    // ImGui wants a positive time step. A fixed one will do, as nothing drawn here is animated.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    // Fetched after NewFrame, which begins the frame the list belongs to.
    _list = ImGui::GetForegroundDrawList();
    _inPass = true;
}

void SdlGuiSurface::Text(float x, float y, float size, std::string_view text, unsigned color) {
    // The end pointer is passed along, so the view needs no terminating zero.
    _list->AddText(_font, size, ImVec2(x, y), color, text.data(), text.data() + text.size());
}

void SdlGuiSurface::Draw(const GuiControl& c, bool hot, bool focused) {
    if (!_inPass) return;
    const float k = c.scale;
    const float size = Gui::FontSize * k, pad = Gui::Padding * k;
    const ImVec2 min(c.rect.x, c.rect.y), max(c.rect.XMax(), c.rect.YMax());
    const ImU32 text = Colour(ImGuiCol_Text);
    switch (c.kind) {
        case GuiKind::Button:
        case GuiKind::SelectionGrid: {
            // A hot control takes the active colour even when it is also on.
            const ImGuiCol fill = hot ? ImGuiCol_ButtonActive : c.on ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
            _list->AddRectFilled(min, max, Colour(fill, 1.0f), 3.0f * k);
            _list->AddRect(min, max, Colour(ImGuiCol_Border), 3.0f * k);
            const float w = TextWidth(c.label, size);
            // Half of the spare room goes on each side: a label 40 wide in a button 100 wide
            // starts 30 in.
            Text(c.rect.x + (c.rect.width - w) * 0.5f, c.rect.y + (c.rect.height - size) * 0.5f, size, c.label, text);
            break;
        }
        case GuiKind::Label:
            Text(c.rect.x, c.rect.y + pad * 0.5f, size, c.label, text);
            break;
        case GuiKind::TextField: {
            _list->AddRectFilled(min, max, Colour(ImGuiCol_FrameBg));
            _list->AddRect(min, max, Colour(focused ? ImGuiCol_NavHighlight : ImGuiCol_Border));
            // Cuts off text and caret that run past the field. The matching PopClipRect must stay
            // in this case, or later controls would be clipped too.
            _list->PushClipRect(min, max, true);
            Text(c.rect.x + pad, c.rect.y + pad, size, c.label, text);
            if (focused) {
                // The caret stands after the whole label, since a control carries no cursor
                // position.
                const float x = c.rect.x + pad + TextWidth(c.label, size) + 1.0f;
                _list->AddLine(ImVec2(x, c.rect.y + pad), ImVec2(x, c.rect.YMax() - pad), text, k);
            }
            _list->PopClipRect();
            break;
        }
        case GuiKind::Toggle: {
            // The box is a square of the font size, whatever the control's height; at scale 2 the
            // tick is inset by 6 pixels.
            const ImVec2 boxMax(c.rect.x + size, c.rect.y + size);
            _list->AddRectFilled(min, boxMax, Colour(hot ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg));
            if (c.on)
                _list->AddRectFilled(ImVec2(min.x + 3 * k, min.y + 3 * k), ImVec2(boxMax.x - 3 * k, boxMax.y - 3 * k),
                                     Colour(ImGuiCol_CheckMark));
            Text(c.rect.x + size + pad, c.rect.y, size, c.label, text);
            break;
        }
        case GuiKind::ScrollView:
            _list->AddRectFilled(min, max, Colour(ImGuiCol_ChildBg, 0.5f));
            _list->AddRect(min, max, Colour(ImGuiCol_Border, 0.6f));
            break;
        case GuiKind::Area:
            break;
    }
}

void SdlGuiSurface::PushClip(const GuiRect& r) {
    // The last argument intersects with the clip already in force, so a nested area can only
    // shrink: x 50 to 150 inside 0 to 100 leaves 50 to 100.
    if (_inPass) _list->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.XMax(), r.YMax()), true);
}

void SdlGuiSurface::PopClip() {
    if (_inPass) _list->PopClipRect();
}

void SdlGuiSurface::EndPass() {
    if (!_inPass) return;
    _inPass = false;
    _list = nullptr;
    // Render closes the frame and builds the draw data that the next line submits. Both act on the
    // current context, so the one set in BeginPass must still be selected.
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

float SdlGuiSurface::TextWidth(std::string_view text, float fontSize) {
    ImGui::SetCurrentContext(_context);
    // FLT_MAX and 0 mean no width limit and no wrapping.
    return _font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace platform
