#pragma once
// The dungeon HUD: floor number, stone counters, life and colour gauges, the
// status-icon and equipment slots, the skill, attack, bag, log, menu and share
// buttons, the two direction pads and the parts of the message window. It
// decides nothing: the engine feeds it and binds its buttons.
#include <array>
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/engine/hud/BattleSkillButton.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class Indicator;
class InputController;
class MessageWindow;

class BattleMainUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleMainUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleMainUI";
    static constexpr int BuffCount = 12;
    static constexpr float LifeSpeed = 6.0f;
    static constexpr float StatusSpeed = 10.0f;
    static constexpr int MessageSortingOrder = 6;
    static constexpr const char* SortingLayerName = "MapMask";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleMainUIBridge> onComplete);

    enum class MoveMode { Normal = 0, Fast = 1 };

    // One animated gauge: the number jumps, the slider closes the distance.
    struct Gauge {
        // Less than half a pixel of the widest bar.
        static constexpr float ArriveDistance = 0.002f;
        int NowValue = 0;
        int TgtValue = 0;
        float NowScale = 0.0f;
        float TgtScale = 0.0f;
        void Init() {
            NowScale = TgtScale;
            NowValue = TgtValue;
        }
        void Execute(float speed, float deltaTime);
    };

    // Set in the template.
    platform::Ref<InputController> _inputController;
    platform::Ref<Indicator> _indicator;
    platform::Ref<MessageWindow> _window;

    // The message window's parts; it reads them when it wakes.
    platform::Ref<platform::RectTransform> _messageWindow;
    platform::Ref<platform::Image> _messageBackground;
    platform::Ref<platform::RectTransform> _nameLabel;
    platform::Ref<platform::Text> _txtNameLabel;
    platform::Ref<platform::Text> _txtMessage;
    platform::Ref<platform::Image> _imgMessageMask;
    platform::Ref<platform::RectTransform> _locateMessage;
    platform::Ref<platform::Button> _btnSkip;
    platform::Ref<platform::Button> _btnLog;
    platform::Ref<platform::Button> _btnBacklog;

    void SetViewMessage(bool flg);
    void SetViewSkip(bool flg);
    void SetMoveMode(MoveMode mode);
    MoveMode Mode() const { return _mode; }

    void SetFloorNo(int no);
    void SetFloorNo(const std::string& text);
    void SetRedStone(int count);
    void SetGreenStone(int count);
    void SetBlueStone(int count);
    void SetVezudovStone(int count);
    void SetLife(int life, int max, bool init);
    void SetStatusR(int status, bool init);
    void SetStatusG(int status, bool init);
    void SetStatusB(int status, bool init);
    // The attack button calls onClickAttack unless the dungeon input is locked.
    // There is no recover control, so onClickRecover stays unbound.
    void SetupButton(std::function<void()> onClickAttack, std::function<void()> onClickRecover);
    // Once a frame: the gauges move, sliders are written only on change.
    void Execute();

    platform::RectTransform* GetEquipWeapon() const { return Rect(_imgEquipWeapon); }
    platform::RectTransform* GetEquipArmor() const { return Rect(_imgEquipArmor); }
    BattleSkillButton* GetSkill1Button() const { return _btnSkill1.get(); }
    BattleSkillButton* GetSkill2Button() const { return _btnSkill2.get(); }
    platform::Button* GetItemBagButton() const { return _btnBag.get(); }
    platform::Button* GetAttackButton() const { return _btnAttack.get(); }
    platform::RectTransform* GetMessageWindow() const { return _messageWindow.get(); }
    platform::Button* GetSkipButton() const { return _btnSkip.get(); }
    platform::Text* GetMessage() const { return _txtMessage.get(); }
    platform::RectTransform* GetLocateMessage() const { return _locateMessage.get(); }
    platform::Text* GetNameLabelText() const { return _txtNameLabel.get(); }
    platform::RectTransform* GetNameLabel() const { return _nameLabel.get(); }
    platform::Button* GetLogButton() const { return _btnLog.get(); }
    const std::array<platform::Ref<platform::Image>, BuffCount>& GetBuffs() const { return _imgBuff; }
    platform::Button* GetTwitterButton() const { return _btnTwitter.get(); }
    platform::Button* GetMenuButton() const { return _btnMenu.get(); }
    Indicator* IndicatorUI() const;
    MessageWindow* WindowUI() const;

    // Read back by tests and the desktop shots.
    const Gauge& LifeGauge() const { return _animLife; }
    const Gauge& StatusGauge(int channel) const { return channel == 0 ? _animR : channel == 1 ? _animG : _animB; }
    platform::Slider* LifeSlider() const { return _sliderLife.get(); }
    platform::Slider* StatusSlider(int channel) const;
    platform::Text* LifeText() const { return _txtLife.get(); }
    platform::Text* StatusText(int channel) const;
    platform::Text* FloorText() const { return _txtFloor.get(); }
    platform::Text* StoneText(int index) const;
    platform::RectTransform* MovePad(MoveMode mode) const { return mode == MoveMode::Fast ? _move2.get() : _move1.get(); }
    // The nine touch areas of a pad in the order centre, up, down, left,
    // right, up-left, up-right, down-left, down-right.
    std::array<TouchObject*, 9> PadTouches(MoveMode mode) const;

protected:
    void Awake() override;

private:
    struct Pad {
        std::array<platform::Ref<platform::Image>, 9> Background;
        std::array<platform::Ref<TouchObject>, 9> Touch;
    };
    static platform::RectTransform* Rect(const platform::Ref<platform::Image>& image);
    void FindControls();
    void SetupWords();
    void SetupMessage();
    void SetupPads();
    void SetStatus(int channel, int status, bool init);
    static void WriteCount(platform::Text* text, int count, int& pre);

    platform::Ref<platform::Button> _btnTwitter;
    platform::Ref<platform::Button> _btnMenu;
    platform::Ref<platform::Text> _txtFloor;
    platform::Ref<platform::Text> _txtRedStone, _txtGreenStone, _txtBlueStone, _txtVezudovStone;
    platform::Ref<platform::Slider> _sliderLife;
    platform::Ref<platform::Text> _txtLife;
    platform::Ref<platform::Slider> _sliderStatusR, _sliderStatusG, _sliderStatusB;
    platform::Ref<platform::Text> _txtStatusR, _txtStatusG, _txtStatusB;
    platform::Ref<platform::Button> _btnBag;
    platform::Ref<platform::Button> _btnAttack;
    platform::Ref<BattleSkillButton> _btnSkill1, _btnSkill2;
    std::array<platform::Ref<platform::Image>, BuffCount> _imgBuff;
    platform::Ref<platform::Image> _imgEquipWeapon, _imgEquipArmor;
    platform::Ref<platform::RectTransform> _move1, _move2;
    Pad _pad1, _pad2;

    Gauge _animLife, _animR, _animG, _animB;
    int _preStatusR = -1, _preStatusG = -1, _preStatusB = -1;
    int _preStoneR = -1, _preStoneG = -1, _preStoneB = -1, _preStoneVezudov = -1;
    int _preLife = -1;
    MoveMode _mode = MoveMode::Normal;
};
