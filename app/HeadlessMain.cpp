// The headless runner: loads the first scene and pumps a bounded number of
// frames at 60 Hz, then says where it got to.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    if (argc > 1) {
        char* end = nullptr;
        frames = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || frames < 0) {
            std::fprintf(stderr, "usage: %s [frames]   (default 600)\n", argv[0]);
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

    const char* firstScene = "00_Init";
    std::filesystem::path sceneFile =
        platform::Resources::Root() / "Scenes" / (std::string(firstScene) + ".json");
    // Scripts and tests read the exit status: a game that cannot start says so there too.
    if (!std::filesystem::is_regular_file(sceneFile)) {
        std::fprintf(stderr, "quillmere: no first scene at %s; the game cannot start.\n",
                     sceneFile.string().c_str());
        return 1;
    }
    if (!platform::SceneManager::LoadScene(firstScene)) {
        std::fprintf(stderr, "quillmere: the first scene \"%s\" failed to load.\n", firstScene);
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
