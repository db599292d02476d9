// No test may read or write the user's own preferences or credentials: every
// test process starts with in-memory stores.
#include <gtest/gtest.h>

#include <memory>

#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"

namespace {

class TestDeviceStoresEnvironment : public testing::Environment {
public:
    void SetUp() override {
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
    }
};

[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new TestDeviceStoresEnvironment);

}  // namespace
