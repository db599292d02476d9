/*
 * Runs the menu bar: Awake finds the widgets, lights the button of the static _mode and binds the
 * presses. An area press swaps the lit and unlit buttons at once, then moves the state machine to
 * a routine that stores the new mode and requests the scene. The other top buttons go through the
 * same machine, which takes presses only in Init; hiding bypasses it. Because _mode is static, the
 * bar of the next scene starts with the right button lit.
 */
#include "game/screens/HomeUIBridge.h"

#include <string>

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/ParticleUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/ShareSystem.h"
#include "game/screens/TitleSnowUIBridge.h"
#include "platform/input/Input.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/RichText.h"

namespace {
// Every way home starts from the Home mode with the bar shown.
const bool kListensForHome = [] {
    // Registered during static initialisation, so it works before any bar exists; Reset touches
    // only static members. The constant is there just to make this run.
    SequenceManager::AddSceneRequestListener([](std::string_view sceneName) {
        if (sceneName == SceneDef::Home) HomeUIBridge::Reset();
    });
    return true;
}();

// In Mode order, since the index is cast to Mode when a button is pressed.
constexpr const char* kButtonNames[HomeUIBridge::HomeBar::Count] = {"HomeButton",    "DungeonButton", "CustomButton",
                                                                    "GalleryButton", "RankingButton", "ShopButton"};

void Show(platform::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}
}  // namespace

PLATFORM_REGISTER_COMPONENT(HomeUIBridge, "HomeUIBridge") { type.Base<CustomUIBridge>(); }

void HomeUIBridge::Instantiate(ParticleMode particleMode, std::function<void(HomeUIBridge*)> onComplete) {
    // The overlay's pointer is ignored, so the bar is created whatever the overlay's callback
    // delivers. The generic parameter lets one lambda serve all three overlay types.
    auto bar = [onComplete = std::move(onComplete)](auto*) {
        CustomResourceSystem::Instantiate<HomeUIBridge>(PrefabPath, onComplete);
    };
    switch (particleMode) {
        case ParticleMode::TitleSnow: TitleSnowUIBridge::Instantiate(bar); break;
        case ParticleMode::Snow: SnowUIBridge::Instantiate(bar); break;
        case ParticleMode::Dust: DustUIBridge::Instantiate(bar); break;
    }
}

void HomeUIBridge::Reset() {
    // Only the statics change here. The buttons of a bar already on screen aren't redrawn; the
    // next bar picks the mode up in Awake.
    _mode = Mode::Home;
    Hide = false;
}

void HomeUIBridge::First() {
    _mode = Mode::Dungeon;
    Hide = false;
}

void HomeUIBridge::Customize() {
    _mode = Mode::Custom;
    Hide = false;
}

void HomeUIBridge::HomeBar::SetActive(bool active) {
    for (auto& button : Buttons) Show(button.get(), active);
}

// The lit set shows its button for the mode and the unlit set hides its own, so exactly one of the
// pair is visible.
void HomeUIBridge::HomeBar::Setup(Mode mode) { Show(Of(mode), TrueBtn); }

// The reverse of Setup for the current area: the lit button goes and the unlit one returns. It
// reads _mode, so it must run before _mode changes.
void HomeUIBridge::HomeBar::ResetHomeBar() { Show(Of(_mode), !TrueBtn); }

void HomeUIBridge::HomeBar::SetEvent(HomeUIBridge& bar, HomeBar&) {
    platform::Ref<HomeUIBridge> self(&bar);
    for (int i = 0; i < Count; ++i) {
        if (!Buttons[i]) continue;
        // Copied when binding, so Awake must set TrueBtn on both sets before it calls SetEvent.
        const bool lit = TrueBtn;
        Buttons[i]->onClick.AddListener([self, i, lit] {
            HomeUIBridge* owner = self.get();
            if (owner == nullptr) return;
            // The sets are looked up through the checked owner at press time, so the listener
            // keeps no pointer into a bar that may be gone.
            HomeBar& pressed = lit ? owner->TrueBtn : owner->FalseBtn;
            HomeBar& other = lit ? owner->FalseBtn : owner->TrueBtn;
            owner->OnArea(static_cast<Mode>(i), pressed, other);
        });
    }
}

void HomeUIBridge::FrameClass::SetActive(bool active) {
    for (platform::RectTransform* rect : {BBand.get(), TBand.get(), BHomeUI.get(), THomeUI.get(), THomeBtnUI.get()})
        Show(rect, active);
}

void HomeUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    Frame.BBand = platform::UILayout::FindRect(ui, "SafeArea/BBBand");
    Frame.TBand = platform::UILayout::FindRect(ui, "SafeArea/TBBand");
    Frame.BHomeUI = platform::UILayout::FindRect(ui, "SafeArea/BHomeUI");
    Frame.THomeUI = platform::UILayout::FindRect(ui, "SafeArea/THomeUI");
    Frame.THomeBtnUI = platform::UILayout::FindRect(ui, "SafeArea/THomeBtnUI");
    PlaceBands();
    for (int i = 0; i < HomeBar::Count; ++i) {
        TrueBtn.Buttons[i] =
            platform::UILayout::Find<platform::Button>(ui, std::string("SafeArea/BHomeUI/TrueBtn/") + kButtonNames[i]);
        FalseBtn.Buttons[i] =
            platform::UILayout::Find<platform::Button>(ui, std::string("SafeArea/BHomeUI/FalseBtn/") + kButtonNames[i]);
    }
    // These flags tell the two sets apart; Setup and SetEvent below depend on them.
    TrueBtn.TrueBtn = true;
    FalseBtn.TrueBtn = false;
    PresentBoxBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/THomeBtnUI/PresentButton");
    TwitterBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/THomeBtnUI/TwitterButton");
    MenuBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/THomeBtnUI/MenuButton");
    HideBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/THomeBtnUI/HideButton");
    TwitterMiniBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/TwitterMiniButton");
    Name = platform::UILayout::Find<platform::Text>(ui, "SafeArea/THomeUI/Name/Text");
    if (Name) MultiText::Add(Name.get(), true);
    StoneR = platform::UILayout::Find<platform::Text>(ui, "SafeArea/THomeUI/RGBbit/Rbit/Text");
    StoneG = platform::UILayout::Find<platform::Text>(ui, "SafeArea/THomeUI/RGBbit/Gbit/Text");
    StoneB = platform::UILayout::Find<platform::Text>(ui, "SafeArea/THomeUI/RGBbit/Bbit/Text");
    Stone7 = platform::UILayout::Find<platform::Text>(ui, "SafeArea/THomeUI/RGBbit/7bit/Text");
    for (platform::Text* stone : {StoneR.get(), StoneG.get(), StoneB.get(), Stone7.get()})
        if (stone) BoldText::Add(stone);

    // All lit buttons go off first, then Setup brings back the current one. The unlit set stays as
    // the prefab has it, except for the current area's button.
    TrueBtn.SetActive(false);
    TrueBtn.Setup(_mode);
    FalseBtn.Setup(_mode);
    _stateMachine.RegisterCoroutineThis(*this);
    TrueBtn.SetEvent(*this, FalseBtn);
    FalseBtn.SetEvent(*this, TrueBtn);

    platform::Ref<HomeUIBridge> self(this);
    // The shared path of the top buttons: a press during a fade or another state is dropped, not
    // queued.
    auto bind = [self](platform::Button* button, State state) {
        if (button == nullptr) return;
        button->onClick.AddListener([self, state] {
            if (HomeUIBridge* bar = self.get(); bar && bar->Accepts()) bar->_stateMachine.Next(state);
        });
    };
    bind(PresentBoxBtn.get(), State::Present);
    bind(TwitterBtn.get(), State::Twitter);
    bind(TwitterMiniBtn.get(), State::Twitter);
    bind(MenuBtn.get(), State::Option);
    if (HideBtn) HideBtn->onClick.AddListener([self] {
        if (HomeUIBridge* bar = self.get()) bar->OnHide();
    });
    SetHomeLabel();
}

// Placed again in case the strips have moved since Awake.
void HomeUIBridge::Start() { PlaceBands(); }

void HomeUIBridge::Update() {
    // Hiding also removes the hide button, so a press anywhere brings the bar back.
    if (Hide && platform::Input::GetMouseButtonDown(0)) {
        Hide = false;
        Show(HideBtn.get(), true);
        Frame.SetActive(true);
    }
    _stateMachine.Update();
}

void HomeUIBridge::PlaceBands() {
    // The bands are placed from the strips' positions and not from their own, so repeated calls
    // don't push them further out. With a top strip at y 800 and a band 200 high the band lands at
    // 900; a bottom strip at -800 puts its band at -900, if it is placed with the same half
    // height.
    if (!Frame.TBand || !Frame.BBand || !Frame.THomeUI || !Frame.BHomeUI) return;
    const float half = Frame.TBand->SizeDelta().y / 2.0f;
    const platform::Vector3 top = Frame.THomeUI->LocalPosition();
    const platform::Vector3 bottom = Frame.BHomeUI->LocalPosition();
    Frame.TBand->SetLocalPosition({top.x, top.y + half, top.z});
    Frame.BBand->SetLocalPosition({bottom.x, bottom.y - half, bottom.z});
}

bool HomeUIBridge::Accepts() const {
    // Any state but Init means a press is being handled. The scene routines don't go back to Init,
    // so after one of them the bar takes no further presses, which prevents a second scene
    // request.
    if (_stateMachine.Current() != State::Init) return false;
    SequenceManager* sequencer = SequenceManager::Instance();
    return sequencer != nullptr && !sequencer->IsFade();
}

void HomeUIBridge::OnArea(Mode mode, HomeBar& pressed, HomeBar& other) {
    if (!Accepts()) return;
    // Pressing the lit button of the current area changes no looks but still requests its scene.
    // Otherwise, going from Home to Shop, the unlit Home returns and the lit Home goes, then the
    // unlit Shop goes and the lit Shop appears.
    if (!(pressed.TrueBtn && _mode == mode)) {
        pressed.ResetHomeBar();
        other.ResetHomeBar();
        Show(pressed.Of(mode), false);
        Show(other.Of(mode), true);
    }
    // State has Init at 0, so each area sits one above its Mode: Gallery is 3 as a Mode and 4 as a
    // State. Both enums must keep this order.
    _stateMachine.Next(static_cast<State>(static_cast<int>(mode) + 1));
}

void HomeUIBridge::OnHide() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    Hide = true;
    Show(HideBtn.get(), false);
    Frame.SetActive(false);
}

void HomeUIBridge::SetHome() {
    NetworkSystem* network = NetworkSystem::Instance();
    Show(PresentBoxBtn.get(), network != nullptr && network->IsAvailablePresentBox);
    // Must follow the line above, because local-server mode hides the present box that line may
    // have shown.
    ApplyLocalServer();
    Show(TwitterMiniBtn.get(), false);
}

void HomeUIBridge::SetMini() {
    // Sub-screens keep only the small share button out of the top buttons.
    for (platform::Button* button : {PresentBoxBtn.get(), MenuBtn.get(), TwitterBtn.get(), HideBtn.get()})
        Show(button, false);
    Show(TwitterMiniBtn.get(), true);
    ApplyLocalServer();
}

void HomeUIBridge::ApplyLocalServer() {
    NetworkSystem* network = NetworkSystem::Instance();
    // Nothing here makes the buttons interactable again, so the effect lasts as long as this bar.
    if (network == nullptr || !network->IsLocalServer()) return;
    // Both looks: whichever of the pair shows must stay inert.
    for (HomeBar* set : {&TrueBtn, &FalseBtn})
        for (Mode mode : {Mode::Ranking, Mode::Gallery, Mode::Shop})
            if (platform::Button* button = set->Of(mode)) button->SetInteractable(false);
    Show(PresentBoxBtn.get(), false);
}

void HomeUIBridge::SetHomeLabel() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) return;
    // Escaped so that markup typed into a player's name shows as plain characters.
    if (Name) Name->SetText(platform::RichText::Escape(network->Name()));
    // The network system always holds a player record (zeros until the first fetch).
    const ResponseGetPlayerData& data = network->PlayerData;
    if (StoneR) StoneR->SetText(std::to_string(data.StoneR));
    if (StoneG) StoneG->SetText(std::to_string(data.StoneG));
    if (StoneB) StoneB->SetText(std::to_string(data.StoneB));
    // Free and other stones of this kind are shown as one sum: 3 free and 5 others read 8.
    if (Stone7) Stone7->SetText(std::to_string(data.StoneVezudovFree + data.StoneVezudov));
}

platform::Routine HomeUIBridge::Init() {
    // Idles for good; only a press moves the machine on.
    for (;;) co_yield nullptr;
}

// The routine keeps the view, not a copy of the text, so the string must outlive it; the callers
// here pass SceneDef constants.
platform::Routine HomeUIBridge::RequestScene(std::string_view scene) {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
    co_return;
}

platform::Routine HomeUIBridge::RequestArea(Mode mode, std::string_view scene) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    // Stored before the scene is requested, so the next bar lights this area. OnArea has already
    // swapped the buttons using the old value.
    _mode = mode;
    co_yield RequestScene(scene);
}

// Each area pairs its Mode with its scene; a mismatch would light the wrong button after the
// change.
platform::Routine HomeUIBridge::Home() { return RequestArea(Mode::Home, SceneDef::Home); }
platform::Routine HomeUIBridge::Dungeon() { return RequestArea(Mode::Dungeon, SceneDef::StageSelect); }
platform::Routine HomeUIBridge::Custom() { return RequestArea(Mode::Custom, SceneDef::Customize); }
platform::Routine HomeUIBridge::Gallery() { return RequestArea(Mode::Gallery, SceneDef::Gallery); }
platform::Routine HomeUIBridge::Ranking() { return RequestArea(Mode::Ranking, SceneDef::Ranking); }
platform::Routine HomeUIBridge::Shop() { return RequestArea(Mode::Shop, SceneDef::Shop); }

// _mode is left alone, so the area the player came from stays lit. The same holds for Option.
platform::Routine HomeUIBridge::Present() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    co_yield RequestScene(SceneDef::PresentBox);
}

platform::Routine HomeUIBridge::Option() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    co_yield RequestScene(SceneDef::OptionSetting);
}

platform::Routine HomeUIBridge::Twitter() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    if (ShareSystem* share = ShareSystem::Instance()) share->Tweet();
    // Waits one step before leaving the state.
    co_yield nullptr;
    // No scene change replaces the bar here, so the routine has to return to Init itself;
    // otherwise Accepts would refuse every later press.
    _stateMachine.Next(State::Init);
}
