/*
 * Runs the main HUD of a dungeon run: floor number, stone counters, life and status gauges,
 * buttons, message window and the two move pads. Awake finds the controls by path, words them,
 * rearranges the message parts and starts in the normal move mode. Afterwards the setters write
 * texts at once but only set targets for the gauges, and Execute eases the sliders towards those
 * targets. The setters remember the last value written and return early when it comes again.
 * SetMoveMode swaps the pads and hands the visible one's touch cells to the input controller.
 */
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"

#include <cmath>

#include <string>

#include "game/core/ComponentUtil.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/core/TouchObject.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleSkillButton.h"
#include "game/dungeon/engine/characters/CharacterMoveAct.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/scenario/MessageWindow.h"
#include "platform/object/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UILayout.h"

namespace {

using platform::UILayout;

// Cell names of the two pads in the order the input controller takes them.
constexpr const char* kPad1Cells[9] = {"Center", "Up", "Down", "Left", "Right", "UpLeft", "UpRight", "DownLef",
                                       "DownRight"};
// Must keep the same order as the first table: an index means the same direction in both pads, in
// PadTouches and in the arguments of ImportMainUI.
constexpr const char* kPad2Cells[9] = {"Center2", "Up2", "Down2", "Left2", "Right2", "UpLeft2", "UpRight2",
                                       "DownLeft2", "DownRight2"};

const ColorRGB kFloorShadow{102.0f, 102.0f, 102.0f};
const ColorRGB kButtonShadow{128.0f, 128.0f, 128.0f};

void Plain(platform::Text* text) { MultiText::Add(text, false); }
void Bold(platform::Text* text) { MultiText::Add(text, true); }
// The shadow has no sideways offset and lies two units below the text.
void Shadowed(platform::Text* text, const ColorRGB& c) { MultiText::AddWithShadow(text, {0.0f, -2.0f}, c); }

// Accepts null, so a lookup result can be passed straight in, and keeps a canvas that the object
// already has.
void OwnCanvas(platform::GameObject* object) {
    if (object != nullptr && object->GetComponent<platform::Canvas>() == nullptr)
        object->AddComponent<platform::Canvas>();
}

// Takes a decoration out of touch detection, so that a press on it can reach the cell background
// that carries the TouchObject.
void NoTouch(platform::Graphic* graphic) {
    if (graphic != nullptr) graphic->raycastTarget = false;
}

}  // namespace

void BattleMainUIBridge::Gauge::Execute(float speed, float deltaTime) {
    NowValue = TgtValue;
    // Each call covers the share speed * deltaTime of the remaining gap. With speed 5 and a step
    // of 0.02 that is a tenth: from 1.0 towards 0.5 the scale goes to 0.95, then 0.905. Only the
    // scale is eased; the value above jumps to its target.
    NowScale += deltaTime * (TgtScale - NowScale) * speed;
    // The approach never arrives by itself: within a hair it lands, so an empty bar shows empty.
    if (std::fabs(TgtScale - NowScale) < ArriveDistance) NowScale = TgtScale;
}

void BattleMainUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleMainUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<BattleMainUIBridge>(PrefabPath, std::move(onComplete));
}

// Gives null both for a missing image and for one whose transform is not a RectTransform.
platform::RectTransform* BattleMainUIBridge::Rect(const platform::Ref<platform::Image>& image) {
    return image ? dynamic_cast<platform::RectTransform*>(image->transform()) : nullptr;
}

void BattleMainUIBridge::Awake() {
    Setup();
    // In front of the map camera with the story overlay and the skill cut-in,
    // so that their orders place them: the stand images over the HUD, the
    // message window over those, the cut-in over the whole view. A screen
    // overlay would lie above all of them.
    if (platform::Canvas* canvas = _canvas.get()) {
        canvas->renderMode = platform::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->sortingLayerName = SortingLayerName;
    }
    // The HUD has no safe-area child: its whole layout keeps out of the notch.
    if (platform::GameObject* ui = UI()) ui->AddComponent<SafeArea::SafeAreaAdjuster>();
    // The order matters. SetupWords relies on the fonts chosen in FindControls, and looks up the
    // skip label under "Message", so it must run before the skip button is moved to "BottomUI"
    // below. SetupMessage finds that button, and SetupPads must have filled the pads before
    // SetMoveMode hands them on.
    FindControls();
    SetupWords();
    SetupMessage();
    SetupPads();
    if (_btnSkip) {
        if (platform::GameObject* bottom = UILayout::FindObject(UI(), "BottomUI"))
            _btnSkip->gameObject()->SetParent(bottom, true);
        // The story scenes' one control stays over their backdrop, with the message window.
        auto* canvas = _btnSkip->gameObject()->AddComponent<platform::Canvas>();
        // The button gets its own canvas because it leaves the message window's canvas and would
        // lose that sorting order with it.
        canvas->overrideSorting = true;
        canvas->sortingLayerName = SortingLayerName;
        canvas->sortingOrder = MessageSortingOrder;
    }
    // Only the item panels placed on the slots are seen.
    for (auto& buff : _imgBuff)
        if (buff) buff->color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (_imgEquipWeapon) _imgEquipWeapon->color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (_imgEquipArmor) _imgEquipArmor->color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // The window starts hidden, and the skip button with it, until a message needs them.
    SetViewMessage(false);
    SetMoveMode(MoveMode::Normal);
}

void BattleMainUIBridge::FindControls() {
    platform::GameObject* ui = UI();
    _btnTwitter = UILayout::Find<platform::Button>(ui, "TopUI/TwitterButton");
    _btnMenu = UILayout::Find<platform::Button>(ui, "TopUI/MenuButton");
    _txtFloor = UILayout::Find<platform::Text>(ui, "TopUI/Floor/CountText");
    Shadowed(_txtFloor.get(), kFloorShadow);
    _txtRedStone = UILayout::Find<platform::Text>(ui, "TopUI/RGBbit/Rbit/Text");
    _txtGreenStone = UILayout::Find<platform::Text>(ui, "TopUI/RGBbit/Gbit/Text");
    _txtBlueStone = UILayout::Find<platform::Text>(ui, "TopUI/RGBbit/Bbit/Text");
    _txtVezudovStone = UILayout::Find<platform::Text>(ui, "TopUI/RGBbit/7bit/Text");
    for (platform::Text* t : {_txtRedStone.get(), _txtGreenStone.get(), _txtBlueStone.get(), _txtVezudovStone.get()})
        Bold(t);

    if (platform::GameObject* bottom = UILayout::FindObject(ui, "BottomUI")) bottom->AddComponent<BottomAdjuster>();
    _btnLog = UILayout::Find<platform::Button>(ui, "BottomUI/ButtonAll/LogButton");
    // Both members refer to the same button, so listeners added through either one answer the same
    // press.
    _btnBacklog = _btnLog;
    _sliderLife = UILayout::Find<platform::Slider>(ui, "BottomUI/SliderHpRGB/HP/HPSlider");
    _txtLife = UILayout::Find<platform::Text>(ui, "BottomUI/SliderHpRGB/HP/CountText");
    Bold(_txtLife.get());
    _sliderStatusR = UILayout::Find<platform::Slider>(ui, "BottomUI/SliderHpRGB/R/RSlider");
    _txtStatusR = UILayout::Find<platform::Text>(ui, "BottomUI/SliderHpRGB/R/Text");
    _sliderStatusG = UILayout::Find<platform::Slider>(ui, "BottomUI/SliderHpRGB/G/GSlider");
    _txtStatusG = UILayout::Find<platform::Text>(ui, "BottomUI/SliderHpRGB/G/Text");
    _sliderStatusB = UILayout::Find<platform::Slider>(ui, "BottomUI/SliderHpRGB/B/BSlider");
    _txtStatusB = UILayout::Find<platform::Text>(ui, "BottomUI/SliderHpRGB/B/Text");
    for (platform::Text* t : {_txtStatusR.get(), _txtStatusG.get(), _txtStatusB.get()}) Bold(t);
    OwnCanvas(UILayout::FindObject(ui, "BottomUI/SliderHpRGB"));

    _btnBag = UILayout::Find<platform::Button>(ui, "BottomUI/ButtonAll/ItemButton");
    Shadowed(UILayout::Find<platform::Text>(ui, "BottomUI/ButtonAll/ItemButton/Text"), kButtonShadow);
    _btnAttack = UILayout::Find<platform::Button>(ui, "BottomUI/ButtonAll/AttackButton");
    Shadowed(UILayout::Find<platform::Text>(ui, "BottomUI/ButtonAll/AttackButton/Text"), kButtonShadow);
    _btnSkill1 = BattleSkillButton::Create(ui, "BottomUI/ButtonAll/Skill1Button");
    _btnSkill2 = BattleSkillButton::Create(ui, "BottomUI/ButtonAll/Skill2Button");

    // "Wdgt1" is the last slot, "Wdgt12" the first.
    for (int i = 1; i <= BuffCount; ++i)
        _imgBuff[static_cast<size_t>(BuffCount - i)] =
            UILayout::Find<platform::Image>(ui, "BottomUI/BuffIcon/Wdgt" + std::to_string(i));
    _imgEquipWeapon = UILayout::Find<platform::Image>(ui, "BottomUI/EquipWeapon/Wdgt");
    _imgEquipArmor = UILayout::Find<platform::Image>(ui, "BottomUI/EquipArmor/Wdgt");
}

void BattleMainUIBridge::SetupWords() {
    // The layout holds the English words; each label shows the player's
    // language, in the language's font, fitted to the label's box.
    struct Word {
        const char* path;
        std::string word;
        bool styled;  // its font was chosen above, with its boldness and shadow
    };
    const Word words[] = {
        {"TopUI/Floor/Title", MessageTextSystem::UI_Battle_Floor(), false},
        {"TopUI/TwitterButton/Text", MessageTextSystem::UI_Battle_Share(), false},
        {"TopUI/MenuButton/Text", MessageTextSystem::UI_Battle_Menu(), false},
        {"Message/SkipButton/Text", MessageTextSystem::UI_Battle_Skip(), false},
        {"BottomUI/SliderHpRGB/HP/Label", MessageTextSystem::UI_Battle_Life(), false},
        {"BottomUI/EquipWeapon/Label", MessageTextSystem::UI_Battle_Weapon(), false},
        {"BottomUI/EquipArmor/Label", MessageTextSystem::UI_Battle_Armor(), false},
        {"BottomUI/ButtonAll/LogButton/Text", MessageTextSystem::UI_Battle_Log(), false},
        {"BottomUI/ButtonAll/ItemButton/Text", MessageTextSystem::UI_Battle_Bag(), true},
        {"BottomUI/ButtonAll/Skill1Button/Text", MessageTextSystem::UI_Battle_Skill1(), true},
        {"BottomUI/ButtonAll/Skill2Button/Text", MessageTextSystem::UI_Battle_Skill2(), true},
        {"BottomUI/ButtonAll/AttackButton/Text", MessageTextSystem::UI_Battle_Attack(), true},
    };
    // A label absent from the layout is skipped. The unstyled ones get their font first, so that
    // the word is fitted in the font it is shown in.
    for (const Word& w : words) {
        platform::Text* text = UILayout::Find<platform::Text>(UI(), w.path);
        if (text == nullptr) continue;
        if (!w.styled) Plain(text);
        MultiText::SetFittedText(text, w.word);
    }
}

// Prepares the message window so that its text is clipped by the "Message/Area" image. The
// controls are all looked up before any is moved, since "Message/Text" and "Message/TextSet" no
// longer match once those objects sit under the mask.
void BattleMainUIBridge::SetupMessage() {
    platform::GameObject* ui = UI();
    _messageWindow = UILayout::FindRect(ui, "Message");
    if (_messageWindow) {
        _messageWindow->gameObject()->AddComponent<BottomAdjuster>();
        auto* canvas = _messageWindow->gameObject()->AddComponent<platform::Canvas>();
        // Over the story scenes' stand images, which sort above the rest of the HUD.
        canvas->overrideSorting = true;
        canvas->sortingLayerName = SortingLayerName;
        canvas->sortingOrder = MessageSortingOrder;
    }
    _messageBackground = UILayout::Find<platform::Image>(ui, "Message/Background");
    _nameLabel = UILayout::FindRect(ui, "Message/Name");
    _txtNameLabel = UILayout::Find<platform::Text>(ui, "Message/Name/NameText");
    Plain(_txtNameLabel.get());
    _txtMessage = UILayout::Find<platform::Text>(ui, "Message/Text");
    if (MultiText* multi = MultiText::Add(_txtMessage.get(), false)) {
        const LanguageJsonData::Language language = MessageTextSystem::Language();
        // Kr and Ch use a line spacing of 1.0, every other language 1.5.
        const bool tight = language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch;
        multi->LineSpacing(tight ? 1.0f : 1.5f);
    }
    _imgMessageMask = UILayout::Find<platform::Image>(ui, "Message/Area");
    _locateMessage = UILayout::FindRect(ui, "Message/TextSet");
    _btnSkip = UILayout::Find<platform::Button>(ui, "Message/SkipButton");
    platform::GameObject* mask = _imgMessageMask ? _imgMessageMask->gameObject() : nullptr;
    // The area image then only gives the clipping shape and is not drawn itself. A mask already in
    // the layout keeps its own setting.
    if (mask != nullptr && mask->GetComponent<platform::Mask>() == nullptr)
        mask->AddComponent<platform::Mask>()->showMaskGraphic = false;
    if (mask != nullptr && _txtMessage) {
        _txtMessage->gameObject()->SetParent(mask, true);
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_txtMessage->transform())) {
            // Read after the change of parent, so the shift of five units to the left is relative
            // to the mask.
            platform::Vector3 p = rect->LocalPosition();
            rect->SetLocalPosition({p.x - 5.0f, p.y, p.z});
        }
    }
    if (mask != nullptr && _locateMessage) {
        _locateMessage->gameObject()->SetParent(mask, true);
        // The rectangle stays as a place marker only; its picture would otherwise be drawn in the
        // message area.
        _locateMessage->gameObject()->RemoveComponent<platform::Image>();
        // Done last, when the text has its final parent and position.
        if (_txtMessage)
            ComponentUtil::SetFitRectTransform(_locateMessage.get(),
                                               dynamic_cast<platform::RectTransform*>(_txtMessage->transform()));
    }
}

void BattleMainUIBridge::SetupPads() {
    platform::GameObject* ui = UI();
    _move1 = UILayout::FindRect(ui, "BottomUI/Move");
    _move2 = UILayout::FindRect(ui, "BottomUI/Move2");
    // Fills one pad from its cell names; for instance base "BottomUI/Move2/" and cell "Up2" give
    // "BottomUI/Move2/Up2/Background". The touch object sits on the background image, so a cell
    // without one keeps a null touch. With fastCentre the centre cell holds two texts in place of
    // an arrow.
    const auto fill = [ui](Pad& pad, const char* const cells[9], const std::string& base, bool fastCentre) {
        for (size_t i = 0; i < 9; ++i) {
            const std::string cell = base + cells[i];
            pad.Background[i] = UILayout::Find<platform::Image>(ui, cell + "/Background");
            if (pad.Background[i]) pad.Touch[i] = pad.Background[i]->gameObject()->AddComponent<TouchObject>();
            if (fastCentre && i == 0) {
                NoTouch(UILayout::Find<platform::Text>(ui, cell + "/2Text"));
                NoTouch(UILayout::Find<platform::Text>(ui, cell + "/xText"));
            } else {
                NoTouch(UILayout::Find<platform::Image>(ui, cell + "/arrow"));
            }
        }
    };
    fill(_pad1, kPad1Cells, "BottomUI/Move/", false);
    fill(_pad2, kPad2Cells, "BottomUI/Move2/", true);
    if (_move1) OwnCanvas(_move1->gameObject());
    if (_move2) OwnCanvas(_move2->gameObject());
}

Indicator* BattleMainUIBridge::IndicatorUI() const { return _indicator.get(); }
MessageWindow* BattleMainUIBridge::WindowUI() const { return _window.get(); }

void BattleMainUIBridge::SetViewMessage(bool flg) {
    if (_messageWindow) _messageWindow->gameObject()->SetActive(flg);
    // The skip button normally hangs under "BottomUI", not under the message window, so hiding the
    // window does not hide it. Showing the window leaves the button as it is; that takes a
    // SetViewSkip call.
    if (!flg) SetViewSkip(false);
}

void BattleMainUIBridge::SetViewSkip(bool flg) {
    if (_btnSkip) _btnSkip->gameObject()->SetActive(flg);
}

// Any mode but Fast gives the first pad. Cells that were not found come back as null.
std::array<TouchObject*, 9> BattleMainUIBridge::PadTouches(MoveMode mode) const {
    const Pad& pad = mode == MoveMode::Fast ? _pad2 : _pad1;
    std::array<TouchObject*, 9> out{};
    for (size_t i = 0; i < 9; ++i) out[i] = pad.Touch[i].get();
    return out;
}

// Both pads are hidden first, so at most one is ever visible. A mode other than Normal or Fast is
// still stored, but leaves no pad shown and keeps the previous speed factor and controller pads.
// The button sound plays on each call, including the one from Awake.
void BattleMainUIBridge::SetMoveMode(MoveMode mode) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    _mode = mode;
    if (_move1) _move1->gameObject()->SetActive(false);
    if (_move2) _move2->gameObject()->SetActive(false);
    if (mode != MoveMode::Normal && mode != MoveMode::Fast) return;
    // BiSpeed is shared by class, not held by this HUD, so the factor stays in force until it is
    // set again.
    CharacterMoveAct::BiSpeed = mode == MoveMode::Fast ? 0.5f : 1.0f;
    if (platform::RectTransform* pad = MovePad(mode)) pad->gameObject()->SetActive(true);
    const std::array<TouchObject*, 9> t = PadTouches(mode);
    // A HUD without its pad layout leaves the controller's pads as they are.
    if (t[0] == nullptr) return;
    // The controller set on the component comes first; the global instance is only the fallback.
    if (InputController* input = _inputController ? _inputController.get() : InputController::Instance())
        input->ImportMainUI(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
}

void BattleMainUIBridge::SetFloorNo(int no) { SetFloorNo(std::to_string(no)); }

void BattleMainUIBridge::SetFloorNo(const std::string& text) {
    if (_txtFloor) _txtFloor->SetText(text);
}

// Writes the number only when it differs from the last one, which avoids rebuilding the text when
// a counter is set repeatedly. The new count is remembered even when the text is missing.
void BattleMainUIBridge::WriteCount(platform::Text* text, int count, int& pre) {
    if (count == pre) return;
    pre = count;
    if (text != nullptr) text->SetText(std::to_string(count));
}

void BattleMainUIBridge::SetRedStone(int count) { WriteCount(_txtRedStone.get(), count, _preStoneR); }
void BattleMainUIBridge::SetGreenStone(int count) { WriteCount(_txtGreenStone.get(), count, _preStoneG); }
void BattleMainUIBridge::SetBlueStone(int count) { WriteCount(_txtBlueStone.get(), count, _preStoneB); }
void BattleMainUIBridge::SetVezudovStone(int count) { WriteCount(_txtVezudovStone.get(), count, _preStoneVezudov); }

platform::Text* BattleMainUIBridge::StoneText(int index) const {
    switch (index) {
        case 0: return _txtRedStone.get();
        case 1: return _txtGreenStone.get();
        case 2: return _txtBlueStone.get();
        // Index 3 and any index out of range land here.
        default: return _txtVezudovStone.get();
    }
}

void BattleMainUIBridge::SetLife(int life, int max, bool init) {
    if (life == _preLife) return;
    _animLife.TgtValue = life;
    // No maximum, no share: an empty gauge rather than infinity or NaN.
    _animLife.TgtScale = max > 0 ? static_cast<float>(life) / static_cast<float>(max) : 0.0f;
    if (_txtLife) _txtLife->SetText(std::to_string(life) + "/" + std::to_string(max));
    // With init the slider shows the new share at once; otherwise only the target has changed and
    // Execute moves the bar there over the next frames.
    if (init) {
        if (_sliderLife) _sliderLife->SetValue(_animLife.TgtScale);
        _animLife.Init();
    }
    _preLife = life;
}

void BattleMainUIBridge::SetStatus(int channel, int status, bool init) {
    // Channels 0, 1 and 2 stand for R, G and B, and any other number is treated as B. These are
    // references, so the writes below change the members of the chosen channel.
    int& pre = channel == 0 ? _preStatusR : channel == 1 ? _preStatusG : _preStatusB;
    Gauge& gauge = channel == 0 ? _animR : channel == 1 ? _animG : _animB;
    if (status == pre) return;
    gauge.TgtValue = status;
    // A full bar is 255, so a status of 51 fills a fifth of it (0.2). The value is not clamped
    // here.
    gauge.TgtScale = static_cast<float>(status) / 255.0f;
    if (platform::Text* text = StatusText(channel)) text->SetText(std::to_string(status));
    if (init) {
        if (platform::Slider* slider = StatusSlider(channel)) slider->SetValue(gauge.TgtScale);
        gauge.Init();
    }
    pre = status;
}

void BattleMainUIBridge::SetStatusR(int status, bool init) { SetStatus(0, status, init); }
void BattleMainUIBridge::SetStatusG(int status, bool init) { SetStatus(1, status, init); }
void BattleMainUIBridge::SetStatusB(int status, bool init) { SetStatus(2, status, init); }

platform::Slider* BattleMainUIBridge::StatusSlider(int channel) const {
    return channel == 0 ? _sliderStatusR.get() : channel == 1 ? _sliderStatusG.get() : _sliderStatusB.get();
}

platform::Text* BattleMainUIBridge::StatusText(int channel) const {
    return channel == 0 ? _txtStatusR.get() : channel == 1 ? _txtStatusG.get() : _txtStatusB.get();
}

void BattleMainUIBridge::SetupButton(std::function<void()> onClickAttack, std::function<void()>) {
    if (!_btnAttack) return;
    // Each call adds another listener and removes none, so calling this twice makes one press
    // attack twice. The lock is read at the moment of the press, which is how the open bag popup,
    // whose SetView sets it, keeps the attack button from acting.
    _btnAttack->onClick.AddListener([onClickAttack = std::move(onClickAttack)] {
        if (InputController::CurrentInputLock()) return;
        if (onClickAttack) onClickAttack();
    });
}

// Advances the gauges by the time of the current frame, so it is meant to run once per frame. Life
// has its own speed; the three status bars share another.
void BattleMainUIBridge::Execute() {
    const float dt = platform::Time::DeltaTime();
    _animLife.Execute(LifeSpeed, dt);
    _animR.Execute(StatusSpeed, dt);
    _animG.Execute(StatusSpeed, dt);
    _animB.Execute(StatusSpeed, dt);
    const auto follow = [](platform::Slider* slider, const Gauge& gauge) {
        // A gauge at rest writes nothing. The exact comparison works because Gauge::Execute lands
        // on the target instead of approaching it forever.
        if (slider != nullptr && slider->value() != gauge.NowScale) slider->SetValue(gauge.NowScale);
    };
    follow(_sliderLife.get(), _animLife);
    follow(_sliderStatusR.get(), _animR);
    follow(_sliderStatusG.get(), _animG);
    follow(_sliderStatusB.get(), _animB);
}

// The pads of the two modes come with the pad layout; the mode itself is
// what the input controller's hold threshold reads.

PLATFORM_REGISTER_COMPONENT(BattleMainUIBridge, "BattleMainUIBridge") {
    // These references are registered by name so that a template can supply them. SetMoveMode
    // copes with an empty _inputController, while IndicatorUI and WindowUI hand out whatever is
    // set, null included.
    type.Base<CustomUIBridge>()
        .Field("_inputController", &BattleMainUIBridge::_inputController)
        .Field("_indicator", &BattleMainUIBridge::_indicator)
        .Field("_window", &BattleMainUIBridge::_window);
}
