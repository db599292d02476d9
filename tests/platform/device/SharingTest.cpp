/*
 * Checks the default sharing service, which records posts, and FolderSharer, which puts the
 * picture and a text note into a folder and then opens that folder. Installing null brings back
 * the recording defaults for sharing and for opening addresses. Both are global, so the fixture
 * resets them before and after each test. It also removes the share folder first, since the tests
 * look at everything in it.
 */
#include "platform/device/Sharing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/ApplicationPaths.h"
#include "platform/device/UrlOpener.h"

namespace {

// Binary mode keeps \r\n as it was written, which the note's exact comparison relies on.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Sharing::Install(nullptr);
        platform::UrlOpener::Install(nullptr);
        // A folder that does not exist is no error for remove_all, so the first run passes too.
        std::filesystem::remove_all(platform::FolderSharer::Folder());
    }
    void TearDown() override {
        platform::Sharing::Install(nullptr);
        platform::UrlOpener::Install(nullptr);
    }
};

TEST_F(SharingTest, TheDefaultServiceRecordsEachPostAsGiven) {
    ASSERT_NE(platform::Sharing::Recording(), nullptr);
    // The $(command) must come back as written. The same post shared twice gives two entries, so
    // equal posts are not merged.
    const platform::SharedPost post{"text with a $(command)", "", "/data/image.png"};
    EXPECT_TRUE(platform::Sharing::Share(post));
    EXPECT_TRUE(platform::Sharing::Share(post));
    EXPECT_EQ(platform::Sharing::Recording()->Shared(), (std::vector<platform::SharedPost>{post, post}));
    platform::Sharing::Install(std::make_shared<platform::FolderSharer>());
    // Recording gives null while another service is installed, so a test has to check it before
    // use.
    EXPECT_EQ(platform::Sharing::Recording(), nullptr);
}

TEST_F(SharingTest, TheDesktopKeepsPictureAndTextInItsFolderAndOpensTheFolder) {
    const std::string picture = platform::ApplicationPaths::Join(platform::ApplicationPaths::PersistentDataPath(), "image.png");
    std::ofstream(picture, std::ios::binary) << "PNG bytes";
    platform::FolderSharer sharer;
    ASSERT_TRUE(sharer.Share({"Look at this\r\n#tag", "https://example.test/page", picture}));

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(platform::FolderSharer::Folder()))
        files.push_back(entry.path());
    // Directory order is unspecified. With equal stems, sorting puts .png before .txt, which the
    // indexes below rely on.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[1].extension(), ".txt");
    // The common stem is what ties a note to its picture.
    EXPECT_EQ(files[0].stem(), files[1].stem());
    EXPECT_EQ(ReadText(files[0]), "PNG bytes");
    // The note is the text, one newline and the link; the line break inside the text stays as it
    // was.
    EXPECT_EQ(ReadText(files[1]), "Look at this\r\n#tag\nhttps://example.test/page");
    // The game's own picture stays where it is; the next share rewrites it.
    EXPECT_TRUE(std::filesystem::exists(picture));
    ASSERT_NE(platform::UrlOpener::Recording(), nullptr);
    EXPECT_EQ(platform::UrlOpener::Recording()->Opened(),
              std::vector<std::string>{"file://" + platform::FolderSharer::Folder()});
}

TEST_F(SharingTest, APictureWithoutTextOrLinkIsKeptWithoutAnEmptyNote) {
    const std::string picture = platform::ApplicationPaths::Join(platform::ApplicationPaths::PersistentDataPath(), "image.png");
    std::ofstream(picture, std::ios::binary) << "PNG bytes";
    platform::FolderSharer sharer;
    ASSERT_TRUE(sharer.Share({"", "", picture}));
    std::vector<std::string> extensions;
    for (const auto& entry : std::filesystem::directory_iterator(platform::FolderSharer::Folder()))
        extensions.push_back(entry.path().extension().string());
    EXPECT_EQ(extensions, std::vector<std::string>{".png"});
}

TEST_F(SharingTest, AMissingPictureSharesNothingAndOpensNothing) {
    platform::FolderSharer sharer;
    EXPECT_FALSE(sharer.Share({"text", "", platform::ApplicationPaths::PersistentDataPath() + "/absent.png"}));
    EXPECT_TRUE(platform::UrlOpener::Recording()->Opened().empty());
    // Passes if the folder was never made or was made and left empty. The existence test must come
    // first, as is_empty throws on a missing path.
    EXPECT_FALSE(std::filesystem::exists(platform::FolderSharer::Folder()) &&
                 !std::filesystem::is_empty(platform::FolderSharer::Folder()));
}

}  // namespace
