/*
 * Puts stand images on the adventure screen and takes them off again. View asks the screen for an
 * image and lets the script go on at once; placing and scaling happen in a callback when the image
 * arrives.
 */
#include "game/scenario/AdvScriptView.h"

#include "game/scenario/CustomAdvEffect.h"
#include "game/scenario/ScriptValues.h"

void AdvScriptView::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Instance")
        Name = param.Value;
    else if (param.Name == "Image")
        ScriptValues::ReadCharacter(param.Value, Chara);
    else if (param.Name == "Position")
        ScriptValues::ReadPosition(param.Value, Position);
    else if (param.Name == "Speed")
        ScriptValues::ReadSpeed(param.Value, _speed);
}

void AdvScriptView::Init(AdventureScreen& screen, MessageWindow&, AdventureParam&) {
    // Without an instance name the image could never be addressed again.
    if (!Name) return;
    const bool vuze =
        Chara == AdventureScreen::CharacterType::Vuze || Chara == AdventureScreen::CharacterType::Vuze2;
    // The two Vuze kinds use a smaller scale and a higher place: at Left the target is (-150,
    // -120), against (-150, -200) for the others.
    const float s = vuze ? 0.5f : 0.8f;
    const platform::Vector2 target{AdventureScreen::PositionX(Position), vuze ? -120.0f : -200.0f};
    const float speed = _speed;
    // Captures copies, not this: the engine has usually destroyed the command by the time the
    // image arrives.
    screen.AddCharacter(Chara, *Name, [s, target, speed](CharacterImage* image) {
        if (image == nullptr) return;
        image->gameObject()->AddComponent<TransformAdvEffect>()->Setup({s, s}, target, 0.0f, speed);
    });
}

void AdvScriptRemove::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Type") {
        // Any other Type leaves All as it was, false by default.
        if (param.Value == "All") All = true;
        if (param.Value == "One") All = false;
    } else if (param.Name == "Instance") {
        Name = param.Value;
    }
}

void AdvScriptRemove::Init(AdventureScreen& screen, MessageWindow&, AdventureParam&) {
    if (All)
        screen.RemoveAllCharacter();
    else if (Name)
        screen.RemoveCharacter(*Name);
}
