#pragma once
// The gallery scene: the grid of owned skill-piece kinds, the photo editor
// for the piece tapped last and the reset of every photo. Reached through
// the menu bar, which also leads out of it.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/GalleryPopupUIBridge.h"
#include "game/screens/GallerySystem.h"
#include "game/screens/GalleryUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqGallery : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqGallery);

public:
    enum class State : int { Init = 0, MainUpdate = 1, Customize = 2, Reset = 3, Reload = 4 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, Customize, Reset, Reload)

    State CurrentState() const { return _stateMachine.Current(); }
    GalleryUIBridge* GalleryUI() const { return _galleryUI.get(); }
    GalleryPopupUIBridge* Editor() const { return _editor.get(); }
    GallerySystem& Gallery() { return _gallerySystem; }

protected:
    void Awake() override;
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine Customize();
    platform::Routine Reset();
    platform::Routine Reload();
    platform::Routine LoadItemList();
    // Grid taps count again from here on.
    void ToMainUpdate();
    ROUTINE_METHODS(SeqGallery, Init, MainUpdate, Customize, Reset, Reload)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<GalleryUIBridge> _galleryUI;
    platform::Ref<GalleryPopupUIBridge> _editor;
    GallerySystem _gallerySystem;
};
