// The desktop program: the game in a phone-shaped window, started in the
// first scene exactly as a phone starts it. With --offscreen (or
// QM_OFFSCREEN=1) it needs no display and runs a fixed number of frames, for
// tests and screenshots.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/SceneArgument.h"
#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/asset/Resources.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/DeploySettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"

namespace {

constexpr const char* kFirstScene = "00_Init";
constexpr float kFixedDelta = 1.0f / 60.0f;
// Offscreen runs stop by themselves: three seconds of game time by default.
constexpr long kOffscreenFrames = 180;

struct Options {
    bool offscreen = false;
    long frames = -1;  // -1: until the window closes
    std::string screenshot;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string scene = kFirstScene;
};

void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--offscreen] [--frames N] [--screenshot FILE.png] [--screen WIDTHxHEIGHT] [--scene NAME]\n"
                 "  --offscreen     no window (also QM_OFFSCREEN=1); runs %ld frames unless --frames\n"
                 "  --frames N      stop after N frames\n"
                 "  --screenshot F  write the last frame to F as PNG\n"
                 "  --screen WxH    the phone screen the window plays (default 720x1280)\n"
                 "  --scene NAME    start in that scene (after the start-up scene), e.g. 01_DevelopTest\n",
                 program, kOffscreenFrames);
}

bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= 0;
}

bool ParseScreen(const char* text, int& w, int& h) {
    long lw = 0, lh = 0;
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string width(text, x);
    if (!ParseLong(width.c_str(), lw) || !ParseLong(x + 1, lh)) return false;
    if (lw < 64 || lh < 64 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    if (const char* env = std::getenv("QM_OFFSCREEN"); env && std::string_view(env) == "1")
        o.offscreen = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--frames" && hasValue) {
            if (!ParseLong(argv[++i], o.frames)) return false;
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            if (!SceneArgument::IsSceneName(argv[++i])) return false;
            o.scene = argv[i];
        } else if (arg == "--screen" && hasValue) {
            if (!ParseScreen(argv[++i], o.screenWidth, o.screenHeight)) return false;
        } else {
            return false;
        }
    }
    if (o.offscreen && o.frames < 0) o.frames = kOffscreenFrames;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(argv[0]);
        return 2;
    }

    // Saves, the cached master data and the web service need the pass phrase:
    // without it the game cannot run, so say so before a window opens.
    const std::string settings = platform::DeploySettings::DefaultPath();
    if (const auto status = Encrypt::LoadPassword(settings); status != Encrypt::PasswordStatus::Ready) {
        std::fprintf(stderr, "quillmere: %s\n", Encrypt::DescribeFailure(status, settings).c_str());
        return 1;
    }
    // The web service's addresses sit beside the pass phrase; without one the game plays locally.
    ServerAddress::LoadAddresses(settings);

    const auto sceneFile = platform::Resources::Root() / "Scenes" / (options.scene + ".json");
    // Scripts read the exit status: a game that cannot start says so there too.
    if (!std::filesystem::is_regular_file(sceneFile)) {
        if (options.scene != kFirstScene)
            std::fprintf(stderr, "quillmere: no scene \"%s\" at %s.\n", options.scene.c_str(),
                         sceneFile.string().c_str());
        else
            std::fprintf(stderr, "quillmere: no first scene at %s; the game cannot start.\n",
                         sceneFile.string().c_str());
        return 1;
    }

    platform::SdlWindowOptions window;
    window.offscreen = options.offscreen;
    window.screenWidth = options.screenWidth;
    window.screenHeight = options.screenHeight;
    // Leave room for the desktop's panels and the window frame.
    window.maxDisplayShare = 0.92f;
    platform::SdlBackend backend;
    if (!backend.Open(window)) {
        std::fprintf(stderr, "quillmere: cannot open the window: %s\n", backend.Error().c_str());
        return 1;
    }
    // Any other scene goes through the start-up scene first and comes back (its Boot object).
    if (!platform::SceneManager::LoadScene(options.scene)) {
        std::fprintf(stderr, "quillmere: the first scene \"%s\" failed to load.\n", options.scene.c_str());
        return 1;
    }

    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const bool last = options.frames >= 0 && frame + 1 == options.frames;
        if (last && !options.screenshot.empty()) backend.CaptureNextFrame();
        // Offscreen frames are not shown to anyone: step the clock without waiting.
        const bool running = options.offscreen ? backend.Step(kFixedDelta) : backend.StepPaced();
        if (!running) break;
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        if (backend.SaveCapturedFrame(options.screenshot)) {
            std::printf("quillmere: screenshot written to %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "quillmere: could not write the screenshot %s\n",
                         options.screenshot.c_str());
            status = 1;
        }
    }
    std::printf("quillmere: %ld frames (%.2f s of game time); active scene \"%s\".\n",
                platform::Time::FrameCount(), platform::Time::GameTime(),
                platform::SceneManager::ActiveSceneName().c_str());
    if (MasterData* master = MasterData::Instance(); master != nullptr && master->IsFailed()) {
        std::fprintf(stderr, "quillmere: the shipped master data cannot be read; the game cannot start.\n");
        return 1;
    }
    return status;
}
