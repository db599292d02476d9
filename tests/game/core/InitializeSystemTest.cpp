/*
 * Tests how InitializeSystem turns a device size into the layout size, scale and tablet flag.
 * ComputeMetrics is called directly with sizes from a table, while SetupScreen reads the static
 * Screen, stores the result in static fields and requests a matching resolution.
 */
#include "game/core/InitializeSystem.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"

namespace {

struct MetricsCase {
    int w, h;
    float width, height, scale;
    bool tablet;
};

TEST(InitializeSystem, MetricsOfTheReferenceScreens) {
    // A tall 1080x2340 keeps the width of 720 and grows in height: 720 * 2340 / 1080 = 1560. A
    // wide 1536x2048 keeps 1280 and grows in width: 1280 * 0.75 = 960. Fractions are dropped, so
    // 1280 * 0.74 = 947.2 becomes 947.
    const MetricsCase cases[] = {
        {1080, 1920, 720, 1280, 1.0f, false}, {1080, 2340, 720, 1560, 1.0f, false},
        {1536, 2048, 960, 1280, 1.0f, true},  {600, 1280, 600, 1280, 600.0f / 720.0f, false},
        {640, 1136, 721, 1136, 1.0f, true},   {480, 800, 768, 800, 1.0f, true},
        // Exactly 0.74 counts as wide.
        {740, 1000, 947, 1000, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        auto m = InitializeSystem::ComputeMetrics(c.w, c.h);
        EXPECT_EQ(m.Width, c.width);
        EXPECT_EQ(m.Height, c.height);
        EXPECT_EQ(m.HeightRaw, c.height);
        EXPECT_FLOAT_EQ(m.Scale, c.scale);
        EXPECT_EQ(m.Tablet, c.tablet);
    }
}

TEST(InitializeSystem, SetupScreenStoresMetricsAndRequestsTheResolution) {
    platform::Screen::SetSize(1080, 2340);
    InitializeSystem::SetupScreen();
    EXPECT_EQ(InitializeSystem::Width, 720.0f);
    EXPECT_EQ(InitializeSystem::Height, 1560.0f);
    EXPECT_EQ(platform::Screen::LastResolutionRequest(), (platform::ResolutionRequest{720, 1560, true, 60}));
    // Screen reports the requested width from now on, not the 1080 set above.
    EXPECT_EQ(platform::Screen::Width(), 720);
    EXPECT_FALSE(platform::Screen::AutorotateToLandscape());
    // Screen and metrics are both static. Running the setup again replaces the metrics of this
    // test, and the second Reset drops the resolution request it makes.
    platform::Screen::Reset();
    InitializeSystem::SetupScreen();
    platform::Screen::Reset();
}

TEST(InitializeSystem, ScreenWithoutSizeKeepsTheReferenceLayout) {
    // A height of zero would make the aspect ratio a division by zero.
    auto m = InitializeSystem::ComputeMetrics(0, 0);
    EXPECT_EQ(m.Width, 720.0f);
    EXPECT_EQ(m.Height, 1280.0f);
    EXPECT_EQ(m.Scale, 1.0f);
}

}  // namespace
