#pragma once
// The menu bar laid over every menu scene: six area buttons at the bottom (the
// current area lit), the name and stones at the top, the top buttons (present
// box, share, menu, hide) and a small share button for sub-screens. Which area
// is lit and whether the player hid the bar are static and survive scene
// changes; the bar itself is an object of its scene.
#include <array>
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HomeUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(HomeUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/HomeUI";

    enum class Mode : int { Home = 0, Dungeon = 1, Custom = 2, Gallery = 3, Ranking = 4, Shop = 5 };
    enum class State : int {
        Init = 0, Home = 1, Dungeon = 2, Custom = 3, Gallery = 4, Ranking = 5, Shop = 6, Present = 7, Option = 8,
        Twitter = 9
    };
    CLASS_ENUM_NAMES(State, Init, Home, Dungeon, Custom, Gallery, Ranking, Shop, Present, Option, Twitter)
    enum class ParticleMode : int { TitleSnow = 0, Snow = 1, Dust = 2 };

    // The six bottom buttons of one look (lit or unlit).
    class HomeBar {
    public:
        static constexpr int Count = 6;
        std::array<platform::Ref<platform::Button>, Count> Buttons;  // in Mode order
        bool TrueBtn = false;

        platform::Button* Of(Mode mode) const { return Buttons[static_cast<int>(mode)].get(); }
        void SetActive(bool active);
        void Setup(Mode mode);
        void ResetHomeBar();
        void SetEvent(HomeUIBridge& bar, HomeBar& reverseBar);
    };

    // What hiding switches off.
    class FrameClass {
    public:
        platform::Ref<platform::RectTransform> BBand, TBand, BHomeUI, THomeUI, THomeBtnUI;
        void SetActive(bool active);
    };

    // Creates the particle overlay of the mode, then the bar; an unknown mode
    // creates nothing and never calls back.
    static void Instantiate(ParticleMode particleMode, std::function<void(HomeUIBridge*)> onComplete);

    static void Reset();
    // The dungeon button is lit next, bar shown (the end of the prologue).
    static void First();
    // The customise button is lit next, bar shown.
    static void Customize();

    static Mode CurrentMode() { return _mode; }
    static inline bool Hide = false;

    void SetHome();
    void SetMini();
    void SetHomeLabel();

    State CurrentState() const { return _stateMachine.Current(); }

    HomeBar TrueBtn;
    HomeBar FalseBtn;
    FrameClass Frame;
    platform::Ref<platform::Button> PresentBoxBtn, TwitterBtn, MenuBtn, HideBtn, TwitterMiniBtn;
    platform::Ref<platform::Text> Name, StoneR, StoneG, StoneB, Stone7;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine Init();
    platform::Routine Home();
    platform::Routine Dungeon();
    platform::Routine Custom();
    platform::Routine Gallery();
    platform::Routine Ranking();
    platform::Routine Shop();
    platform::Routine Present();
    platform::Routine Option();
    platform::Routine Twitter();
    ROUTINE_METHODS(HomeUIBridge, Init, Home, Dungeon, Custom, Gallery, Ranking, Shop, Present, Option, Twitter)

    // Presses of everything but the hide button count only while idle and no fade runs.
    bool Accepts() const;
    void OnArea(Mode mode, HomeBar& pressed, HomeBar& other);
    void OnHide();
    void PlaceBands();
    // Buttons that need the web service go inert in local-server mode.
    void ApplyLocalServer();
    platform::Routine RequestArea(Mode mode, std::string_view scene);
    static platform::Routine RequestScene(std::string_view scene);

    static inline Mode _mode = Mode::Home;
    StateMachine<State> _stateMachine{State::Init};
};
