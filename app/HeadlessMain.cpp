// The headless runner: loads the first scene and pumps a bounded number of
// frames at 60 Hz, then says where it got to.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/SceneArgument.h"
#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/asset/Resources.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/DeploySettings.h"
#include "platform/device/DeviceServices.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"

int main(int argc, char** argv) {
    long frames = 600;
    std::string firstScene = "00_Init";
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool ok = true;
        if (arg == "--scene" && i + 1 < argc) {
            firstScene = argv[++i];
            ok = SceneArgument::IsSceneName(firstScene);
        } else if (!framesGiven) {
            char* end = nullptr;
            frames = std::strtol(argv[i], &end, 10);
            ok = end != argv[i] && *end == '\0' && frames >= 0;
            framesGiven = true;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: %s [frames] [--scene NAME]   (default 600 frames from 00_Init)\n", argv[0]);
            return 2;
        }
    }

    // Saves, the cached master data and the web service all need the pass
    // phrase: without it the game cannot run, so say so before anything starts.
    const std::string settings = platform::DeploySettings::DefaultPath();
    if (const auto status = Encrypt::LoadPassword(settings); status != Encrypt::PasswordStatus::Ready) {
        std::fprintf(stderr, "quillmere: %s\n", Encrypt::DescribeFailure(status, settings).c_str());
        return 1;
    }
    // The web service's addresses sit beside the pass phrase; without one the game plays locally.
    ServerAddress::LoadAddresses(settings);

    platform::DeviceServices::Install(platform::Headless::Services());

    // Any other scene goes through the start-up scene first and comes back (its Boot object).
    std::filesystem::path sceneFile = platform::Resources::Root() / "Scenes" / (firstScene + ".json");
    // Scripts and tests read the exit status: a game that cannot start says so there too.
    if (!std::filesystem::is_regular_file(sceneFile)) {
        std::fprintf(stderr, "quillmere: no first scene at %s; the game cannot start.\n",
                     sceneFile.string().c_str());
        return 1;
    }
    if (!platform::SceneManager::LoadScene(firstScene)) {
        std::fprintf(stderr, "quillmere: the first scene \"%s\" failed to load.\n", firstScene.c_str());
        return 1;
    }
    for (long i = 0; i < frames; ++i) platform::Headless::Step();
    std::printf("quillmere: ran %ld frames (%.2f s of game time); active scene \"%s\".\n",
                platform::Time::FrameCount(), platform::Time::GameTime(),
                platform::SceneManager::ActiveSceneName().c_str());
    if (MasterData* master = MasterData::Instance(); master != nullptr && master->IsFailed()) {
        std::fprintf(stderr, "quillmere: the shipped master data cannot be read; the game cannot start.\n");
        return 1;
    }
    return 0;
}
