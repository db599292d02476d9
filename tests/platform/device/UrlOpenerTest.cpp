/*
 * Checks that the default opener records addresses unchanged, and that an installed opener takes
 * its place and decides what Open returns.
 */
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RefusingOpener final : public platform::UrlOpening {
public:
    bool Open(const std::string&) override { return false; }
};

TEST(UrlOpener, HeadlessRecordsAddressesAsGivenAndAnInstalledOpenerDecides) {
    platform::UrlOpener::Install(nullptr);
    // The shell syntax must come through as plain text.
    const std::string address = "https://store.example/app?id=1&x=$(rm -rf ~)";
    ASSERT_NE(platform::UrlOpener::Recording(), nullptr);
    EXPECT_TRUE(platform::UrlOpener::Open(address));
    EXPECT_EQ(platform::UrlOpener::Recording()->Opened(), std::vector<std::string>{address});

    platform::UrlOpener::Install(std::make_shared<RefusingOpener>());
    // There is no record to hand out while another opener is installed, so Recording gives null.
    EXPECT_EQ(platform::UrlOpener::Recording(), nullptr);
    EXPECT_FALSE(platform::UrlOpener::Open(address));

    platform::UrlOpener::Install(nullptr);
    ASSERT_NE(platform::UrlOpener::Recording(), nullptr);
    EXPECT_TRUE(platform::UrlOpener::Recording()->Opened().empty()) << "a fresh recorder after a reset";
}

}  // namespace
