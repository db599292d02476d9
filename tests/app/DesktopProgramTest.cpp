// The desktop program as scripts run it: its exit status and message tell
// whether the game could start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/asset/SourceAssets.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Starts the built desktop program through the shell once per asset directory, for a short
// offscreen run, and compares its exit status and error output with what the case expects. The
// shipped assets must give 0, while an empty directory and a damaged copy must each give 1 with
// their reason.
TEST(DesktopProgram, ExitsNonZeroWithTheReasonWhenTheGameCannotStart) {
    TemporaryDirectory dir;
    const fs::path shipped = platform::SourceAssetDirectory();
    fs::create_directories(dir.File("empty"));
    fs::copy(shipped, dir.File("broken-master"), fs::copy_options::recursive);
    // Truncating the copied file to a lone brace leaves invalid JSON while all other assets stay
    // complete, so only the master data can be the cause.
    std::ofstream(dir.File("broken-master/DeliveryResource/Param/master.json"), std::ios::trunc) << "{";
    struct Case {
        const char* what;
        std::string assets;
        int status;
        const char* reason;  // in the error output; empty: none
    };
    const Case cases[] = {
        {"the shipped assets", shipped.string(), 0, ""},
        {"no first scene", dir.File("empty"), 1, "no first scene"},
        {"master data that does not read", dir.File("broken-master"), 1, "master data cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new user directory for each case keeps saved data from carrying over.
        TemporaryDirectory user;
        const std::string errors = user.File("errors.txt");
        const std::string command = "QM_ASSET_DIR='" + c.assets + "' QM_USER_DIR='" + user.Path() + "' '" +
                                    QM_DESKTOP_PROGRAM + "' --offscreen --frames 30 >/dev/null 2>'" + errors + "'";
        // system() returns a wait status, which has to be unpacked before it can be compared.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (*c.reason != '\0') {
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
}

}  // namespace
