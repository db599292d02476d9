/*
 * Supplies the empty body of Load, which touches no constant.
 */
#include "game/data/SystemFactor.h"

void SystemFactor::Load() {}
