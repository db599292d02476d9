/*
 * Drives the enhancement screen, where a target and a material give a preview of the result and
 * its stone cost. SetStrong takes the target and unlocks the choice of material; SetMaterial takes
 * the material and ends in CalcStatus, which fills the result panel and enables the enhance button
 * if the stones suffice. ResetStrong and ResetMaterial each blank their own side again. The
 * equipment and piece subclasses choose the panels and how the result is shown. Awake must run
 * before Initialize, because it finds the buttons.
 */
#include "game/items/screens/EnhanceUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/data/ColorCalc.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillJsonData.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/EnhanceCost.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/SkillDetailComponent.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(EnhanceEquipUIBridge, "EnhanceEquipUIBridge") { type.Base<CustomUIBridge>(); }
PLATFORM_REGISTER_COMPONENT(EnhancePieceUIBridge, "EnhancePieceUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

// Rebuilds a colour from its whole-number channels, so the preview starts without any fractions
// the source may carry.
ColorRGB Truncated(const ColorRGB& c) {
    return ColorRGB(static_cast<float>(c.GetR()), static_cast<float>(c.GetG()), static_cast<float>(c.GetB()));
}

void Interactable(const platform::Ref<platform::Button>& button, bool flg) {
    if (button) button->SetInteractable(flg);
}

}  // namespace

EnhanceUIBridge::~EnhanceUIBridge() = default;

EnhanceUIBridge::Kind EnhanceEquipUIBridge::GetKind() const {
    return {"SafeArea/EEquipUI/", MessageTextSystem::UI_Custom_EnhanceEquip()};
}

std::unique_ptr<ColorDetailComponent> EnhanceEquipUIBridge::MakePanel(platform::GameObject* ui, const std::string& tag,
                                                                      const std::string& label) const {
    return std::make_unique<EquipDetailComponent>(ui, tag, false, label);
}

// The cast holds because MakePanel of this same class made the panel. The level shown is one above
// the target's, so 3 is previewed as 4, while the target itself is left alone.
void EnhanceEquipUIBridge::ShowResult(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& target,
                                      const ColorRGB& newColor) const {
    static_cast<EquipDetailComponent&>(panel).SetItemData(target, nullptr, target->ViewName(), target->Detail(),
                                                          target->Strong() + 1, newColor);
}

EnhanceUIBridge::Kind EnhancePieceUIBridge::GetKind() const {
    return {"SafeArea/EPieceUI/", MessageTextSystem::UI_Custom_EnhanceSkillText()};
}

std::unique_ptr<ColorDetailComponent> EnhancePieceUIBridge::MakePanel(platform::GameObject* ui, const std::string& tag,
                                                                      const std::string& label) const {
    return std::make_unique<SkillDetailComponent>(ui, tag, false, label);
}

void EnhancePieceUIBridge::ShowResult(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& target,
                                      const ColorRGB& newColor) const {
    // Stays at zero when the target's data is not SkillJsonData; otherwise the skill's cost is
    // worked out from the new colour, not the present one.
    ColorRGB cost{0, 0, 0};
    if (const auto* skill = dynamic_cast<const SkillJsonData*>(target->JsonData().get()))
        cost = BattleItem::CalcSkillCost(*skill, newColor);
    static_cast<SkillDetailComponent&>(panel).SetItemData(target, nullptr, target->ViewName(), target->Detail(),
                                                          target->Strong() + 1, newColor, cost);
}

void EnhanceUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const Kind kind = GetKind();
    const std::string p = kind.Prefix;
    auto text = [&](const std::string& path) { return UILayout::Find<platform::Text>(ui, p + path); };
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = text(path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    label("TotalPanel/Text", false, MessageTextSystem::UI_UseStone());
    if (auto* back = UILayout::FindObject(ui, p + "BG/BG")) back->AddComponent<FullScreenToleSize>();
    _useStoneR = text("TotalPanel/R/Text");
    _useStoneG = text("TotalPanel/G/Text");
    _useStoneB = text("TotalPanel/B/Text");
    _useStone7 = text("TotalPanel/7/Text");
    for (const auto& t : {_useStoneR, _useStoneG, _useStoneB, _useStone7}) BoldText::Add(t.get());
    _strongBtn = UILayout::Find<platform::Button>(ui, p + "TotalPanel/TrueButton");
    label("TotalPanel/TrueButton/Text", true, MessageTextSystem::UI_Strong());
    CloseBtn = UILayout::Find<platform::Button>(ui, p + "CloseButton");
    _combine = MakePanel(ui, p + "StrengDetail/", MessageTextSystem::UI_Custom_Result());
    _materialPanel = MakePanel(ui, p + "UseDetail/", MessageTextSystem::UI_Custom_Material());
    _base = MakePanel(ui, p + "BaseDetail/", MessageTextSystem::UI_Custom_Base());
    _changeBaseBtn = UILayout::Find<platform::Button>(ui, p + "BaseDetail/ChangeButton");
    _changeMaterialBtn = UILayout::Find<platform::Button>(ui, p + "UseDetail/ChangeButton");
    label("BaseDetail/ChangeButton/Text", true, MessageTextSystem::UI_Change());
    label("UseDetail/ChangeButton/Text", true, MessageTextSystem::UI_Change());
    label("TitleText", true, kind.Title);
    // From here on the screen is blank: enhancing waits for a material, and changing the material
    // waits for a target.
    ClearCosts();
    _base->Reset();
    _materialPanel->Reset();
    _combine->Reset();
    Interactable(_strongBtn, false);
    Interactable(_changeMaterialBtn, false);
}

// A button that was not found is skipped without notice, so calling this before Awake would bind
// nothing. Listeners are added, not replaced, so call it once per screen.
void EnhanceUIBridge::Initialize(Action onUpStrong, Action onUpMaterial, Action onDecideStrong) {
    auto bind = [](const platform::Ref<platform::Button>& button, Action action) {
        if (button) button->onClick.AddListener([action] {
            if (action) action();
        });
    };
    bind(_changeBaseBtn, std::move(onUpStrong));
    bind(_changeMaterialBtn, std::move(onUpMaterial));
    bind(_strongBtn, std::move(onDecideStrong));
}

void EnhanceUIBridge::ClearCosts() {
    for (const auto& t : {_useStoneR, _useStoneG, _useStoneB, _useStone7})
        if (t) t->SetText("-");
}

// Makes a display-only icon in the panel's frame: it takes no raycasts and opens no detail. The
// sprite is left to the caller. Gives null when the panel has no frame, which callers must test.
ItemPanel* EnhanceUIBridge::MakeIcon(ColorDetailComponent& panel, const std::shared_ptr<ItemData>& item) {
    if (!panel.ItemFrame) return nullptr;
    ItemPanel* icon =
        ItemPanel::Instantiate(panel.ItemFrame->gameObject(), nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    icon->SetRaycastTarget(false);
    icon->ItemData = item;
    icon->LocalViewDetail = false;
    if (item) icon->SetColor(item->Color());
    return icon;
}

// Takes the target from an icon picked in a popup, whose sprite is already there and can be reused
// without loading.
void EnhanceUIBridge::SetStrong(ItemPanel* itemPanel) {
    if (itemPanel == nullptr || !itemPanel->ItemData) return;
    if (_activeStrong) platform::Object::Destroy(_activeStrong->gameObject());
    _strongItemData = itemPanel->ItemData;
    _activeStrong = MakeIcon(*_base, _strongItemData);
    if (_activeStrong) _activeStrong->SetSprite(itemPanel->GetSprite());
    SetStrongItemData(_strongItemData);
}

// Refreshes the present icon and panel in place. It does not store the item; SetStrong and
// SetStrongUpdate do that before they call it. With a target shown, a material can be chosen.
void EnhanceUIBridge::SetStrongItemData(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    if (_activeStrong) {
        _activeStrong->SetColor(item->Color());
        _activeStrong->ItemData = item;
    }
    _base->SetItemData(item, nullptr, nullptr);
    Interactable(_changeMaterialBtn, true);
}

// Sets the target from item data alone, with no icon to copy from, so the sprite is loaded and may
// arrive after this method returns.
void EnhanceUIBridge::SetStrongUpdate(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    if (_activeStrong) platform::Object::Destroy(_activeStrong->gameObject());
    _strongItemData = item;
    _activeStrong = MakeIcon(*_base, item);
    if (ResourceSystem* resources = ResourceSystem::Get()) {
        // The callback compares this Ref with the current icon, so a slow load for an earlier
        // target cannot paint over a newer one.
        platform::Ref<ItemPanel> icon = _activeStrong;
        platform::Ref<EnhanceUIBridge> self(this);
        resources->LoadSpriteResources(item->ItemPath(), [self, icon, item](std::shared_ptr<SpriteResources> sprites) {
            // Only while the screen still shows this icon.
            if (!self || !icon || self->_activeStrong.get() != icon.get()) return;
            icon->SetSprite(std::move(sprites));
            icon->SetColor(item->Color());
        });
    }
    SetStrongItemData(item);
}

// Works like SetStrong for the other side, then recalculates, since the result and the cost depend
// on the material.
void EnhanceUIBridge::SetMaterial(ItemPanel* itemPanel) {
    if (itemPanel == nullptr || !itemPanel->ItemData) return;
    if (_activeMaterial) platform::Object::Destroy(_activeMaterial->gameObject());
    _materialItemData = itemPanel->ItemData;
    _activeMaterial = MakeIcon(*_materialPanel, _materialItemData);
    if (_activeMaterial) _activeMaterial->SetSprite(itemPanel->GetSprite());
    _materialPanel->SetItemData(_materialItemData, nullptr, nullptr);
    CalcStatus();
}

// Does nothing until both items are set. The order matters: CombineItem turns newColor into the
// result, and the icon and result panel then show that colour.
void EnhanceUIBridge::CalcStatus() {
    if (!_strongItemData || !_materialItemData) return;
    const StrongSystem rules;
    // On a copy: the target keeps its colour until the server has the step.
    ColorRGB newColor = Truncated(_strongItemData->ViewColor());
    rules.CombineItem(_strongItemData->JsonData() ? _strongItemData->JsonData()->Id : 0, _strongItemData->Strong(),
                      newColor, _materialItemData->ViewColor());
    if (_activeCombine) platform::Object::Destroy(_activeCombine->gameObject());
    _activeCombine = MakeIcon(*_combine, _strongItemData);
    if (_activeCombine) {
        // The result is the same item as the target, so it borrows the target's sprite and differs
        // only in colour.
        if (_activeStrong) _activeCombine->SetSprite(_activeStrong->GetSprite());
        _activeCombine->SetColor(ColorCalc::CalcGameColor(newColor).ConvertColor());
    }
    ShowResult(*_combine, _strongItemData, newColor);
    // The cost uses the target's level before the step, not the raised one shown in the result.
    const ColorRGB cost = rules.CalcCombineCost(_strongItemData->Strong(), _materialItemData->ViewColor());
    const int costs[] = {cost.GetR(), cost.GetG(), cost.GetB()};
    const int held[] = {_hasStoneRGB.GetR(), _hasStoneRGB.GetG(), _hasStoneRGB.GetB()};
    const platform::Ref<platform::Text>* texts[] = {&_useStoneR, &_useStoneG, &_useStoneB};
    bool enough = true;
    // Each stone kind must suffice by itself. Costs of 30, 0 and 12 against 40, 0 and 10 held turn
    // only the third figure red and keep the button off; holding exactly 12 would be enough.
    for (int i = 0; i < 3; ++i) {
        EnhanceCost::Write(*texts[i], costs[i], held[i]);
        enough = enough && held[i] >= costs[i];
    }
    Interactable(_strongBtn, enough);
}

// Without a target no material can be chosen, so that button goes off again. The material side is
// left to ResetMaterial.
void EnhanceUIBridge::ResetStrong() {
    if (_activeStrong) platform::Object::Destroy(_activeStrong->gameObject());
    _activeStrong.Reset();
    _strongItemData.reset();
    _base->Reset();
    Interactable(_changeMaterialBtn, false);
}

// The costs and the result panel are cleared too, since both were worked out from this material,
// and the enhance button goes off until SetMaterial runs again.
void EnhanceUIBridge::ResetMaterial() {
    if (_activeMaterial) platform::Object::Destroy(_activeMaterial->gameObject());
    _activeMaterial.Reset();
    _materialItemData.reset();
    ClearCosts();
    _materialPanel->Reset();
    _combine->Reset();
    _activeCombine.Reset();
    Interactable(_strongBtn, false);
}
