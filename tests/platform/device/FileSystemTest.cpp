/*
 * Checks that an atomic write leaves just the new bytes in a file of mode 0600 and no ".tmp"
 * beside it, whether or not an earlier temporary was left behind.
 */
#include "platform/device/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

TEST(FileSystem, AnAtomicWriteIsTheUsersAloneEvenOverAStaleTemporary) {
    struct Case {
        const char* name;
        const char* staleContent;  // none: no temporary left over
        mode_t staleMode;
    };
    const Case cases[] = {
        {"no temporary left over", nullptr, 0},
        {"a temporary readable by others", "old", 0644},
        {"a longer temporary writable by all", "an older and longer content", 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        const std::string path = dir.File("LocalData.json");
        // The leftover lies at the target path plus ".tmp". Its mode is set by chmod because the
        // mode of a newly made file is also cut down by the umask.
        if (c.staleContent != nullptr) {
            std::ofstream(path + ".tmp") << c.staleContent;
            ASSERT_EQ(::chmod((path + ".tmp").c_str(), c.staleMode), 0);
        }
        ASSERT_TRUE(platform::FileSystem::WriteAtomic(path, platform::AsBytes("new")));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits, which stat returns in the same field.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(platform::FileSystem::ReadAll(path), platform::Bytes({'n', 'e', 'w'}));
        EXPECT_FALSE(platform::FileSystem::Exists(path + ".tmp"));
    }
}

}  // namespace
