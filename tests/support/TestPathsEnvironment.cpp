// Every test process gets its own temporary data and cache directories, so no
// test ever writes into the user's own folders.
#include <gtest/gtest.h>

#include <memory>

#include "platform/device/ApplicationPaths.h"
#include "support/TemporaryDirectory.h"

namespace {

class TestPathsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        _root = std::make_unique<TemporaryDirectory>();
        platform::ApplicationPaths::Configure({_root->File("data"), _root->File("cache"),
                                               platform::ApplicationPaths::FromEnvironment().DataPath});
    }
    void TearDown() override { _root.reset(); }

private:
    std::unique_ptr<TemporaryDirectory> _root;
};

[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new TestPathsEnvironment);

}  // namespace
