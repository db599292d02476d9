/*
 * Grants the scene's fade-in at Start and offers a development button back to home; without a
 * sequencer neither has an effect.
 */
#include "game/core/SeqBasic.h"

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"

void SeqBasic::Start() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
}

void SeqBasic::AddBackToHome() {
    if (platform::Gui::Button("Back to Home", GetMinWidth(), GetMinHeight()))
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
}
