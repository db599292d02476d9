// The headless runner as scripts run it: its exit status tells whether the
// game could start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/asset/SourceAssets.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Both directories go in as environment settings in front of the command, so they reach this run
// alone. The single quotes hold a path with spaces together; the path itself must contain no
// single quote.
int RunHeadless(const std::string& assetDir, const std::string& userDir, int frames) {
    const std::string command = "QM_ASSET_DIR='" + assetDir + "' QM_USER_DIR='" + userDir + "' '" +
                                QM_HEADLESS_RUNNER + "' " + std::to_string(frames) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system answers a wait status, so the exit code has to be unpacked. An abnormal end
    // gives -1, which no case expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRunner, ExitsNonZeroWhenTheGameCannotStart) {
    TemporaryDirectory dir;
    const fs::path shipped = platform::SourceAssetDirectory();
    fs::create_directories(dir.File("empty"));
    fs::copy(shipped, dir.File("broken-master"), fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the lone brace, which is not
    // complete JSON, is on disk before the runner starts.
    std::ofstream(dir.File("broken-master/DeliveryResource/Param/master.json"), std::ios::trunc) << "{";
    struct Case {
        const char* what;
        std::string assets;
        int frames;
        int status;
    };
    const Case cases[] = {
        {"the shipped assets", shipped.string(), 30, 0},
        {"no first scene", dir.File("empty"), 30, 1},
        {"master data that does not read", dir.File("broken-master"), 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new user directory per case keeps files left by one run from reaching the next.
        TemporaryDirectory user;
        EXPECT_EQ(RunHeadless(c.assets, user.Path(), c.frames), c.status);
    }
}

}  // namespace

namespace {

// The runner's exit status and what it printed.
std::pair<int, std::string> RunHeadlessWith(const std::string& userDir, const std::string& arguments) {
    TemporaryDirectory out;
    // The arguments stay unquoted so that the shell splits them into words. Output goes through a
    // file because std::system hands back only a status.
    const std::string command = "QM_USER_DIR='" + userDir + "' '" + QM_HEADLESS_RUNNER + "' " + arguments + " >'" +
                                out.File("stdout") + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(out.File("stdout"));
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

TEST(HeadlessRunner, StartsInANamedSceneThroughTheStartUpSceneAndRefusesOtherNames) {
    struct Case {
        const char* arguments;
        int status;
        const char* printed;
    };
    // The frame count may stand before or after the scene option. An empty expected text is found
    // in any output, so the last two rows check the status alone.
    const Case cases[] = {
        {"120 --scene 01_DevelopTest", 0, "active scene \"01_DevelopTest\""},
        {"--scene 60_TakeOver 120", 0, "active scene \"60_TakeOver\""},
        {"30 --scene ../Scenes/00_Init", 2, ""},
        {"30 --scene NoSuchScene", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TemporaryDirectory user;
        const auto [status, printed] = RunHeadlessWith(user.Path(), c.arguments);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }
}

}  // namespace
