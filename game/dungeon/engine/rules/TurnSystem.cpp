/*
 * Charges a revival as extra turns while leaving both turn flags as they are.
 */
#include "game/dungeon/engine/rules/TurnSystem.h"

#include "game/data/SystemFactor.h"

void TurnSystem::PhoenixUseTurn() { UseTurnCount += SystemFactor::PhenixRecoverPenalty; }
