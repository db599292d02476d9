// Every test process starts on the headless device, and no test may read or
// write the user's own preferences or credentials: the stores are in memory.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/Headless.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/Preferences.h"

namespace {

class TestDeviceStoresEnvironment : public testing::Environment {
public:
    void SetUp() override {
        platform::DeviceServices services = platform::Headless::Services();
        services.preferences = std::make_shared<platform::MemoryPreferenceStorage>();
        services.credentials = std::make_shared<platform::MemoryCredentialStorage>();
        platform::DeviceServices::Install(services);
    }
};

[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new TestDeviceStoresEnvironment);

}  // namespace
