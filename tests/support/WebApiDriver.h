#pragma once
// Runs web-client routines frame by frame for tests: a connecting overlay to
// count on, a clock step per frame, and nested routines (the error routine)
// run where they are yielded.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "game/core/BootTestSupport.h"
#include "game/core/Coroutine.h"
#include "game/core/InfomationUIBridge.h"
#include "game/data/Encrypt.h"
#include "platform/asset/Template.h"
#include "platform/object/Time.h"
#include "platform/routine/Routine.h"

namespace testsupport {

class WebApiFixture : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        auto loader = platform::Template::Parse(
            "Loader", R"({"objects":[{"name":"Loader","components":[{"type":"ResourceSystem"}]}]})");
        ASSERT_TRUE(loader);
        loader->InstantiateAll(nullptr);
        InfomationUIBridge::Instantiate([this](InfomationUIBridge* made) { overlay = made; });
        ASSERT_NE(overlay, nullptr);
    }

    int Connecting() const { return overlay->ConnectingBar().View; }
    int Nowloading() const { return overlay->NowloadingBar().View; }

    // One frame of a routine; false once it has ended.
    static bool Frame(platform::Routine& routine, float delta) {
        platform::Time::Advance(delta);
        for (;;) {
            if (!routine.MoveNext()) return false;
            if (auto* nested = std::get_if<std::shared_ptr<platform::Routine>>(&routine.Current())) {
                while ((*nested)->MoveNext()) {
                }
                continue;
            }
            return true;
        }
    }

    // Frames until the routine ends, giving a real request time to travel.
    static int RunToEnd(platform::Routine& routine, float delta = 1.0f / 60.0f, int maxFrames = 2000) {
        int frames = 0;
        while (frames < maxFrames) {
            ++frames;
            if (!Frame(routine, delta)) break;
            // Frames no faster than real ones, so the frame-time limit is never
            // reached before a loaded machine's reply (a long step stays quick).
            std::this_thread::sleep_for(std::chrono::duration<float>(std::min(delta, 1.0f / 60.0f)));
        }
        return frames;
    }

    // Runs a routine on the game's runner, which steps nested routines to any
    // depth, frame by frame, until it ends or maxFrames have passed. False
    // when it did not end.
    static bool Drive(platform::Routine routine, float delta = 1.0f / 60.0f, int maxFrames = 2000) {
        bool done = false;
        Coroutine runner;
        runner.Start(Tracked(std::move(routine), done));
        for (int frame = 0; frame < maxFrames && !done; ++frame) {
            platform::Time::Advance(delta);
            runner.Update();
            if (!done) std::this_thread::sleep_for(std::chrono::duration<float>(std::min(delta, 1.0f / 60.0f)));
        }
        return done;
    }

    InfomationUIBridge* overlay = nullptr;

private:
    static platform::Routine Tracked(platform::Routine routine, bool& done) {
        co_yield std::move(routine);
        done = true;
    }
};

}  // namespace testsupport
