#pragma once
#include <filesystem>

namespace testsupport {

// Test material inside the checkout: fixtures next to the tests, and outside
// test data copied in with its licence (tests/data).
std::filesystem::path FixtureDirectory();
std::filesystem::path TestDataDirectory();

}  // namespace testsupport
