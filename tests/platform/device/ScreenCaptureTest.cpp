/*
 * Checks which rectangles the headless screen reader accepts and what an accepted one holds. The
 * fixture fixes the screen at 720 by 1280 and installs the default reader, so the bounds in the
 * table hold.
 */
#include "platform/device/ScreenCapture.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"

namespace {

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::SetSize(720, 1280);
        platform::ScreenCapture::Install(nullptr);
    }
    void TearDown() override { platform::Screen::Reset(); }
};

TEST_F(ScreenCaptureTest, TheHeadlessReaderAnswersOnlyRectanglesInsideTheScreen) {
    struct Case {
        const char* name;
        int x, y, w, h, channels;
        bool readable;
    };
    // The corner ends exactly on the edge, 700 + 20 = 720 and 1260 + 20 = 1280, and is readable; 1
    // + 720 = 721 is one too many.
    const Case cases[] = {
        {"whole screen, RGB", 0, 0, 720, 1280, 3, true},
        {"corner, RGBA", 700, 1260, 20, 20, 4, true},
        {"one pixel too wide", 1, 0, 720, 1280, 3, false},
        {"negative origin", -1, 0, 10, 10, 3, false},
        {"empty", 0, 0, 0, 10, 3, false},
        {"two channels", 0, 0, 10, 10, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = platform::ScreenCapture::ReadPixels(c.x, c.y, c.w, c.h, c.channels);
        ASSERT_EQ(image.has_value(), c.readable);
        // A refused rectangle has no image to look into.
        if (!image) continue;
        EXPECT_EQ(image->width, c.w);
        EXPECT_EQ(image->height, c.h);
        EXPECT_EQ(image->channels, c.channels);
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(c.w) * c.h * c.channels);
        // Black, and opaque where there is an alpha channel.
        EXPECT_EQ(image->pixels[0], 0);
        // Alpha is the fourth byte of a pixel.
        if (c.channels == 4) {
            EXPECT_EQ(image->pixels[3], 255);
        }
    }
}

}  // namespace
