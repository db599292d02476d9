/*
 * Checks the scripted picture picker, then the listing and the choice of the picture folder.
 * Answers are queued ahead, and a pick receives its own through a callback during a later headless
 * step. The default folder comes from QM_PICTURES_DIR, then XDG_PICTURES_DIR, then the
 * user-dirs.dirs file, then Pictures under HOME, so those tests set the environment for a scope.
 */
#include "platform/device/PicturePicker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"

namespace {

TEST(PicturePickerTest, TheScriptedPickerAnswersInOrderOnTheNextFrame) {
    auto picker = std::make_shared<platform::ScriptedPicturePicker>();
    platform::PicturePicker::Install(picker);
    picker->Answer("/pictures/a.png");
    picker->Cancel();
    std::vector<std::optional<std::string>> answers;
    auto record = [&](std::optional<std::string> path) { answers.push_back(std::move(path)); };

    platform::PicturePicker::Pick("", "image/*", record);
    EXPECT_TRUE(answers.empty()) << "the answer comes later, never inside the call";
    platform::Headless::Step();
    // Two picks wait at once here, and the single step below answers both.
    platform::PicturePicker::Pick("", "image/*", record);
    platform::PicturePicker::Pick("Title", "image/*", record);
    platform::Headless::Step();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"/pictures/a.png", std::nullopt, std::nullopt}))
        << "then a cancel, and a cancel once the queue is empty";
    ASSERT_EQ(picker->Requests().size(), 3u);
    EXPECT_EQ(picker->Requests()[2].title, "Title");
    EXPECT_EQ(picker->Requests()[2].type, "image/*");
    // Installing null brings a scripted picker back, so the one made here does not stay on for
    // later tests.
    platform::PicturePicker::Install(nullptr);
    EXPECT_NE(platform::PicturePicker::Scripted(), nullptr);
}

}  // namespace

#include <cstdlib>
#include <fstream>

#include "platform/device/PictureFolder.h"
#include "support/TemporaryDirectory.h"

namespace {

// Sets an environment variable for the scope, and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The name pointer is kept, not copied, so it must outlive
    // the object, as a literal does. The old value is copied, since setenv may invalidate what
    // getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable was not set, which the destructor must tell apart from a variable
    // set to an empty string.
    std::optional<std::string> _old;
};

// The last extension decides, whatever its case: a.JPG counts, d.png.tmp does not. Subfolders are
// not entered, and the names come back sorted.
TEST(PictureFolderTest, ListsThePicturesOfTheFolderOnly) {
    TemporaryDirectory folder;
    for (const char* name : {"b.png", "a.JPG", "c.jpeg", "notes.txt", "d.png.tmp", "e.gif"})
        std::ofstream(folder.File(name)) << "x";
    std::filesystem::create_directory(folder.File("album"));
    std::ofstream(folder.File("album/f.png")) << "x";
    EXPECT_EQ(platform::PictureFolder::List(folder.Path()), (std::vector<std::string>{"a.JPG", "b.png", "c.jpeg"}));
    EXPECT_TRUE(platform::PictureFolder::List(folder.File("missing")).empty());
}

TEST(PictureFolderTest, TheSettingThenTheXdgFolderThenHome) {
    TemporaryDirectory config;
    // The comment and the desktop entry must be passed over, and $HOME expanded, so that
    // $HOME/Bilder gives /home/player/Bilder.
    std::ofstream(config.File("user-dirs.dirs")) << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", config.Path().c_str());
    {
        ScopedEnv chosen("QM_PICTURES_DIR", "/data/shots");
        EXPECT_EQ(platform::PictureFolder::Default(), "/data/shots");
    }
    ScopedEnv unset("QM_PICTURES_DIR", nullptr);
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", "/media/pics");
        EXPECT_EQ(platform::PictureFolder::Default(), "/media/pics");
    }
    ScopedEnv noXdg("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(platform::PictureFolder::Default(), "/home/player/Bilder");
    // Sets the variable a second time. Guards are destroyed in reverse order, so this one restores
    // the first guard's value and that one the original.
    ScopedEnv otherConfig("XDG_CONFIG_HOME", "/nowhere");
    EXPECT_EQ(platform::PictureFolder::Default(), "/home/player/Pictures");
}

}  // namespace
