#include "game/core/Define.h"
