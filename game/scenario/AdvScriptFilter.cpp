/*
 * Applies screen filters by writing the look settings that the engine passes in through
 * AdventureParam. The work happens in Init, and the inherited Execute and IsNextCommand let the
 * script go on in the same frame. With no settings object the commands do nothing.
 */
#include "game/scenario/AdvScriptFilter.h"

#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/scenario/AdventureParam.h"
#include "game/scenario/ScriptValues.h"

namespace {

void SetBalance(GraphicSetting& setting, float r, float g, float b) {
    setting.ColorBalance.r = r;
    setting.ColorBalance.g = g;
    setting.ColorBalance.b = b;
}

}  // namespace

void AdvScriptFilterSepia::Init(AdventureScreen&, MessageWindow&, AdventureParam& param) {
    if (GraphicSetting* setting = param.GraphicSetting) {
        setting->Saturate = 0.0f;
        // Saturation 0 removes the picture's own colours first; the uneven balance then tints the
        // grey, red strongest and blue weakest.
        SetBalance(*setting, 1.07f, 0.74f, 0.43f);
    }
}

void AdvScriptFilterGrayScale::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "R") ScriptValues::ReadNumber(param.Value, _r);
    if (param.Name == "G") ScriptValues::ReadNumber(param.Value, _g);
    if (param.Name == "B") ScriptValues::ReadNumber(param.Value, _b);
}

// Writes the same fields as the sepia filter, so the later of the two replaces the earlier.
// Without R, G or B the balance stays 1, 1, 1.
void AdvScriptFilterGrayScale::Init(AdventureScreen&, MessageWindow&, AdventureParam& param) {
    if (GraphicSetting* setting = param.GraphicSetting) {
        setting->Saturate = 0.0f;
        SetBalance(*setting, _r, _g, _b);
    }
}

void AdvScriptFilterHue::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Value") ScriptValues::ReadNumber(param.Value, _hue);
}

void AdvScriptFilterHue::Init(AdventureScreen&, MessageWindow&, AdventureParam& param) {
    if (GraphicSetting* setting = param.GraphicSetting) setting->Hue = _hue;
}

void AdvScriptFilterNegaPosiReverse::Init(AdventureScreen&, MessageWindow&, AdventureParam& param) {
    if (GraphicSetting* setting = param.GraphicSetting) setting->Threshold = 1.0f;
}

void AdvScriptFilterDefault::Init(AdventureScreen&, MessageWindow&, AdventureParam& param) {
    // Restore acts on the whole settings object, unlike the filters above, which set single
    // fields.
    if (GraphicSetting* setting = param.GraphicSetting) setting->Restore();
}
