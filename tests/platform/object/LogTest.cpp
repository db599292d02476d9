/*
 * Checks that switching the log off drops info and warning messages while errors still pass, and
 * that info messages return once it is on again.
 */
#include "platform/object/Log.h"

#include <gtest/gtest.h>

#include "support/KernelTest.h"

namespace {

TEST(Log, SwitchedOffKeepsOnlyErrors) {
    testsupport::LogCapture log;
    platform::Log::SetEnabled(false);
    platform::Log::Info("quiet");
    platform::Log::Warning("quiet");
    platform::Log::Error("loud");
    platform::Log::SetEnabled(true);
    platform::Log::Info("back");
    EXPECT_EQ(log.errors, (std::vector<std::string>{"loud"}));
    EXPECT_EQ(log.others, (std::vector<std::string>{"back"}));
}

}  // namespace
