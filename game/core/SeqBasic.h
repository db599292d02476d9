#pragma once
// The base of the scene controllers (one per scene, named Seq...). It owns
// the scene's side of the fade-in handshake: by default the fade-in is
// granted before the controller's first frame. A controller that must finish
// its set-up first overrides Start with an empty one and yields
// SequenceManager::PermissionFadeIn at the end of its set-up routine.
#include "game/core/CustomBehaviour.h"
#include "platform/ui/immediate/Gui.h"

class SeqBasic : public CustomBehaviour, public platform::GuiHook {
public:
    // The smallest button of a development menu.
    static constexpr float GetMinWidth() { return 250.0f; }
    static constexpr float GetMinHeight() { return 50.0f; }

    // The immediate-mode pass draws the development menu of the running scene.
    void OnGui() override { AddMenu(); }
    bool GuiActive() const override { return IsActiveAndEnabled(); }

protected:
    void Start() override;
    // A development menu; only development scenes and the event edition draw one.
    virtual void AddMenu() {}
    // "Back to Home": requests the home scene.
    void AddBackToHome();
};
