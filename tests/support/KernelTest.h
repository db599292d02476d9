#pragma once
// Shared test support: a clean headless world per test, and a temporary asset
// folder that becomes the resource store's root for the test's lifetime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset/Resources.h"
#include "support/TemporaryDirectory.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/Log.h"

namespace testsupport {

class TempAssetDir {
public:
    TempAssetDir() { platform::Resources::SetRoot(_root); }
    ~TempAssetDir() { platform::Resources::SetRoot({}); }
    // Writes `content` to root/relativePath (folders created).
    void Write(const std::string& relativePath, std::string_view content) const {
        std::filesystem::path file = _root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    TemporaryDirectory _folder;
    std::filesystem::path _root{_folder.Path()};
};

// Collects log lines of a level while alive.
class LogCapture {
public:
    LogCapture() {
        _previous = platform::Log::SetSink([this](platform::Log::Level level, std::string_view line) {
            (level == platform::Log::Level::Error ? errors : others).emplace_back(line);
        });
    }
    ~LogCapture() { platform::Log::SetSink(std::move(_previous)); }
    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    platform::Log::Sink _previous;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Headless::Reset(); }
    void TearDown() override { platform::Headless::Reset(); }
};

}  // namespace testsupport
