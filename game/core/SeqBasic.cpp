#include "game/core/SeqBasic.h"

#include "game/core/SequenceManager.h"

void SeqBasic::Start() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
}
