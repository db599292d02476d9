// A real X display (a private virtual one, when the machine has Xvfb): the
// window is destroyed from outside while frames run, and the back end stops
// its frames instead of the process being ended by the display library.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"

// Last: the window-system header defines short macro names (None, Bool, ...).
#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A virtual display of its own, gone with the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 300 + static_cast<int>(getpid() % 300); n < 1000; ++n) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string name = ":" + std::to_string(n);
            _pid = fork();
            if (_pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
                execl(kXvfb, kXvfb, name.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(socket)) {
                Name = name;
                return;
            }
            Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }
    std::optional<std::string> Name;

private:
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    pid_t _pid = -1;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SdlDisplayLoss, AWindowDestroyedFromOutsideStopsTheFramesAndTheProgramGoesOn) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "no virtual display program on this machine";
    VirtualDisplay display;
    if (!display.Name) GTEST_SKIP() << "the virtual display did not start";
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv where("DISPLAY", *display.Name);
    Headless::Reset();
    {
        SdlBackend backend;
        SdlWindowOptions options;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));

        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(backend.Window().Window(), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        // Another client of the display destroys it, as a window manager might.
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        ASSERT_NE(x11, nullptr);
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
        auto destroy = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(x11, "XDestroyWindow"));
        auto sync = reinterpret_cast<int (*)(void*, int)>(dlsym(x11, "XSync"));
        auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
        ASSERT_TRUE(open && destroy && sync && close);
        void* other = open(display.Name->c_str());
        ASSERT_NE(other, nullptr);
        destroy(other, static_cast<unsigned long>(info.info.x11.window));
        sync(other, 0);
        close(other);
        dlclose(x11);

        bool stopped = false;
        for (int i = 0; i < 60 && !stopped; ++i) {
            stopped = !backend.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(stopped) << "the frames stop once the display has refused the window";
    }
    // Still here: the back end closed in order.
    SUCCEED();
    Headless::Reset();
}

}  // namespace
}  // namespace platform
