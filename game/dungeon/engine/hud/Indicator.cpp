/*
 * Forwards the player's life, colour and floor number to the HUD and keeps its row of status icons
 * in step with the character. SetStatus gathers the modifiers worth showing with CombineParam,
 * asks IsChange whether the row still fits them, and if not clears it and builds it anew from the
 * first slot. The static helpers hold no state of a single indicator, but CombineParam fills one
 * buffer common to all callers. Each modifier icon is remembered with the modifier it stands for,
 * and that pairing is what the next comparison runs on.
 */
#include "game/dungeon/engine/hud/Indicator.h"

#include <algorithm>

#include "game/core/ResourceSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/rules/BasicParam.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"

namespace {

// Keeps the order of the list and skips null entries. The bound is inclusive: with minTime 2, a
// modifier at EffectTime 1 is left out and one at 2 stays.
template <class List>
void AppendLasting(std::vector<std::shared_ptr<BasicParam>>& out, const List& list, int minTime) {
    for (const auto& p : list)
        if (p && p->EffectTime >= minTime) out.push_back(p);
}

// Null when the master data is not there or has no such record; AddImage accepts that and leaves
// the slot without a picture.
std::shared_ptr<ItemData> MasterItem(int itemId) {
    MasterData* master = MasterData::Instance();
    std::shared_ptr<ItemJsonData> record = master ? master->ItemDatabase().Find(itemId) : nullptr;
    if (!record) return nullptr;
    return ItemManager::CreateItem(record, 0, ColorRGB{}, true, false, -1, false);
}

}  // namespace

// The order of the calls is the order of the icons. SetStatus cuts the list off where the slots
// end, so the critical debuffs lose their place first and the speed changes last.
const std::vector<std::shared_ptr<BasicParam>>& Indicator::CombineParam(const CharacterParam& param) {
    _combineParamBuf.clear();
    // A speed change shows to its last turn; a buff or debuff not in its last one.
    AppendLasting(_combineParamBuf, param.FastParams, 1);
    AppendLasting(_combineParamBuf, param.SlowParams, 1);
    AppendLasting(_combineParamBuf, param.AttackBuffParams, 2);
    AppendLasting(_combineParamBuf, param.DefenseBuffParams, 2);
    AppendLasting(_combineParamBuf, param.AttackDebuffParams, 2);
    AppendLasting(_combineParamBuf, param.DefenseDebuffParams, 2);
    AppendLasting(_combineParamBuf, param.CriticalOccuBuffParams, 2);
    AppendLasting(_combineParamBuf, param.CriticalPowerBuffParams, 2);
    AppendLasting(_combineParamBuf, param.CriticalOccuDebuffParams, 2);
    AppendLasting(_combineParamBuf, param.CriticalPowerDebuffParams, 2);
    return _combineParamBuf;
}

// Compares addresses, not contents: a modifier replaced by a new one with equal values counts as a
// different one.
bool Indicator::IsIn(const BasicParam* par, const std::vector<std::shared_ptr<BasicParam>>& param) {
    return std::any_of(param.begin(), param.end(), [par](const auto& p) { return p.get() == par; });
}

bool Indicator::IsCreate(const BasicParam* param, const std::vector<Parameter>& hasParams) {
    return std::any_of(hasParams.begin(), hasParams.end(), [param](const Parameter& h) { return h.Param.get() == param; });
}

// Looks for reasons to rebuild from cheap to costly: a flipped stun or invisibility state, then an
// icon whose modifier has gone, then a modifier without an icon. Stun counts matter only as zero
// or not, so a drop from 3 to 2 changes nothing while 1 to 0 does.
bool Indicator::IsChange(const std::vector<std::shared_ptr<BasicParam>>& param, const std::vector<Parameter>& hasParams,
                         int stunCount, int bufStunCount, bool invisible, bool preInvisible, int maxCount) {
    if ((stunCount > 0) != (bufStunCount > 0) || invisible != preInvisible) return true;
    for (const Parameter& h : hasParams)
        if (!IsIn(h.Param.get(), param)) return true;
    const int held = static_cast<int>(hasParams.size()) + (stunCount > 0 ? 1 : 0) + (invisible ? 1 : 0);
    // A full row ignores newcomers, which could not be placed anyway. With maxCount 12, ten
    // modifier icons plus stun and invisibility make 12, and a further modifier causes no rebuild;
    // without this test it would cause one on each call.
    if (held >= maxCount) return false;
    for (const auto& p : param)
        if (!IsCreate(p.get(), hasParams)) return true;
    return false;
}

// Tells the kinds of record apart by their dynamic type. A record of neither kind gives null,
// which AddImage turns into an empty panel.
std::shared_ptr<ItemData> Indicator::IconItem(const BasicParam& param) {
    if (const auto* speed = dynamic_cast<const BuffDebuffParam*>(&param)) return speed->ItemData;
    if (const auto* item = dynamic_cast<const ItemParam*>(&param)) return item->BattleItem;
    return nullptr;
}

// Returns the panel even without data or resource system, so SetStatus can record it and the
// modifier counts as shown. The picture and its colour are set later, by the load callback.
CustomItemPanel* Indicator::AddImage(platform::RectTransform* parent, std::shared_ptr<ItemData> data, int size) {
    CustomItemPanel* panel =
        CustomItemPanel::Instantiate(parent != nullptr ? parent->gameObject() : nullptr, parent, size, size);
    panel->ItemData = data;
    panel->ViewCost = false;
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || !data) return panel;
    // The callback holds a Ref and not the bare pointer, because ClearStatus may destroy the panel
    // before the picture arrives; such a picture is dropped.
    platform::Ref<CustomItemPanel> ref(panel);
    resources->LoadSpriteResources(data->ItemPath(), [ref, data](std::shared_ptr<SpriteResources> sprites) {
        // Without a single picture the slot stays empty.
        if (!ref || !sprites || sprites->Sprites.empty()) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(data->Color());
    });
    return panel;
}

CustomItemPanel* Indicator::AddImageStun(platform::RectTransform* parent, int size) {
    std::shared_ptr<ItemData> data = MasterItem(StunItemId);
    // The icon borrows the item's look, but its detail text is the stun message.
    if (data) data->OverrideDetail(MessageTextSystem::StunMsg());
    return AddImage(parent, std::move(data), size);
}

CustomItemPanel* Indicator::AddImageInvisible(platform::RectTransform* parent, int size) {
    return AddImage(parent, MasterItem(InvisibleItemId), size);
}

CustomItemPanel* Indicator::StunPanel() const { return _stunPanel.get(); }
CustomItemPanel* Indicator::InvisiblePanel() const { return _invisiblePanel.get(); }

// The number is stored even while no HUD is attached, so GetFloorNo answers without one; it reads
// -1 until the first call.
void Indicator::SetFloorNo(int no) {
    _floorNoInt = no;
    if (BattleMainUIBridge* hud = _mainUI.get()) hud->SetFloorNo(no);
}

void Indicator::SetLife(int life, int lifeMax, bool init) {
    if (BattleMainUIBridge* hud = _mainUI.get()) hud->SetLife(life, lifeMax, init);
}

void Indicator::SetColor(const ColorRGB& status, bool init) {
    BattleMainUIBridge* hud = _mainUI.get();
    if (hud == nullptr) return;
    hud->SetStatusR(status.GetR(), init);
    hud->SetStatusG(status.GetG(), init);
    hud->SetStatusB(status.GetB(), init);
}

void Indicator::SetStatus(bool, bool, const CharacterParam& param) {
    const auto& combined = CombineParam(param);
    if (!IsChange(combined, _params, param.StunCount, _preStunCount, param.Invisible, _preInvisible,
                  BattleMainUIBridge::BuffCount))
        return;
    // The old icons must go before new ones take their slots. The modifiers themselves outlive
    // this, as the combined list holds its own shared pointers to them.
    ClearStatus();
    _preStunCount = param.StunCount;
    _preInvisible = param.Invisible;
    BattleMainUIBridge* hud = _mainUI.get();
    if (hud == nullptr) return;
    const auto& slots = hud->GetBuffs();
    size_t slot = 0;
    const auto place = [&slots](size_t i) {
        platform::Image* image = slots[i].get();
        return image != nullptr ? dynamic_cast<platform::RectTransform*>(image->transform()) : nullptr;
    };
    // Stun and invisibility take the front slots, so a long list of modifiers cannot push them
    // out. With both active the modifiers begin at index 2, with neither at 0.
    if (param.StunCount > 0) _stunPanel = AddImageStun(place(slot++), PlayerIconSize);
    if (param.Invisible) _invisiblePanel = AddImageInvisible(place(slot++), PlayerIconSize);
    for (const auto& p : combined) {
        if (slot >= slots.size()) break;
        CustomItemPanel* panel = AddImage(place(slot++), IconItem(*p), PlayerIconSize);
        _params.push_back(Parameter{p, panel});
    }
}

void Indicator::ClearStatus() {
    // Destroys the whole object of the panel, not just the component, and empties the reference; a
    // panel already gone is passed over.
    const auto destroy = [](platform::Ref<CustomItemPanel>& panel) {
        if (panel) platform::Object::Destroy(panel->gameObject());
        panel.Reset();
    };
    destroy(_stunPanel);
    destroy(_invisiblePanel);
    for (Parameter& p : _params) destroy(p.Panel);
    _params.clear();
}

PLATFORM_REGISTER_COMPONENT(Indicator, "Indicator") { type.Field("_mainUI", &Indicator::_mainUI); }
