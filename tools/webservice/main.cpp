// The loopback web service as a program, for playing the desktop game against
// it by hand:
//   qm-webservice [--port N] [--state file.json] [--lax] [--master file --bundle-ver V]
// It listens on 127.0.0.1 (port 8765 unless told), keeps its state in memory,
// loads it from the state file at start when it exists and saves it there on
// Ctrl-C. It enciphers with the pass phrase of the deployment settings. It
// announces and serves the master data the game ships, at its own version;
// with --master it announces version V and serves that file as
// masterEnc<V>.json instead.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "game/data/Encrypt.h"
#include "platform/device/DeploySettings.h"
#include "tools/webservice/LoopbackService.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string statePath;
    std::string masterPath;
    long long bundleVer = -1;
    loopback::LoopbackService::Options options;
    options.KeepReceived = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            statePath = argv[++i];
        } else if (std::strcmp(argv[i], "--master") == 0 && i + 1 < argc) {
            masterPath = argv[++i];
        } else if (std::strcmp(argv[i], "--bundle-ver") == 0 && i + 1 < argc) {
            bundleVer = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--lax") == 0) {
            options.StrictCodes = false;
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--state file.json] [--lax] [--master file --bundle-ver V]\n",
                         argv[0]);
            return 2;
        }
    }
    if (masterPath.empty() != (bundleVer < 0)) {
        std::fprintf(stderr, "qm-webservice: --master and --bundle-ver go together\n");
        return 2;
    }
    const std::string settings = platform::DeploySettings::DefaultPath();
    if (const auto status = Encrypt::LoadPassword(settings); status != Encrypt::PasswordStatus::Ready) {
        std::fprintf(stderr, "qm-webservice: %s\n", Encrypt::DescribeFailure(status, settings).c_str());
        return 1;
    }
    loopback::LoopbackService service(options);
    if (!statePath.empty() && std::filesystem::exists(statePath) && !service.Load(statePath)) {
        std::fprintf(stderr, "qm-webservice: %s is not a saved state\n", statePath.c_str());
        return 1;
    }
    if (masterPath.empty()) {
        if (!service.ServeShippedMaster()) {
            std::fprintf(stderr, "qm-webservice: the shipped master data cannot be read\n");
            return 1;
        }
    } else {
        std::ifstream in(masterPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "qm-webservice: cannot read %s\n", masterPath.c_str());
            return 1;
        }
        service.SetMasterFile(bundleVer, std::string(std::istreambuf_iterator<char>(in), {}));
        service.Edit([bundleVer](loopback::ServiceState& state) { state.BundleVer = bundleVer; });
    }
    if (!service.Start(port)) {
        std::fprintf(stderr, "qm-webservice: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("qm-webservice: serving %s (%s next codes)\n", service.BaseAddress().c_str(),
                options.StrictCodes ? "strict" : "lax");
    std::fflush(stdout);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    service.Stop();
    if (!statePath.empty() && !service.Save(statePath)) {
        std::fprintf(stderr, "qm-webservice: could not save %s\n", statePath.c_str());
        return 1;
    }
    return 0;
}
