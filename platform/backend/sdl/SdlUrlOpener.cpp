/*
 * Opens an address through SDL, turning its zero result into true.
 */
#include "platform/backend/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace platform {

bool SdlUrlOpener::Open(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
