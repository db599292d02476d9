/*
 * Passes the script's music and effect requests to the sound manager. Parameters are kept at load
 * time and used in Init, after which the script goes on without waiting for the sound. Without a
 * sound manager the commands do nothing.
 */
#include "game/scenario/AdvScriptSound.h"

#include "game/core/SoundManager.h"
#include "game/scenario/ScriptValues.h"

void AdvScriptChangeBgm::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Name")
        _bgmName = param.Value;
    else if (param.Name == "IntroLoop")
        ScriptValues::ReadNumber(param.Value, _introLoop);
}

void AdvScriptChangeBgm::Init(AdventureScreen&, MessageWindow&, AdventureParam&) {
    SoundManager* sound = SoundManager::Instance();
    // A line without Name leaves the current music alone; IntroLoop by itself has no effect.
    if (sound != nullptr && _bgmName) sound->PlayAdventure(*_bgmName, _introLoop);
}

void AdvScriptStopBgm::Init(AdventureScreen&, MessageWindow&, AdventureParam&) {
    if (SoundManager* sound = SoundManager::Instance()) sound->KillAdventure();
}

void AdvScriptSe::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Name") _seName = param.Value;
}

void AdvScriptSe::Init(AdventureScreen&, MessageWindow&, AdventureParam&) {
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && _seName) sound->PlaySoundEffect(*_seName);
}
