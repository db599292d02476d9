/*
 * Grants the fade-in once, at Start, and does nothing if there is no sequencer.
 */
#include "game/devtools/launcher/DevelopSceneFade.h"

#include "game/core/SequenceManager.h"

PLATFORM_REGISTER_COMPONENT(DevelopSceneFade, "DevelopSceneFade") {}

void DevelopSceneFade::Start() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
}
