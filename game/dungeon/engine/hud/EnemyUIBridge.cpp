/*
 * Runs the small label of one enemy: a life slider, status icons in numbered slots and three
 * colour numbers. The factory builds the layout and collects its parts, and the setters can then
 * be called repeatedly because they remember the last value and touch the UI only on a change. The
 * label owns its UI tree and the icon panels in it, and its destructor removes them.
 */
#include "game/dungeon/engine/hud/EnemyUIBridge.h"

#include <string>

#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/items/model/CustomItemPanel.h"
#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace {

platform::Text* BoldText(platform::GameObject* ui, const char* path) {
    auto* text = platform::UILayout::Find<platform::Text>(ui, path);
    if (text != nullptr) text->fontStyle = platform::FontStyle::Bold;
    return text;
}

// Remembers the value even when the text is missing; last belongs to the caller, one per number.
void WriteNumber(platform::Text* text, int value, int& last) {
    if (value == last) return;
    last = value;
    if (text != nullptr) text->SetText(std::to_string(value));
}

}  // namespace

std::unique_ptr<EnemyUIBridge> EnemyUIBridge::Instantiate(platform::GameObject* parent,
                                                          const std::shared_ptr<const platform::Template>& layout) {
    if (!layout) return nullptr;
    platform::GameObject* ui = platform::UILayout::Build(layout, parent);
    if (ui == nullptr) return nullptr;
    std::unique_ptr<EnemyUIBridge> label(new EnemyUIBridge());
    label->_ui = ui;
    label->_hp = platform::UILayout::Find<platform::Slider>(ui, "EnemySlider");
    for (int i = 0; i < BuffCount; ++i) {
        // Slot names count from 1 while the array counts from 0, so "Wdgt1" goes to index 0. A
        // missing slot is stored as null, which keeps the later ones at their own index.
        platform::RectTransform* slot = platform::UILayout::FindRect(ui, "Wdgt" + std::to_string(i + 1));
        // The slots hold icons only; their own pictures go.
        if (slot != nullptr)
            if (auto* image = slot->gameObject()->GetComponent<platform::Image>()) platform::Object::Destroy(image);
        label->_buffs[static_cast<size_t>(i)] = slot;
    }
    label->_status = platform::UILayout::FindRect(ui, "Status");
    label->_r = BoldText(ui, "Status/RText");
    label->_g = BoldText(ui, "Status/GText");
    label->_b = BoldText(ui, "Status/BText");
    // Comes after the status panel has been found, because ViewRGB switches that panel.
    label->ViewRGB(false);
    return label;
}

EnemyUIBridge::~EnemyUIBridge() { Destroy(); }

platform::GameObject* EnemyUIBridge::UI() const { return _ui.get(); }
platform::Slider* EnemyUIBridge::Hp() const { return _hp.get(); }
platform::RectTransform* EnemyUIBridge::StatusPanel() const { return _status.get(); }
CustomItemPanel* EnemyUIBridge::StunPanel() const { return _stunPanel.get(); }

platform::Text* EnemyUIBridge::Number(int channel) const {
    switch (channel) {
        case 0: return _r.get();
        case 1: return _g.get();
        // Channels other than 0 and 1 all give the blue number.
        default: return _b.get();
    }
}

void EnemyUIBridge::SetPosition(const platform::Vector3& pos) {
    // Compares with the last position passed in, not with where the UI is now, so a move made
    // directly on the UI goes unnoticed here.
    if (pos == _prePos) return;
    _prePos = pos;
    if (platform::GameObject* ui = _ui.get()) {
        // A UI root keeps its layout as the source of its place.
        if (auto* rect = dynamic_cast<platform::RectTransform*>(ui->transform()))
            rect->SetPosition(pos);
        else
            ui->transform()->SetPosition(pos);
    }
}

void EnemyUIBridge::SetActive(bool flg) {
    if (flg == _preActive) return;
    _preActive = flg;
    if (platform::GameObject* ui = _ui.get()) ui->SetActive(flg);
}

void EnemyUIBridge::ViewRGB(bool flg) {
    if (flg == _preRGB) return;
    _preRGB = flg;
    if (platform::RectTransform* status = _status.get()) status->gameObject()->SetActive(flg);
}

void EnemyUIBridge::SetColor(const ColorRGB& color) {
    WriteNumber(_r.get(), color.GetR(), _preR);
    WriteNumber(_g.get(), color.GetG(), _preG);
    WriteNumber(_b.get(), color.GetB(), _preB);
}

void EnemyUIBridge::SetLife(int life, int max) {
    // A maximum of zero or less gives an empty bar instead of a division by zero; otherwise 30 of
    // 120 gives 0.25. Only the ratio is remembered, so going from 10 of 20 to 20 of 40 writes
    // nothing.
    const float ratio = max > 0 ? static_cast<float>(life) / static_cast<float>(max) : 0.0f;
    if (ratio == _prelife) return;
    _prelife = ratio;
    if (platform::Slider* hp = _hp.get()) hp->SetValue(ratio);
}

void EnemyUIBridge::SetStatus(const CharacterParam& param) {
    const auto& combined = Indicator::CombineParam(param);
    // The icons are rebuilt only when the combined effects or the stun count differ from what was
    // last shown, which spares destroying and creating panels on every call.
    if (!Indicator::IsChange(combined, _params, param.StunCount, _preStunCount, false, false, BuffCount)) return;
    // Has to run before the new panels are recorded, since it destroys those held in _params and
    // empties the list.
    ClearStatus();
    _preStunCount = param.StunCount;
    size_t slot = 0;
    // Stun takes the first slot when present, which leaves one slot fewer for the other effects.
    if (param.StunCount > 0) _stunPanel = Indicator::AddImageStun(_buffs[slot++].get(), IconSize);
    for (const auto& p : combined) {
        // Effects beyond the last slot get no icon and are not added to _params.
        if (slot >= _buffs.size()) break;
        CustomItemPanel* panel = Indicator::AddImage(_buffs[slot++].get(), Indicator::IconItem(*p), IconSize);
        _params.push_back(Indicator::Parameter{p, panel});
    }
}

void EnemyUIBridge::ClearStatus() {
    // The panel's whole object is destroyed, not just its component, so that no icon stays behind
    // in the slot.
    if (_stunPanel) platform::Object::Destroy(_stunPanel->gameObject());
    _stunPanel.Reset();
    for (Indicator::Parameter& p : _params)
        if (p.Panel) platform::Object::Destroy(p.Panel->gameObject());
    _params.clear();
}

// May run twice, once by hand and again from the destructor: the second pass finds the lists empty
// and _ui reset. After it, SetPosition and SetActive still remember their values but have no UI to
// change.
void EnemyUIBridge::Destroy() {
    ClearStatus();
    if (platform::GameObject* ui = _ui.get()) platform::Object::Destroy(ui);
    _ui.Reset();
}
