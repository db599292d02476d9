/*
 * Checks how a screenshot is shared: when the picture is written, when it is handed over, what
 * text goes with it, and how a share ends if something fails. The fixture makes a small screen,
 * removes an old picture and adds the component to a scene object. Tests call Tweet(), step frames
 * until IsSharing() is false, and read the posts from the recording. The last test stands apart
 * and checks the platform number that requests carry.
 */
#include "game/screens/ShareSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/online/wire/ServerDefine.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/RuntimePlatform.h"
#include "platform/device/Screen.h"
#include "platform/device/ScreenCapture.h"
#include "platform/device/Sharing.h"
#include "platform/object/GameObject.h"
#include "support/KernelTest.h"

namespace {

// Binary mode keeps the picture's bytes unchanged. A file that cannot be opened gives an empty
// string, which the size check in the caller catches.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// PNG stores its numbers with the high byte first: the bytes 00 00 00 48 give 0x48, which is 72.
// The cast to uint8_t keeps a byte above 127 from being sign-extended over the upper bits. The
// caller must make sure that at + 4 bytes exist.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

class FailingReader final : public platform::ScreenReading {
public:
    std::optional<platform::ScreenImage> Read(int, int, int, int, int) override { return std::nullopt; }
};

class ShareSystemTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::Screen::SetSize(72, 128);
        platform::Sharing::Install(nullptr);
        platform::ScreenCapture::Install(nullptr);
        // The path can be a folder with content if the test that creates one stopped early. A
        // plain remove would fail on it, so the whole tree goes.
        std::filesystem::remove_all(ShareSystem::imagePath());
        share = platform::GameObject::Create("ShareSystem")->AddComponent<ShareSystem>();
        platform::Headless::Step();  // the component starts
    }
    void TearDown() override {
        // The platform is a global setting, and a failed assertion can end a test while a phone is
        // still selected.
        platform::Application::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
        platform::ScreenCapture::Install(nullptr);
        platform::Sharing::Install(nullptr);
        platform::Screen::Reset();
        WorldTest::TearDown();
    }
    static const std::vector<platform::SharedPost>& Shared() { return platform::Sharing::Recording()->Shared(); }
    // Frames until something was shared or the share gave up; -1 after `limit` frames.
    int FramesUntilDone(int limit) {
        // The count includes the frame on which sharing ended, so it starts at 1. A handed-over
        // picture and an abandoned share look the same here; callers tell them apart by the number
        // of posts.
        for (int frame = 1; frame <= limit; ++frame) {
            platform::Headless::Step();
            if (!share->IsSharing()) return frame;
        }
        return -1;
    }
    ShareSystem* share = nullptr;
};

TEST_F(ShareSystemTest, AShareWritesTheScreenAtTheEndOfTheFrameAndHandsItOverASecondLater) {
    struct Case {
        platform::RuntimePlatform platform;
        bool phone;
    };
    for (const Case c : {Case{platform::RuntimePlatform::LinuxPlayer, false}, Case{platform::RuntimePlatform::Android, true},
                         Case{platform::RuntimePlatform::IPhonePlayer, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        platform::Application::SetPlatform(c.platform);
        // A new recording for each case keeps the count below at one; otherwise the second
        // platform would find the first one's post as well.
        platform::Sharing::Install(nullptr);
        share->text = "set on the scene object";
        share->URL = "https://example.test/";
        const std::string path = ShareSystem::imagePath();
        std::filesystem::remove(path);

        share->Tweet();
        // Nothing is read before the frame is drawn.
        EXPECT_FALSE(std::filesystem::exists(path));
        platform::Headless::Step();
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string png = ReadBytes(path);
        // The header checks read up to byte 25. A PNG begins with an 8-byte signature and the
        // length and type of its first chunk, so the width is at 16, the height at 20, the bit
        // depth at 24 and the colour type at 25.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(BigEndian(png, 16), 72u) << "the screen's width";
        EXPECT_EQ(BigEndian(png, 20), 128u) << "the screen's height";
        EXPECT_EQ(static_cast<int>(png[25]), 2) << "RGB, no alpha";
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

        // About a second later, not before.
        for (int frame = 0; frame < 58; ++frame) platform::Headless::Step();
        // Counting the frame that wrote the file, 59 have passed, just under a second at 60 a
        // second. The ten frames allowed next leave room for rounding in the timer.
        EXPECT_TRUE(Shared().empty());
        const int more = FramesUntilDone(10);
        ASSERT_GT(more, 0);
        ASSERT_EQ(Shared().size(), 1u);
        const platform::SharedPost& post = Shared()[0];
        EXPECT_EQ(post.imagePath, path);
        EXPECT_TRUE(post.imagePath.ends_with("/image.png"));
        // The phones ignore the component's own text and URL and send the built message with an
        // empty URL; the desktop player sends the two fields as they were set.
        if (c.phone) {
            EXPECT_EQ(post.text, ShareSystem::ShareMessage());
            EXPECT_TRUE(post.text.ends_with("\r\n\r\n#ルメフォ\r\n#Lumfall"));
            EXPECT_EQ(post.url, "");
        } else {
            EXPECT_EQ(post.text, "set on the scene object");
            EXPECT_EQ(post.url, "https://example.test/");
        }
    }
}

TEST_F(ShareSystemTest, ASecondShareWhileOneRunsIsIgnoredAndAnOldPictureIsReplaced) {
    const std::string path = ShareSystem::imagePath();
    // The file is put there before Tweet(), which must delete it within the call. If it stayed,
    // the later check that the path exists could pass without a new picture.
    std::ofstream(path, std::ios::binary) << "an old picture";
    share->Tweet();
    EXPECT_FALSE(std::filesystem::exists(path)) << "the old picture goes first";
    platform::Headless::Step();
    share->Tweet();  // ignored: it would delete the file about to be handed over
    platform::Headless::Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(ReadBytes(path), "an old picture");
    ASSERT_GT(FramesUntilDone(120), 0);
    // One post shows that the second call was dropped and not queued for later.
    EXPECT_EQ(Shared().size(), 1u);
    // Once it has ended, the next share runs.
    share->Tweet();
    ASSERT_GT(FramesUntilDone(120), 0);
    EXPECT_EQ(Shared().size(), 2u);
}

TEST_F(ShareSystemTest, AShareThatCannotWriteOrCannotClearItsFileGivesUpQuietly) {
    const std::string path = ShareSystem::imagePath();
    // A picture that cannot be read.
    platform::ScreenCapture::Install(std::make_shared<FailingReader>());
    share->Tweet();
    // A failed capture ends the share within five frames, without the wait of about a second that
    // comes before a handover.
    EXPECT_GT(FramesUntilDone(5), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    platform::ScreenCapture::Install(nullptr);

    // An old "picture" that cannot be deleted: a folder with something in it.
    std::filesystem::create_directories(path + "/inside");
    share->Tweet();
    // A share still running after 480 frames returns -1, which fails both checks below. Giving up
    // must take more than 240 frames, so at 60 a second it falls between four and eight seconds.
    const int frames = FramesUntilDone(60 * 8);
    EXPECT_GT(frames, 60 * 4) << "it waits a while";
    EXPECT_GT(frames, 0) << "and then stops";
    EXPECT_TRUE(Shared().empty());
    std::filesystem::remove_all(path);
    share->Tweet();
    // Tweet() does nothing while a share runs, so this also shows that giving up has released the
    // component.
    EXPECT_TRUE(share->IsSharing()) << "a new share may start";
}

TEST(PlatformIdentity, RequestsCarryThePlatformNumberOfTheDevice) {
    struct Case {
        platform::RuntimePlatform platform;
        int number;
    };
    for (const Case c : {Case{platform::RuntimePlatform::IPhonePlayer, 1}, Case{platform::RuntimePlatform::Android, 2},
                         Case{platform::RuntimePlatform::LinuxPlayer, 0}}) {
        platform::Application::SetPlatform(c.platform);
        EXPECT_EQ(ServerDefine::GetPlatform(), c.number);
    }
    // This test has no fixture to put the global platform back, so it does that itself.
    platform::Application::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
}

}  // namespace
