/*
 * Declares the floor title card, which owns its three fade sequences and plays one at a time
 * through a pointer to the current one. Callers set the name and floor, then start a sequence with
 * the actions it should run.
 */
#pragma once
// The floor title card: the dungeon's name and the floor number over a
// full-screen cover, played by one of the three banner sequences.
#include <string>

#include "game/core/CustomUIBridge.h"
#include "game/dungeon/engine/run/CustomFade.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

class BattleStartEndUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleStartEndUIBridge);

public:
    // Pauses or resumes the sequence through a flag that Update checks; the UI objects themselves
    // are not switched on or off.
    void SetActive(bool flg) { _active = flg; }
    bool IsActive() const { return _active; }
    // The floor reads e.g. "12Ｆ".
    void SetFloorSetting(const std::string& name, int no);
    void SetTextAlpha(float a);
    void SetBackgroundAlpha(float a);
    void SetFadeStart(CustomFade::Action onComplete);
    void SetFadeIn(CustomFade::Action onComplete);
    void SetFadeOut(CustomFade::Action onComplete, CustomFade::Action onFadeIn);

    platform::Text* NameText() const { return _dungeonName.get(); }
    platform::Text* FloorText() const { return _dungeonFloor.get(); }
    platform::Image* Background() const { return _background.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Text> _dungeonName;
    platform::Ref<platform::Outline> _dungeonNameOutline;
    platform::Ref<platform::Text> _dungeonFloor;
    platform::Ref<platform::Outline> _dungeonFloorOutline;
    platform::Ref<platform::Image> _background;
    FadeStart _fadeStart;
    FadeIn _fadeIn;
    FadeOut _fadeOut;
    // Points at one of the three members above and owns nothing. It is null until Awake, and
    // Update does nothing while it is.
    CustomFade* _updateFade = nullptr;
    bool _active = true;
};
