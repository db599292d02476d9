/*
 * Runs the player's side of a dungeon floor: it turns clicks, bag events and stick input into
 * acts, and decides what each of them costs in turns. The request methods only record what is
 * wanted, in flags and one task slot; InputUpdate consumes these when the player is due in the
 * action order, starts the matching act and settles speed, stun and turn count. Hits, revival,
 * pick-ups and equipment changes write straight into the shared Param, and the per-frame Execute
 * reads it back to refresh the gauges and the model's colours. Creation has a fixed order:
 * parameters, then the bag's events, then model, companion and shadow, which may arrive later.
 * Callbacks that can outlive the player hold a Ref and test it before use.
 */
#include "game/dungeon/engine/characters/PlayerObject.h"

#include <cmath>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/ColorCalc.h"
#include "game/data/DungeonJsonData.h"
#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SystemFactor.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/characters/CharacterDamageAct.h"
#include "game/dungeon/engine/characters/CharacterSkillAct.h"
#include "game/dungeon/engine/characters/CharacterStepAct.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemBagControl.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/StatusItem.h"
#include "game/items/model/UseItem.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "platform/ui/RichText.h"

PLATFORM_REGISTER_COMPONENT(PlayerObject, "PlayerObject") {
    type.Base<BasicObject>();
}

using Stick = InputController::StickDirection;
using Kind = CharacterAttackAct::AttackInfo::Attack;

namespace {

// A slot without a panel counts as holding no item.
std::shared_ptr<ItemData> ItemOf(const CustomItemPanel* panel) { return panel ? panel->ItemData : nullptr; }

SoundManager* Sound() { return SoundManager::Instance(); }

// The skill record a use item casts, or none.
const SkillTypeJsonData* UseSkillOf(const ItemData& item) {
    // Null when the item's record is not a use record, or when that record refers to no skill.
    const auto* use = dynamic_cast<const UseJsonData*>(item.JsonData().get());
    return use ? use->Ref_SkillJsonData.get() : nullptr;
}

template <class P>
const P* PassivOf(const std::shared_ptr<EquipParam>& equip) {
    // Gives null for an empty equipment slot, for equipment without a passive and for a passive of
    // another kind, so callers need a single test.
    return dynamic_cast<const P*>(equip ? equip->Passiv() : nullptr);
}

// The rule constants are built in; a bare engine without master data reads the same values.
const SystemFactor& Factor() {
    // Function-local static: built on first use and alive until exit, so the returned reference
    // stays valid in both cases.
    static const SystemFactor builtIn;
    const MasterData* master = MasterData::Instance();
    return master ? master->SystemFactor() : builtIn;
}

}  // namespace

// The PlayerParam made here keeps Param non-null until Initialize replaces it; most methods
// dereference Param without a test.
PlayerObject::PlayerObject() {
    Type = CharacterType::Player;
    PlayerFlg = true;
    Param = std::make_shared<PlayerParam>();
    // The window is a replaceable hook. GetItem treats an empty one as a refusal of the item, so
    // clearing it is a valid way to run without a window.
    DiscardWindow = [this](DiscardRequest request) { OpenDiscardWindow(std::move(request)); };
}

void PlayerObject::Instantiate(const DungeonJsonData* dungeon, std::function<void(PlayerObject*)> onComplete) {
    // The player stands at once (the engine arranges it in the same frame);
    // its model, companion and shadow join it as they load.
    platform::GameObject* object = nullptr;
    // The template is loaded synchronously because the caller needs the player in this same call;
    // a missing resource system simply leads to the bare object below.
    if (CustomResourceSystem::Instance() != nullptr) {
        if (auto prefab = CustomResourceSystem::Instance()->SyncLoad<platform::Template>(PrefabPath))
            object = prefab->Instantiate(nullptr);
        if (object == nullptr) platform::Log::Error(std::string("PlayerObject: no template ") + PrefabPath);
    }
    PlayerObject* player = object ? object->GetComponent<PlayerObject>() : nullptr;
    // Covers both a failed load and a template that lacks the component. In the second case the
    // useless instance is destroyed before a bare object takes its place, so the caller always
    // gets a player.
    if (player == nullptr) {
        if (object != nullptr) platform::Object::Destroy(object);
        player = platform::GameObject::Create("Player")->AddComponent<PlayerObject>();
    }
    // Parameters come first, as the bag events write equipment into Param and Initialize swaps
    // that object for a new one. onComplete runs last, but model, companion and shadow may still
    // be loading then.
    player->Initialize(dungeon);
    player->ConnectBag();
    player->LoadParts();
    if (onComplete) onComplete(player);
}

CharacterModelBridge* PlayerObject::ModelBridge() const { return _modelBridge.get(); }
VuzeEffectBridge* PlayerObject::VuzeEffect() const { return _vuzeEffectBridge.get(); }

// Starts three independent loads that may finish in any order, or not at all; the code using these
// parts therefore tests them for null each time.
void PlayerObject::LoadParts() {
    if (CustomResourceSystem::Instance() == nullptr) return;
    // The callbacks capture this Ref instead of the raw pointer, since the player may be destroyed
    // while a load is running.
    platform::Ref<PlayerObject> self(this);
    CharacterModelBridge::Instantiate([self](CharacterModelBridge* model) {
        if (model == nullptr) return;
        // The player is gone, so nobody would own the fresh model; it has to be destroyed here or
        // it would stay in the scene.
        if (!self) {
            platform::Object::Destroy(model->gameObject());
            return;
        }
        model->gameObject()->SetParent(self->gameObject(), false);
        model->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        self->_modelBridge = model;
    });
    VuzeEffectBridge::Instantiate([self](VuzeEffectBridge* vuze) {
        if (vuze == nullptr) return;
        if (!self) {
            platform::Object::Destroy(vuze->gameObject());
            return;
        }
        // Unlike the model, the companion is not parented to the player: it gets a start position
        // here and a target position every frame from Execute.
        self->_vuzeEffectBridge = vuze;
        const platform::Vector3 p = self->GetPosition();
        vuze->SetInitPosition({p.x, 2.0f, p.z});
        // The mode may have changed while the companion was loading, when SetGoal could not reach
        // it, so the missed call is made up for here.
        if (self->_vuzeMode != VuzeMode::Normal) vuze->SetGoal();
    });
    CustomResourceSystem::Instance()->Load<platform::Sprite>(
        ItemObject::ShadowPath, [self](std::shared_ptr<platform::Sprite> sprite) {
            if (self) self->BuildShadow(sprite);
        });
}

void PlayerObject::BuildShadow(const std::shared_ptr<platform::Sprite>& sprite) {
    // Keeps the shadow single, and a failed sprite load leaves the player without one.
    if (!sprite || _shadow) return;
    platform::GameObject* shadow = platform::GameObject::Create("Shadow");
    shadow->SetParent(gameObject(), false);
    // Raised by 0.01 so that it does not lie in the same plane as the floor, and turned 90 degrees
    // about x below, because a sprite stands upright by default.
    shadow->transform()->SetLocalPosition({0.0f, 0.01f, 0.0f});
    shadow->transform()->SetLocalRotation(platform::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* renderer = shadow->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = sprite;
    // The material is created for this renderer alone, so setting its colour does not tint other
    // sprites using the same shader.
    renderer->material = std::make_shared<platform::Material>(ItemObject::ShaderName);
    renderer->color = platform::Color(1.0f, 1.0f, 1.0f, ShadowOpacity);
    renderer->material->SetColor(renderer->color);
    renderer->maskInteraction = platform::SpriteMaskInteraction::None;
    renderer->SetSortingOrder(0);
    const float width = sprite->Size().x;
    // Normalises the sprite's width: a width of 200 gives scale 0.5, a width of 50 gives 2. A
    // width of zero would divide by zero, so it falls back to 1.
    const float scale = width > 0.0f ? 100.0f / width : 1.0f;
    shadow->transform()->SetLocalScale({scale, scale, scale});
    _shadow = shadow;
}

void PlayerObject::Initialize(const DungeonJsonData* dungeon) {
    // Without a dungeon record the constructor's default parameters stay in force.
    if (!dungeon) return;
    // A completely new parameter object: equipment, buffs and counters held by the previous one
    // are not carried over, and pointers kept to the old one no longer follow the player.
    auto param = std::make_shared<PlayerParam>();
    const NetworkSystem* network = NetworkSystem::Instance();
    // The name as the battle messages show it: as typed, never a colour tag.
    param->Name = network ? platform::RichText::Escape(network->Name()) : "Dizi";
    // The run starts at full life, with maximum and current life both taken from the dungeon
    // record.
    param->Life = param->LifeMax = dungeon->InitPlayerHp;
    param->Status().Copy(dungeon->InitPlayerColor);
    auto regene = std::make_shared<RegeneParam>();
    regene->CostTime = SystemFactor::RecoverCostTime;
    regene->RecoverTime = SystemFactor::RecoverTime;
    regene->RecoverValue = SystemFactor::RecoverLife;
    regene->CostColor = ColorRGB(static_cast<float>(SystemFactor::RecoverCostR),
                                 static_cast<float>(SystemFactor::RecoverCostG),
                                 static_cast<float>(SystemFactor::RecoverCostB));
    param->RegeneParam = regene;
    Param = param;
    using Mode = FunctionCurve::InterpolateMode;
    // Cleared first so that a second Initialize does not pile up keys. The curve maps a direction
    // value from -1 to 1 to the companion's distance, 0.8 to 3.2, with 2.0 in the middle; Execute
    // feeds it.
    _vuzeLengthCurve.Clear();
    _vuzeLengthCurve.AddKey({Mode::Linear, -1.0f, 0.8f});
    _vuzeLengthCurve.AddKey({Mode::Linear, 1.0f, 3.2f});
}

void PlayerObject::ConnectBag() {
    _itemBag.Initialize([this] {
        // All nine handlers have the same signature and are told apart by position alone, so
        // swapping two of them compiles without a warning. The order is equip, use skill, use
        // item, unset weapon, unset armour, set skill 1 and 2, unset skill 1 and 2.
        _itemBag.SetupEvents([this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { SetEquip(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UseSkill(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UseItem(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UnsetWeapon(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UnsetArmor(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { SetSkill1(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { SetSkill2(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UnsetSkill1(p, d); },
                             [this](CustomItemPanel* p, std::shared_ptr<ItemData> d) { UnsetSkill2(p, d); });
        // Raised only when the bag reports that it is ready, which may be later than the return of
        // ConnectBag.
        IsInitialize = true;
    });
}

namespace {

Indicator* IndicatorOf(const GameEngine* gameEngine) {
    // Each link of the chain may be missing, for instance on a bare engine, so callers get null
    // and skip the gauges.
    BattleMainUIBridge* hud = gameEngine ? gameEngine->BattleMainUI() : nullptr;
    return hud ? hud->IndicatorUI() : nullptr;
}

}  // namespace

void PlayerObject::InitGauge(GameEngine* gameEngine) {
    if (Indicator* indicator = IndicatorOf(gameEngine)) {
        // Passes true where the per-frame refresh in Execute passes false for the same two gauges.
        indicator->SetLife(Param->Life, Param->LifeMax, true);
        indicator->SetColor(Param->Status(), true);
    }
}

void PlayerObject::SetViewItemBag(bool flag) { _itemBag.SetView(flag, BattleItemUIBridge::TabMode::None, -1); }

void PlayerObject::Setup(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
                         BattleSkillButton* skillButton1, BattleSkillButton* skillButton2) {
    if (BattleItemUIBridge* ui = _itemBag.UI()) ui->Initialize(locateWeapon, locateArmor, skillButton1, skillButton2);
}

void PlayerObject::SetStayMotion(GameEngine* gameEngine) {
    PlayAnimation("Stay", 2.0f);
    SetNewtral(gameEngine);
}

// ---- requests --------------------------------------------------------------

void PlayerObject::ClickAttack() {
    // Only leaves a note for InputUpdate. A click during a running act is dropped, not queued for
    // later.
    if (IsActEnd()) _clickAttack = true;
}

void PlayerObject::UseSkill(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data) {
    auto skill = std::dynamic_pointer_cast<SkillItem>(data);
    // A request is refused while an act runs, and also when the panel's item is not a skill or has
    // no skill record.
    if (!IsActEnd() || !skill || !skill->SkillJsonData()) return;
    // There is one task slot shared by skills and items: a second request made before InputUpdate
    // runs replaces the first.
    _skillTask.Use = true;
    _skillTask.TaskType = TaskType::Skill;
    _skillTask.Panel = panel;
    _skillTask.ItemData = skill;
    // The full cost is noted at the time of the request; reductions from equipment are applied in
    // CarryOutRequest, so they follow what is worn when the skill is carried out.
    _skillTask.SkillCost = skill->SkillCost();
    _itemBag.SkillReviewUI(panel);
}

void PlayerObject::UseItem(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data) {
    auto use = std::dynamic_pointer_cast<::UseItem>(data);
    if (!IsActEnd() || !use) return;
    // Revive and memory items work only on death.
    const SkillTypeJsonData* record = UseSkillOf(*use);
    if (dynamic_cast<const DavevaDropJsonData*>(record) || dynamic_cast<const MemoryPrisnJsonData*>(record)) return;
    _skillTask.Use = true;
    _skillTask.TaskType = TaskType::Item;
    _skillTask.Panel = panel;
    _skillTask.ItemData = use;
    // Clears the cost a previous skill request may have left in the shared slot, as items cost no
    // colour.
    _skillTask.SkillCost = ColorRGB{0.0f, 0.0f, 0.0f};
    _itemBag.ItemReviewUI(panel);
}

void PlayerObject::UnsetSkill1(CustomItemPanel*, const std::shared_ptr<ItemData>&) {
    // Forgets the slot's panel and raises a flag that makes the next UseCurrentSkill1 do nothing.
    // Without the flag, that call would find the slot empty and open the bag.
    _currentSkill1.Reset();
    _unsetSkill1 = true;
    if (SoundManager* sound = Sound()) sound->PlayCancelSe();
}

void PlayerObject::UnsetSkill2(CustomItemPanel*, const std::shared_ptr<ItemData>&) {
    _currentSkill2.Reset();
    _unsetSkill2 = true;
    if (SoundManager* sound = Sound()) sound->PlayCancelSe();
}

void PlayerObject::UseCurrentSkill1() {
    // Three outcomes: a filled slot requests its skill, an empty slot opens the bag's skill tab
    // for slot index 0, and a slot emptied since the last call does neither.
    if (CustomItemPanel* panel = _currentSkill1.get())
        UseSkill(panel, panel->ItemData);
    else if (!_unsetSkill1)
        _itemBag.SetView(true, BattleItemUIBridge::TabMode::Skill, 0);
    // The flag holds for a single call, so the one after it opens the bag as usual.
    _unsetSkill1 = false;
}

void PlayerObject::UseCurrentSkill2() {
    // Same rules as for the first slot, with slot index 1 for the bag view.
    if (CustomItemPanel* panel = _currentSkill2.get())
        UseSkill(panel, panel->ItemData);
    else if (!_unsetSkill2)
        _itemBag.SetView(true, BattleItemUIBridge::TabMode::Skill, 1);
    _unsetSkill2 = false;
}

void PlayerObject::ResetInvisible() {
    // Both the flag and the remaining time are cleared; starting a normal attack or carrying out a
    // request ends invisibility this way.
    Param->Invisible = false;
    Param->InvisibleEffectTime = 0;
}

// ---- the turn pass ---------------------------------------------------------

bool PlayerObject::InputUpdate(GameEngine* gameEngine) {
    CharacterParam& p = *Param;
    // Stun counts as well as StunCount, so the flag being set while the count is still zero also
    // costs the player a pass.
    const bool stunned = p.StunCount >= 1 || Stun;
    const int speed = p.GetSpeed();
    SlowSpeed = false;
    // At normal speed, leftovers of a speed change that has run out are wiped, so the buffer
    // starts from zero at the next change.
    if (speed == 0) {
        BiSpeed = false;
        p.SpeedBuffer = 0;
    }
    // The buffer as it was at the start of the pass. The tests below use this copy, because
    // SpeedBuffer itself is changed on the way.
    const int buffer = p.SpeedBuffer;
    const bool slow = speed < 0;
    // A negative buffer means that a slowed player still owes turns for the last action and has to
    // sit them out.
    const bool canAct = !stunned && !(slow && buffer < 0);
    std::vector<MessageStack> messages;
    bool handled = false, acted = false, directional = false;
    if (IsActEnd()) {
        if (_clickAttack && canAct) {
            messages.push_back({false, MessageTextSystem::NormalAttack(), ""});
            SetNormalAttack(gameEngine);
            acted = true;
        }
        // Carried out in the same pass as a click on attack if both are pending; the request's act
        // is then set last and replaces the attack's act.
        if (_skillTask.Use) {
            // Consumed even when the player cannot act.
            _skillTask.Use = false;
            if (canAct) {
                CarryOutRequest(gameEngine, messages);
                acted = true;
            }
            handled = true;
        } else {
            // Read before the flag is cleared below: a click by a player who cannot act still
            // counts as handled, which is what lets a stunned player's turn pass.
            handled = _clickAttack;
        }
        _clickAttack = _clickRecover = false;
        InputController* input = InputController::Instance();
        const Stick stick = input ? input->GetStickDirection() : Stick::Newtral;
        if (stick != Stick::Fail && stick != Stick::Newtral) {
            // An attack or request carried out this pass keeps its spent turn:
            // the step cannot start behind it anyway.
            if (canAct && !acted) acted = SetStep(gameEngine, stick, input->IsDirection());
            // Marks the pass as stick input, so that the turn settlement can tell a mere change of
            // facing, which is free, from a real step.
            directional = true;
            handled = true;
        }
        // Sits out one owed turn, without needing any input. At speed -2 an action leaves the
        // buffer at -2, and two such passes bring it to -1 and then 0, after which the player may
        // act again.
        if (slow && buffer < 0) {
            p.UseTurn(gameEngine, *this);
            if (gameEngine) gameEngine->TurnSystem().UseTurn();
            p.SpeedBuffer += 1;
            SlowSpeed = true;
            handled = true;
        }
    }
    // Runs on every pass, whether or not a step was taken, so the occupancy layer the other
    // characters read matches the player's target cell.
    if (MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr) SetMapLayerObject(*map);
    // Turn settlement. It is skipped without input, for a sitting-out pass that has already paid
    // its turn above, and for stick input that only turned the player. A stunned player does enter
    // it, so any attempt to act uses up stunned time.
    if (handled && buffer >= 0 && (!directional || acted || stunned || Stun)) {
        bool spend = acted && speed == 0;
        // Fast player: actions are free until the buffer reaches the speed, and the next one pays.
        // At speed 1 the first action moves the buffer from 0 to 1 for free, the second resets it
        // to 0 and spends the turn, which makes two actions per turn.
        if (speed > 0) {
            BiSpeed = true;
            if (p.SpeedBuffer < speed) {
                p.SpeedBuffer += 1;
            } else {
                BiSpeed = false;
                p.SpeedBuffer = 0;
                spend = true;
            }
        }
        // Slow player: the action itself spends a turn, and setting the buffer to the speed, for
        // example -1, records how many more turns must be sat out.
        if (speed < 0 && p.SpeedBuffer >= speed) {
            p.SpeedBuffer = speed;
            spend = true;
        }
        // A stunned pass spends the turn whatever the speed rules above decided, and the count
        // drops by one with it.
        if (stunned || spend || Stun) {
            p.UseTurn(gameEngine, *this);
            if (gameEngine) gameEngine->TurnSystem().UseTurn();
            p.StunCount -= 1;
        }
        // No act was started, so the player is put back to neutral and the next-process flag is
        // raised again; nothing else would do it later.
        if (stunned || Stun) {
            SetNewtral(gameEngine);
            IsNextProcess = true;
            if (InputController* input = InputController::Instance()) input->ResetStickDirection();
            CharacterAct::PlaySe(&SoundDatabase::StunSe);
            // Computed now and captured by value, so the effect's callback does not need the
            // player to exist any more.
            const platform::Vector3 at = CalcPosition(X, Y);
            CustomGameEffectBridge::Instantiate("Stun", [at](CustomGameEffectBridge* effect) {
                if (effect) effect->SetPositionWithCameraOffset(at);
            });
            messages.push_back({true, MessageTextSystem::NotMoveStun(), ""});
        }
        // Stays set while turns of stun remain, and feeds the stunned test of the next pass.
        Stun = p.StunCount > 0;
    }
    // Lines are collected during the pass and written here, after the turn has been counted, so
    // the turn system handed over with them is already up to date. Argument 0 is the player's
    // name, argument 1 the item's, which is empty for attack and stun.
    if (AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr)
        for (const MessageStack& m : messages)
            adventure->AddGameMessage(m.View, &gameEngine->TurnSystem(), m.Message, {p.Name, m.ViewName});
    return handled;
}

void PlayerObject::SetNormalAttack(GameEngine* gameEngine) {
    const SystemFactor& factor = Factor();
    auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
    // The same rate in all three channels, so a bare attack favours no colour.
    const auto rate = static_cast<float>(factor.DefaultSkill);
    info->SkillParam.SetRate(ColorRGB(rate, rate, rate));
    info->SkillParam.Factor = factor.DefaultSkillFactor;
    // One cell in the facing direction, without offset or penetration. The cells are fixed now,
    // before the attack animation plays.
    CalcAttackHex(info->TargetChips, gameEngine, 1, 1, Direction, {0.0f, 0.0f, 0.0f}, false);
    auto act = std::make_shared<CharacterAttackAct>();
    act->Setup(X, Y, CharacterAttackAct::AttackType::Normal, Direction, info);
    ResetInvisible();
    SetActiveAct(gameEngine, act);
    // Marks the player as busy, so the turn processing can tell that this act still has to play
    // out.
    IsNextProcess = false;
}

namespace {

// The attack area fields of the records that reach other cells.
struct Area {
    // The zero size is what remains when no record type matches.
    int Width = 0, Height = 0, OffsetX = 0, OffsetY = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};

// A template because the fields are read by name from several record types.
template <class R>
Area AreaOf(const R& r) {
    return {r.Width, r.Height, r.OffsetX, r.OffsetY, r.Target};
}

bool AreaOfRecord(const SkillTypeJsonData& record, Area& area) {
    // The comma expression fills the area and then returns true. Casts are tried from top to
    // bottom, so a record type derived from one of those listed is taken by the first cast that
    // fits; on no match the area is left as it was.
    if (const auto* a = dynamic_cast<const AttackJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const DebuffJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const BasillaJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const StopJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const SlowJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const RateAttackJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const CriticalOccuDebuffJsonData*>(&record)) return area = AreaOf(*a), true;
    if (const auto* a = dynamic_cast<const CriticalPowerDebuffJsonData*>(&record)) return area = AreaOf(*a), true;
    return false;
}

template <class R>
int EffectTimeOf(const SkillTypeJsonData& record) {
    // A record whose class does not match its skill type yields 0 instead of failing.
    const auto* r = dynamic_cast<const R*>(&record);
    return r ? r->EffectTime : 0;
}

}  // namespace

void PlayerObject::CarryOutRequest(GameEngine* gameEngine, std::vector<MessageStack>& messages) {
    const std::shared_ptr<BattleItem> item = _skillTask.ItemData;
    const std::shared_ptr<SkillTypeJsonData> record = item ? item->SkillJsonData() : nullptr;
    const bool useItem = _skillTask.TaskType == TaskType::Item;
    // Leaves before anything has changed: no message, no act, and the item stays in the bag.
    if (!item || !record) return;
    messages.push_back({true, MessageTextSystem::UseSkill(), item->ViewName()});
    // The act shares ownership of this description and, through it, of the item and its record, so
    // they outlive the request slot and even the removal of a used item from the bag.
    auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
    info->SkillTypeData = record;
    info->ItemUniqueId = item->UniqueId();
    info->ItemData = item;
    info->UseItem = useItem;
    ColorRGB cost{0.0f, 0.0f, 0.0f};
    if (!useItem) {
        cost = _skillTask.SkillCost;
        // Reductions of weapon and armour multiply: two rates of 0.5 would leave a quarter of the
        // cost, not zero. The reduced cost is only noted here, and the act receives it with its
        // setup.
        for (const auto& equip : {Param->WeaponParam, Param->ArmorParam})
            if (const auto* down = PassivOf<SkillCostDownPassivJsonData>(equip)) cost = cost * down->GetCostDownRate();
        info->UseSkillCost = cost;
    }
    const auto skillParam = [&item] {
        SkillParam sp;
        // An item without a battle colour falls back to a default ColorRGB.
        sp.SetRate(item->BattleColor().value_or(ColorRGB{}));
        sp.Factor = item->BattleFactor();
        return sp;
    };
    const auto debuffEntry = [&item](int effectTime) {
        auto d = std::make_shared<DebuffParam>();
        d->BattleItem = item;
        // One more than the record's time: an effect time of 3 is entered as 4, and a record of an
        // unexpected class as 1.
        d->EffectTime = effectTime + 1;
        d->UniqueId = item->UniqueId();
        return d;
    };
    using Type = SkillTypeJsonData::SkillType;
    const Type type = record->SkillTypes;
    // Common path of the skills that reach other cells: read the area from the record, collect the
    // cells from the player's present position and facing, then activate the attack act. Callers
    // fill in their own parameters first, because the act becomes active in here.
    const auto attack = [&](Kind kind) {
        Area area;
        AreaOfRecord(*record, area);
        // The record's second offset goes into z, as the floor lies in the x-z plane.
        CalcAttackHex(info->TargetChips, gameEngine, area.Width, area.Height, Direction,
                      {static_cast<float>(area.OffsetX), 0.0f, static_cast<float>(area.OffsetY)},
                      record->PenetrationAttack);
        info->AttackType = kind;
        info->TargetType = area.Target;
        auto act = std::make_shared<CharacterAttackAct>();
        act->Setup(X, Y, CharacterAttackAct::AttackType::Skill, Direction, info);
        SetActiveAct(gameEngine, act);
    };
    // Three families: skills that attack an area fill one parameter and share the lambda above,
    // the move skill starts a dash, and everything else is applied to the player by a skill act.
    switch (type) {
        case Type::Attack:
            info->SkillParam = skillParam();
            attack(Kind::Normal);
            break;
        case Type::Debuff:
            info->DebuffParam = debuffEntry(EffectTimeOf<DebuffJsonData>(*record));
            attack(Kind::Debuff);
            break;
        case Type::AttackDrain:
            info->AttackDrainParam = std::dynamic_pointer_cast<AttackDrainJsonData>(record);
            info->SkillParam = skillParam();
            attack(Kind::NormalDrain);
            break;
        case Type::AttackDebuff:
            info->AttackDebuffParam = std::dynamic_pointer_cast<AttackDebuffJsonData>(record);
            info->SkillParam = skillParam();
            attack(Kind::NormalDebuff);
            break;
        // Needs no parameter beyond the record itself and its area.
        case Type::BasiLla: attack(Kind::Basilla); break;
        case Type::Stop:
            info->StopParam = std::dynamic_pointer_cast<StopJsonData>(record);
            attack(Kind::Stop);
            break;
        case Type::Slow:
            info->SlowParam = std::dynamic_pointer_cast<SlowJsonData>(record);
            attack(Kind::Slow);
            break;
        case Type::RateAttack:
            info->RateAttackParam = std::dynamic_pointer_cast<RateAttackJsonData>(record);
            attack(Kind::RateAttack);
            break;
        case Type::AttackPush:
            info->AttackPushParam = std::dynamic_pointer_cast<AttackPushJsonData>(record);
            info->SkillParam = skillParam();
            attack(Kind::NormalPush);
            break;
        case Type::CriticalOccuDebuff:
            info->DebuffParam = debuffEntry(EffectTimeOf<CriticalOccuDebuffJsonData>(*record));
            attack(Kind::CriticalOccuDebuff);
            break;
        case Type::CriticalPowerDebuff:
            info->DebuffParam = debuffEntry(EffectTimeOf<CriticalPowerDebuffJsonData>(*record));
            attack(Kind::CriticalPowerDebuff);
            break;
        case Type::Move: {
            auto move = std::dynamic_pointer_cast<MoveJsonData>(record);
            if (!move) break;
            // Only a dash that ends in an attack needs attack data. No target cells are collected
            // here, since the attack starts from the end cell of the dash and not from the present
            // one.
            if (move->AttackCheck) {
                info->AttackType = Kind::Normal;
                info->TargetType = move->Target;
                info->SkillParam = skillParam();
            }
            auto act = std::make_shared<CharacterStepAct>();
            act->Setup(gameEngine, false, X, Y, Direction, move->MoveDirection, move->MoveValue, move->AttackCheck,
                       CharacterAttackAct::AttackType::Normal, info, move);
            SetActiveAct(gameEngine, act);
            break;
        }
        // These skills need no target cells. The act gets the item itself and applies it when the
        // chant is over, via ExecSkill.
        default: {
            CharacterSkillAct::SkillSetup setup;
            setup.Battle = item;
            setup.NotAction = type == Type::NotAction;
            setup.UseItem = useItem;
            setup.UseSkillCost = cost;
            // Selects nothing but the visual effect; a type not named here still works as a skill
            // and just shows none.
            switch (type) {
                case Type::Buff:
                case Type::Color:
                case Type::Quick:
                case Type::Invisible:
                case Type::CriticalOccuBuff:
                case Type::CriticalPowerBuff: setup.EffectType = CharacterSkillAct::EffectType::Buff; break;
                case Type::Recover:
                case Type::RateRecover: setup.EffectType = CharacterSkillAct::EffectType::Heal; break;
                default: setup.EffectType = CharacterSkillAct::EffectType::None; break;
            }
            auto act = std::make_shared<CharacterSkillAct>();
            act->Setup(setup);
            SetActiveAct(gameEngine, act);
            break;
        }
    }
    // Clears an earlier invisibility. A skill that grants invisibility is not undone by this,
    // because its effect is applied later, when the skill act finishes.
    ResetInvisible();
    IsNextProcess = false;
    if (useItem) {
        CharacterAct::PlaySe(&SoundDatabase::ItemUseSe);
        // Used up when the act starts, not when it ends, so an interrupted act does not give the
        // item back.
        _itemBag.RemoveUse(_skillTask.Panel.get());
    }
}

// ---- being hit, falling, coming back ---------------------------------------

int PlayerObject::Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData,
                         const SkillParam& skillParam, GameEngine* gameEngine, Stick direction, bool& critical) {
    // Runs the hit-stop passives and deals no damage itself; the hit is calculated below.
    CharacterObject::Damage(viewLog, attacker, jsonData, skillParam, gameEngine, direction, critical);
    DamageCalc calc;
    DamageCalc::CriticalStatus status;
    const int damage = calc.Calc(*attacker.Param, skillParam, *Param, status);
    // Shows which channels were critical: red and blue together give magenta, and no critical
    // channel leaves all three at zero.
    const ColorRGB numberColor(status.R ? 1.0f : 0.0f, status.G ? 1.0f : 0.0f, status.B ? 1.0f : 0.0f);
    critical = status.R || status.G || status.B;
    CreateDamageEffect(critical);
    if (::MapCamera* camera = gameEngine ? gameEngine->MapCamera() : nullptr)
        camera->CreateDamageEffect(*gameEngine, GetDamageLocate(), numberColor, damage, false);
    // A one-line record has its line from the attack already.
    if (jsonData && viewLog && !jsonData->OneViewLog)
        AddMessage(gameEngine, jsonData->ForceViewDamageLog, jsonData, attacker.Param->Name, Param->Name, damage, -1);
    AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr;
    const auto line = [&](bool view, const std::string& text, std::vector<std::string> args) {
        if (adventure) adventure->AddGameMessage(view, &gameEngine->TurnSystem(), text, args);
    };
    line(false, MessageTextSystem::DamagedCharacter(), {Param->Name, std::to_string(damage)});
    // Asked before the damage is taken off, so it judges the state in which the hit met the
    // player.
    const StrongMsg strong = IsStrong();
    Param->Life -= damage;
    // Life never stays negative. With 10 life and 12 damage the result of -2 becomes 0, or 1 when
    // the endurance check above held, and then its message is written too.
    if (Param->Life < 0) {
        Param->Life = 0;
        if (strong.Strong) {
            Param->Life = 1;
            line(true, strong.Message, {attacker.Param->Name, Param->Name, std::to_string(damage), "-1"});
        }
    }
    if (Param->Life == 0) {
        line(true, MessageTextSystem::DownCharacter(), {Param->Name});
        // This flag means that life has run out and tells the damage act to play the death; the
        // base class has its own dead flag, which is set through Dead.
        _death = true;
    }
    // The debug switch cancels the death but not the loss of life, so the player can go on with 0
    // life.
    if (DebugInvinc) _death = false;
    auto act = std::make_shared<CharacterDamageAct>();
    act->Setup(X, Y, false, direction, _death, critical);
    // Replaces whatever act was running; a hit can therefore cut short an act of the player's own.
    SetActiveAct(gameEngine, act);
    IsNextProcess = false;
    return damage;
}

void PlayerObject::RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam,
                              GameEngine* gameEngine, Stick direction) {
    CharacterObject::RateDamage(attacker, rateAttackParam, gameEngine, direction);
    // The base call has already taken the share of life, so only the result is judged here.
    _death = !DebugInvinc && Param->Life <= 0;
    auto act = std::make_shared<CharacterDamageAct>();
    // Damage by rate is never shown as critical.
    act->Setup(X, Y, false, direction, _death, false);
    SetActiveAct(gameEngine, act);
}

void PlayerObject::Dead(GameEngine* gameEngine) {
    CharacterObject::Dead(gameEngine);
    // Recomputed from life after the base has set its dead flag, so the two flags may differ, for
    // instance under the debug switch.
    _death = !DebugInvinc && Param->Life <= 0;
}

void PlayerObject::SetGameover(GameEngine* gameEngine) {
    Param->Life = 0;
    _death = true;
    auto act = std::make_shared<CharacterDamageAct>();
    // A blow's direction runs from attacker to victim, so the reversed facing makes the fall look
    // like a hit from the front. Death is forced here, regardless of the debug switch.
    act->Setup(X, Y, false, ReverseDirection(Direction), true, false);
    SetActiveAct(gameEngine, act);
}

void PlayerObject::PhoenixRecover(const ColorRGB& upStatus) {
    CharacterAct::PlaySe(&SoundDatabase::PhoenixSe);
    // Both flags have to go: this one drives the death reaction, and Revive clears the base's dead
    // flag behind IsDead.
    _death = false;
    Revive();
    Param->Life = Param->LifeMax;
    Param->Status() = Param->Status() + upStatus;
    // Clamped after the addition, as the bonus can push a channel out of range.
    Param->Status().Clamp();
    PlayAnimation("Phoenix", 2.0f);
}

ColorRGB PlayerObject::GetExpColor(ColorRGB color) {
    // The bonuses compound, weapon first: with a rate of 0.5 on both pieces, a channel of 1
    // becomes 1.5 and then 2.25.
    for (const auto& equip : {Param->WeaponParam, Param->ArmorParam})
        if (const auto* up = PassivOf<ExpRgbUpPassivJsonData>(equip)) color = color + color * up->GetRate();
    Param->Status() = Param->Status() + color;
    Param->Status().Clamp();
    // Returns the boosted gain before clamping, so a status near its limit may rise by less than
    // the returned value.
    return color;
}

// ---- picking up ------------------------------------------------------------

void PlayerObject::Goal(GameEngine* gameEngine) {
    // Locked before the request, so no further input can act on the floor being left; the lock is
    // not released here.
    InputController::SetCurrentInputLock(true);
    if (gameEngine) gameEngine->NextFloorRequest();
}

void PlayerObject::GetItem(GameEngine* gameEngine, ItemObject* item, std::function<void()> onFinish) {
    if (!item) return;
    // Taken before the scene object is removed; the shared pointer keeps the data alive after
    // that.
    const std::shared_ptr<ItemData> data = item->GetItemData();
    if (gameEngine) gameEngine->RemoveItem(item);
    if (AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr)
        adventure->AddGameMessage(true, &gameEngine->TurnSystem(), MessageTextSystem::GetItem(),
                                  {data ? data->ViewName() : ""});
    // Input was locked when the pick-up began, and the act waits for onFinish. Every way out of
    // this method, now or through the window, therefore has to release the lock and call it.
    if (!data) {
        InputController::SetCurrentInputLock(false);
        if (onFinish) onFinish();
        return;
    }
    BagContent* full = nullptr;
    bool overflow = false;
    // Each kind has its own limit, and a bag that holds exactly the limit is already full. An item
    // of none of these kinds has no limit here and is simply added.
    if (dynamic_cast<EquipItem*>(data.get())) {
        overflow = _itemBag.GetEquipCount() >= SystemFactor::BagEquipCount;
        full = _itemBag.GetEquipContent();
    } else if (dynamic_cast<SkillItem*>(data.get())) {
        overflow = _itemBag.GetSkillCount() >= SystemFactor::BagSkillCount;
        full = _itemBag.GetSkillContent();
    } else if (dynamic_cast<::UseItem*>(data.get())) {
        overflow = _itemBag.GetUseCount() >= SystemFactor::BagItemCount;
        full = _itemBag.GetUseContent();
    }
    if (overflow) {
        // Captures by value, because it may run long after this method has returned. It puts the
        // item back on the floor before releasing the input.
        auto cancel = [gameEngine, onFinish] {
            if (SoundManager* sound = Sound()) sound->PlayCancelSe();
            if (gameEngine) gameEngine->RecreateItem();
            InputController::SetCurrentInputLock(false);
            if (onFinish) onFinish();
        };
        if (!DiscardWindow) {
            // No window to choose in: the bag refuses the item.
            cancel();
        } else {
            DiscardRequest request;
            request.GetItem = data;
            request.Content = full;
            request.OnCancel = cancel;
            request.OnDecide = [this, gameEngine, onFinish](std::shared_ptr<ItemData> getItem,
                                                             std::shared_ptr<ItemData> removeItem) {
                if (SoundManager* sound = Sound()) sound->PlayOkSe();
                // The chosen item enters the bag and the discarded one is laid on the floor;
                // either may be null and is then skipped.
                if (getItem) _itemBag.AddItem(getItem);
                if (removeItem && gameEngine) gameEngine->RecreateItem(removeItem);
                InputController::SetCurrentInputLock(false);
                if (onFinish) onFinish();
            };
            DiscardWindow(std::move(request));
        }
    } else {
        InputController::SetCurrentInputLock(false);
        _itemBag.AddItem(data);
        if (onFinish) onFinish();
    }
    // Status items work the moment they are picked up: a small one adds its colour, a big one
    // moves the status by ColorCalc::SnapColor. The result is clamped in either case.
    if (const auto* status = dynamic_cast<const StatusItem*>(data.get())) {
        if (status->Type() == StatusJsonData::StatusType::Small)
            Param->Status() = Param->Status() + status->IncColor();
        else if (status->Type() == StatusJsonData::StatusType::Big)
            Param->Status() = ColorCalc::SnapColor(Param->Status(), status->SnapColor());
        Param->Status().Clamp();
    }
}

void PlayerObject::OpenDiscardWindow(DiscardRequest request) {
    // Held as a Ref because the window may answer when the bag's control no longer exists; locking
    // and unlocking then do nothing.
    platform::Ref<ItemBagControl> control(_itemBag.Control());
    const auto lock = [control] {
        if (control) control->LockUI();
    };
    const auto unlock = [control] {
        if (control) control->UnLockUI();
    };
    // The window gives the bag back only on a decision; a cancel must too, or
    // the bag stays frozen for the rest of the run.
    auto cancel = [unlock, onCancel = request.OnCancel] {
        // Unlocked first, so the bag is usable again by the time the pick-up is reported as
        // finished.
        unlock();
        if (onCancel) onCancel();
    };
    platform::Ref<PlayerObject> self(this);
    auto shown = [self, cancel, getItem = request.GetItem, content = request.Content](BattleDiscardUIBridge* ui) {
        ItemOverflowWindow* window = ui ? ui->Window() : nullptr;
        // Also taken when the player has been destroyed while the window was loading. The cancel
        // path still has to run, otherwise the input lock and the waiting act would never be
        // released.
        if (!self || window == nullptr) {
            // No window to choose in: the bag refuses the item, as the close button would.
            if (ui) ui->Close();
            cancel();
            return;
        }
        window->SetGetItem(getItem);
        window->SetViewContent(&self->_itemBag, content);
    };
    // OnDecide can be moved out here because the lambda above has already copied the item and the
    // content it needs from the request.
    BattleDiscardUIBridge::Instantiate(std::move(request.OnDecide), cancel, lock, unlock, std::move(shown));
}

// ---- equipment -------------------------------------------------------------

void PlayerObject::SetEquip(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data) {
    auto equip = std::dynamic_pointer_cast<EquipItem>(data);
    // Equipment without a record has no id to store and is ignored.
    if (!equip || !equip->JsonData()) return;
    NetworkSystem* network = NetworkSystem::Instance();
    const int id = equip->JsonData()->Id, multi = equip->MultiId();
    if (equip->Type() == EquipJsonData::EquipType::Weapon) {
        // The choice is kept twice: as id and multi id in the item stock, and as parameters in
        // Param, where passives and colours read it. Without a network system only the second
        // takes place.
        if (network) network->ItemStock().SetWeaponEquip(id, multi);
        Param->WeaponParam = equip->Param();
    } else if (equip->Type() == EquipJsonData::EquipType::Armor) {
        if (network) network->ItemStock().SetArmorEquip(id, multi);
        Param->ArmorParam = equip->Param();
    }
    _itemBag.EquipReviewUI(panel);
}

void PlayerObject::UnsetWeapon(CustomItemPanel*, const std::shared_ptr<ItemData>&) {
    Param->WeaponParam = nullptr;
    // The pair -1, -1 stands for an empty slot in the stock.
    if (NetworkSystem* network = NetworkSystem::Instance()) network->ItemStock().SetWeaponEquip(-1, -1);
}

void PlayerObject::UnsetArmor(CustomItemPanel*, const std::shared_ptr<ItemData>&) {
    Param->ArmorParam = nullptr;
    if (NetworkSystem* network = NetworkSystem::Instance()) network->ItemStock().SetArmorEquip(-1, -1);
}

std::shared_ptr<ItemData> PlayerObject::WeaponItem() const {
    // Read from the bag's panels and not from Param, which keeps only the equipment's parameters.
    const ItemBagControl* control = _itemBag.Control();
    return control ? ItemOf(control->WeaponItem()) : nullptr;
}

std::shared_ptr<ItemData> PlayerObject::ArmorItem() const {
    const ItemBagControl* control = _itemBag.Control();
    return control ? ItemOf(control->ArmorItem()) : nullptr;
}

// ---- per frame and the companion -------------------------------------------

void PlayerObject::Execute(GameEngine* gameEngine) {
    CharacterObject::Execute(gameEngine);
    if (Indicator* indicator = IndicatorOf(gameEngine)) {
        indicator->SetLife(Param->Life, Param->LifeMax, false);
        indicator->SetColor(Param->Status(), false);
        indicator->SetStatus(IsActEnd(), IsMove(), *Param);
    }
    // The companion bobs by 0.15 up and down at 1.8 radians a second, a full swing in about 3.5
    // seconds whatever the frame rate.
    _vuzeSinRad += 1.8f * platform::Time::DeltaTime();
    const float bob = 0.15f * std::sin(_vuzeSinRad);
    CheckVuzeEnemyMode(gameEngine);
    const platform::Vector3 p = GetPosition();
    if (_vuzeMode == VuzeMode::Normal) {
        // At rest it floats at a fixed offset beside the player and does not depend on the facing.
        _vuzeTarget = {p.x + 0.5f, p.y + 2.0f + bob, p.z - 0.5f};
    } else {
        // Otherwise it hovers near the player in the direction of the point of interest, as a
        // pointer to it.
        const platform::Vector3 d = _vuzePos - p;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Standing on the point of interest leaves the companion where it was.
        if (length > 0.0f) {
            const platform::Vector3 n{d.x / length, d.y / length, d.z / length};
            // Distance by direction: a point straight toward +z gives -1 and 0.8, one toward -z
            // gives 1 and 3.2, and one to the side gives 0 and 2.0.
            _vuzeLengthCurve.SetFrame(-n.z);
            const float l = _vuzeLengthCurve.GetValue();
            _vuzeTarget = {p.x + n.x * l, p.y + 2.0f + bob, p.z + n.z * l};
        }
    }
    if (VuzeEffectBridge* vuze = _vuzeEffectBridge.get()) vuze->SetTargetPosition(_vuzeTarget);
    Recolor();
}

void PlayerObject::Recolor() {
    CharacterModelBridge* model = _modelBridge.get();
    // The remembered colours are not touched while the model is loading, so a change made in that
    // time is still applied once it is there.
    if (model == nullptr) return;
    // The material is written only when the colour differs from the last one applied, as this runs
    // every frame.
    if (!_preStatusColor.IsEqaul(Param->Status())) {
        model->SetColor(ColorCalc::CalcGameColorConvertColor(Param->Status()));
        _preStatusColor.Copy(Param->Status());
    }
    // An empty slot is drawn in the black equipment colour, so taking a weapon off recolours the
    // model in the next frame.
    const ColorRGB& weapon = Param->WeaponParam ? Param->WeaponParam->Status : _equipBlack;
    if (!_preWeaponColor.IsEqaul(weapon)) {
        model->SetWeapon(ColorCalc::CalcWeaponColor(weapon).ConvertColor());
        _preWeaponColor.Copy(weapon);
    }
    const ColorRGB& armor = Param->ArmorParam ? Param->ArmorParam->Status : _equipBlack;
    if (!_preArmorColor.IsEqaul(armor)) {
        model->SetArmor(ColorCalc::CalcGameColor(armor).ConvertColor());
        _preArmorColor.Copy(armor);
    }
}

// The cell arguments are not used; the companion is placed above the player's present position, at
// a fixed height of 2.
void PlayerObject::SetVuzePosition(int, int) {
    const platform::Vector3 p = GetPosition();
    _vuzeTarget = {p.x, 2.0f, p.z};
    if (VuzeEffectBridge* vuze = _vuzeEffectBridge.get()) vuze->SetInitPosition(_vuzeTarget);
}

void PlayerObject::CheckVuzeEnemyMode(GameEngine* gameEngine) {
    // An open goal has priority over enemies, and with no enemy left alive the present mode is
    // kept.
    if (!gameEngine || _vuzeMode == VuzeMode::Goal || gameEngine->IsCreateGoal() ||
        !gameEngine->CharacterManager().IsEnemyAlive())
        return;
    const int turn = gameEngine->TurnSystem().UseTurnCount;
    // The nearest enemy is looked up again only after more than 10 turns: if the last lookup was
    // in turn 5, the next comes in turn 16. In between the companion keeps pointing at the old
    // place, even if the enemy has moved.
    if (turn > _vuzeTurn + 10) {
        _vuzeTurn = turn;
        _vuzePos = gameEngine->CharacterManager().GetNearEnemyPos(GetPosition());
    }
    SetVuzeMode(VuzeMode::Enemy);
    if (VuzeEffectBridge* vuze = _vuzeEffectBridge.get()) vuze->SetGoal();
}

void PlayerObject::SetOpenGoal(GameEngine* gameEngine, const platform::Vector3& pos, const platform::Color& c) {
    // Set before the test below, which compares against the previous mode.
    SetVuzeMode(VuzeMode::Goal);
    const ::MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    const bool revealed = map != nullptr && map->IsFullOpenRemyra();
    // The discovery effect plays only on entering goal mode, not on repeated calls, and not on a
    // floor whose map is already fully revealed.
    if (_preVuzeMode != VuzeMode::Goal && !revealed) {
        const platform::Vector3 cell = CalcPosition(X, Y);
        const float dx = std::abs(pos.x - cell.x), dz = std::abs(pos.z - cell.z);
        // The larger of the two axis distances: a goal 3 away in x and 5 in z gives scale 5, so
        // the effect grows with the way still to go.
        const float scale = dx > dz ? dx : dz;
        CustomGameEffectBridge::Instantiate("DiscoverWarp", [scale, c, pos](CustomGameEffectBridge* effect) {
            if (effect == nullptr) return;
            effect->SetScale(scale);
            effect->SetColor(c);
            effect->SetPosition(pos);
        });
    }
    _vuzePos = pos;
    if (VuzeEffectBridge* vuze = _vuzeEffectBridge.get()) vuze->SetGoal();
}

void PlayerObject::SetCloseGoal() {
    // Back to the resting place beside the player; CheckVuzeEnemyMode can switch to the enemy mode
    // again on a later frame.
    SetVuzeMode(VuzeMode::Normal);
    _vuzePos = {0.0f, 0.0f, 0.0f};
    if (VuzeEffectBridge* vuze = _vuzeEffectBridge.get()) vuze->ResetGoal();
}
