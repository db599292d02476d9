/*
 * Checks how the application's directories are derived from environment variables and how paths
 * are joined. A scoped helper changes the variables and restores them, so the cases do not affect
 * each other or later tests.
 */
#include "platform/device/ApplicationPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include "platform/asset/SourceAssets.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv may invalidate the pointer that
    // getenv returned. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was unset is unset again rather than left empty, as the two can mean
    // different things.
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ApplicationPaths, DesktopDirectoriesFollowXdgUnlessOverridden) {
    const struct {
        const char* name;
        const char* userDir;
        const char* xdgData;
        const char* xdgCache;
        const char* data;
        const char* cache;
    } cases[] = {
        {"xdg set", nullptr, "/x/data", "/x/cache", "/x/data/quillmere", "/x/cache/quillmere"},
        {"xdg unset", nullptr, nullptr, nullptr, "/home/t/.local/share/quillmere",
         "/home/t/.cache/quillmere"},
        {"xdg relative is ignored", nullptr, "rel", "rel", "/home/t/.local/share/quillmere",
         "/home/t/.cache/quillmere"},
        {"override", "/run/qm", "/x/data", "/x/cache", "/run/qm/data", "/run/qm/cache"},
    };
    ScopedEnv home("HOME", "/home/t");
    // Unset so that a developer's own setting cannot change the DataPath expected below.
    ScopedEnv assets("QM_ASSET_DIR", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so the variables are back to their old values before the next
        // case.
        ScopedEnv user("QM_USER_DIR", c.userDir);
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        ScopedEnv cache("XDG_CACHE_HOME", c.xdgCache);
        const auto set = platform::ApplicationPaths::FromEnvironment();
        EXPECT_EQ(set.PersistentDataPath, c.data);
        EXPECT_EQ(set.TemporaryCachePath, c.cache);
        EXPECT_EQ(set.DataPath, platform::SourceAssetDirectory().string());
    }
}

TEST(ApplicationPaths, TestsRunInATemporaryDirectory) {
    const std::string& data = platform::ApplicationPaths::PersistentDataPath();
    EXPECT_NE(data.find("quillmere-test-"), std::string::npos) << data;
}

TEST(ApplicationPaths, JoinUsesOneSlash) {
    EXPECT_EQ(platform::ApplicationPaths::Join("/a", "b"), "/a/b");
    EXPECT_EQ(platform::ApplicationPaths::Join("/a/", "/b"), "/a/b");
    EXPECT_EQ(platform::ApplicationPaths::Join("", "b"), "b");
}

}  // namespace
