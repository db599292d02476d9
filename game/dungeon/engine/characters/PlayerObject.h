#pragma once
// The player's character: its numbers for a dungeon, its bag, the turn input
// that turns pad, attack button, skill buttons and bag taps into at most one
// action per turn, being hit, falling and coming back, picking items up
// (with the discard choice when the bag's section is full), equipment, and
// the companion that floats beside it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/FunctionCurve.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/items/model/ItemBag.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class BagContent;
class BattleItem;
class BattleSkillButton;
class CharacterModelBridge;
class CustomItemPanel;
class DungeonJsonData;
class ItemData;
class ItemObject;
class VuzeEffectBridge;
namespace platform {
class Sprite;
}

class PlayerObject : public CharacterObject {
    PLATFORM_REGISTRABLE(PlayerObject);

public:
    enum class TaskType { None = 0, Skill = 1, Item = 2 };
    // A pending bag or skill-button request.
    struct Task {
        bool Use = false;
        PlayerObject::TaskType TaskType = PlayerObject::TaskType::None;
        platform::Ref<CustomItemPanel> Panel;
        std::shared_ptr<BattleItem> ItemData;
    };
    struct SkillTask : Task {
        ColorRGB SkillCost{0.0f, 0.0f, 0.0f};
    };
    // A log line gathered during the turn pass and written at its end.
    struct MessageStack {
        bool View = false;
        std::string Message;
        std::string ViewName;
    };
    enum class VuzeMode { Normal = 0, Enemy = 1, Goal = 2 };

    // What the discard window needs when a full bag section meets a new item.
    // The window calls exactly one of OnDecide (the item to add or none, the
    // item thrown away) or OnCancel.
    struct DiscardRequest {
        std::shared_ptr<ItemData> GetItem;
        BagContent* Content = nullptr;
        std::function<void(std::shared_ptr<ItemData> getItem, std::shared_ptr<ItemData> removeItem)> OnDecide;
        std::function<void()> OnCancel;
    };
    using DiscardWindowOpener = std::function<void(DiscardRequest)>;

    PlayerObject();

    // Builds the player for a dungeon; onComplete once it stands.
    static void Instantiate(const DungeonJsonData* dungeon, std::function<void(PlayerObject*)> onComplete);
    // The player's numbers for a dungeon; nothing without one.
    void Initialize(const DungeonJsonData* dungeon);
    // Connects the bag's events; IsInitialize once they are.
    void ConnectBag();
    bool IsInitialize = false;
    // The HUD's life gauge and colour, at once.
    void InitGauge(GameEngine* gameEngine);
    void SetViewItemBag(bool flag);
    // The HUD's equipment places and skill buttons, for the bag's icons.
    void Setup(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
               BattleSkillButton* skillButton1, BattleSkillButton* skillButton2);
    void SetStayMotion(GameEngine* gameEngine);
    void ResetPosition() { X = Y = TargetX = TargetY = 0; }

    void Execute(GameEngine* gameEngine) override;

    // Requests; none acts by itself, the next turn pass carries them out.
    void ClickAttack();
    void ClickRecover() {}
    void UseSkill(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void UseItem(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void SetSkill1(CustomItemPanel* panel, const std::shared_ptr<ItemData>&) { _currentSkill1 = panel; }
    void SetSkill2(CustomItemPanel* panel, const std::shared_ptr<ItemData>&) { _currentSkill2 = panel; }
    void UnsetSkill1(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void UnsetSkill2(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void UseCurrentSkill1();
    void UseCurrentSkill2();
    void ResetClick() { _clickAttack = _clickRecover = false; }
    CustomItemPanel* CurrentSkill1() const { return _currentSkill1.get(); }
    CustomItemPanel* CurrentSkill2() const { return _currentSkill2.get(); }
    const SkillTask& PendingTask() const { return _skillTask; }

    // The turn pass: true when the player gave a turn-relevant input.
    bool InputUpdate(GameEngine* gameEngine) override;
    void SetNormalAttack(GameEngine* gameEngine);
    void SetNormalRecover(GameEngine*) {}
    void ResetInvisible();

    // Being hit, falling, retiring and coming back.
    int Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData, const SkillParam& skillParam,
               GameEngine* gameEngine, StickDirection direction, bool& critical) override;
    void RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam, GameEngine* gameEngine,
                    StickDirection direction) override;
    void Dead(GameEngine* gameEngine) override;
    void SetGameover(GameEngine* gameEngine);
    void PhoenixRecover(const ColorRGB& upStatus);
    ColorRGB GetExpColor(ColorRGB color);
    void DrainLife(GameEngine* gameEngine, int recoverLife) { SetLife(gameEngine, Param->Life + recoverLife, true); }
    // Fallen: life reached 0 (the death act may still be playing).
    bool IsDeath() const { return _death; }
    void SetDebugInvinc(bool flag) { DebugInvinc = flag; }
    bool DebugInvinc = false;

    // Picking up a floor item; onFinish once it is in the bag, back on the
    // floor, or swapped.
    void GetItem(GameEngine* gameEngine, ItemObject* item, std::function<void()> onFinish);
    // The goal: input locked and the next floor asked for.
    void Goal(GameEngine* gameEngine);
    // Opens the discard window (the battle's own by default); without one a
    // full bag refuses the item.
    DiscardWindowOpener DiscardWindow;

    // Equipment from the bag.
    void SetEquip(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void UnsetWeapon(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    void UnsetArmor(CustomItemPanel* panel, const std::shared_ptr<ItemData>& data);
    ::ItemBag& ItemBag() { return _itemBag; }
    // The item of the bag icon equipped as weapon (armour); none when nothing is.
    std::shared_ptr<ItemData> WeaponItem() const;
    std::shared_ptr<ItemData> ArmorItem() const;

    // The companion.
    void SetVuzeMode(VuzeMode mode) {
        _preVuzeMode = _vuzeMode;
        _vuzeMode = mode;
    }
    VuzeMode GetVuzeMode() const { return _vuzeMode; }
    void SetVuzePosition(int x, int y);
    void CheckVuzeEnemyMode(GameEngine* gameEngine);
    // The goal came into view at `pos`: the companion points at it and, the
    // first time on a floor not fully revealed, the goal flares in colour `c`.
    void SetOpenGoal(GameEngine* gameEngine, const platform::Vector3& pos, const platform::Color& c);
    void SetCloseGoal();
    // Where the companion heads for (it eases toward it by itself).
    const platform::Vector3& VuzeTarget() const { return _vuzeTarget; }

    // What stands on screen: the model, the companion's glow and the shadow
    // (each none until it has loaded).
    CharacterModelBridge* ModelBridge() const;
    VuzeEffectBridge* VuzeEffect() const;
    platform::GameObject* Shadow() const { return _shadow.get(); }
    static constexpr const char* PrefabPath = "Prefab/Player";
    static constexpr float ShadowOpacity = 0.6f;

private:
    // The parts that load after the player stands: model, companion, shadow.
    void LoadParts();
    void BuildShadow(const std::shared_ptr<platform::Sprite>& sprite);
    // The model follows status, weapon and armour colours, each only on change.
    void Recolor();
    // The battle's discard window over the full section, holding the bag while it is open.
    void OpenDiscardWindow(DiscardRequest request);
    void CarryOutRequest(GameEngine* gameEngine, std::vector<MessageStack>& messages);

    bool _clickAttack = false;
    bool _clickRecover = false;
    ::ItemBag _itemBag;
    SkillTask _skillTask;
    bool _death = false;
    platform::Ref<CustomItemPanel> _currentSkill1;
    platform::Ref<CustomItemPanel> _currentSkill2;
    bool _unsetSkill1 = false;
    bool _unsetSkill2 = false;
    VuzeMode _vuzeMode = VuzeMode::Normal;
    VuzeMode _preVuzeMode = VuzeMode::Normal;
    platform::Vector3 _vuzePos{0.0f, 0.0f, 0.0f};
    platform::Vector3 _vuzeTarget{0.0f, 0.0f, 0.0f};
    int _vuzeTurn = 0;
    float _vuzeSinRad = 0.0f;
    FunctionCurve _vuzeLengthCurve;
    platform::Ref<CharacterModelBridge> _modelBridge;
    platform::Ref<VuzeEffectBridge> _vuzeEffectBridge;
    platform::Ref<platform::GameObject> _shadow;
    // (-1, -1, -1) so the first frame colours the model.
    ColorRGB _preStatusColor{-1.0f, -1.0f, -1.0f};
    ColorRGB _preWeaponColor{-1.0f, -1.0f, -1.0f};
    ColorRGB _preArmorColor{-1.0f, -1.0f, -1.0f};
    // A missing weapon or armour shows in this colour.
    ColorRGB _equipBlack{0.0f, 0.0f, 0.0f};
};
