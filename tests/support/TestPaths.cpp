/*
 * Turns two directory macros into paths for tests to open.
 */
#include "support/TestPaths.h"

namespace testsupport {

std::filesystem::path FixtureDirectory() { return QM_TEST_FIXTURE_DIR; }
std::filesystem::path TestDataDirectory() { return QM_TESTDATA_DIR; }

}  // namespace testsupport
