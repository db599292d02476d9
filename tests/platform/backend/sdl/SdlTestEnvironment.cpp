// SDL tests run without a display or a sound card, with pixel-identical
// software rendering, however the program is started. Settings already made
// by the caller are kept.
#include <cstdlib>

namespace {

const bool kSdlTestEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    return true;
}();

}  // namespace
