#include "platform/object/Time.h"
