/*
 * Checks that a file read on the shared pool delivers the bytes, or a failure without bytes, in a
 * record that is polled until done.
 */
#include "platform/device/WorkerPool.h"

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Waits 5000 times 1 ms at most and returns the record even if it is unfinished, so callers assert
// IsDone first.
std::shared_ptr<platform::FileReadRecord> Wait(std::shared_ptr<platform::FileReadRecord> r) {
    for (int i = 0; i < 5000 && !r->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r;
}

TEST(WorkerPool, ReadFileHandsBackBytesOrAFailure) {
    TemporaryDirectory folder;
    const std::filesystem::path dir = folder.Path();
    auto file = dir / "bytes.bin";
    std::ofstream(file, std::ios::binary) << "abc";

    auto ok = Wait(platform::WorkerPool::Shared().ReadFile(file.string()));
    ASSERT_TRUE(ok->IsDone());
    EXPECT_FALSE(ok->failed);
    EXPECT_EQ(std::string(ok->bytes.begin(), ok->bytes.end()), "abc");

    // On Linux a folder can be opened for reading and fails only at the read itself.
    for (auto bad : {dir / "missing.bin", dir}) {
        auto r = Wait(platform::WorkerPool::Shared().ReadFile(bad.string()));
        ASSERT_TRUE(r->IsDone()) << bad;
        EXPECT_TRUE(r->failed) << bad;
        EXPECT_TRUE(r->bytes.empty());
    }
}

}  // namespace
