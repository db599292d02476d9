/*
 * Adds the recovery penalty from SystemFactor to the turns spent.
 */
#include "game/dungeon/engine/TurnSystem.h"

#include "game/data/SystemFactor.h"

void TurnSystem::PhoenixUseTurn() { UseTurnCount += SystemFactor::PhenixRecoverPenalty; }
