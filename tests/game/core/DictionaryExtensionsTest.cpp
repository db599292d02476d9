/*
 * Checks two map helpers: an insert that reports whether the key was new and keeps the present
 * value, and a lookup with a fallback.
 */
#include "game/core/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

namespace {

using Norvik::DictionaryExtensions;

TEST(DictionaryExtensions, AddValueKeepsAPresentKeyGetValueFallsBack) {
    std::map<std::string, int> map;
    EXPECT_TRUE(DictionaryExtensions::AddValue(map, "a", 1));
    EXPECT_FALSE(DictionaryExtensions::AddValue(map, "a", 2));
    EXPECT_EQ(map.at("a"), 1);
    EXPECT_EQ(DictionaryExtensions::GetValue(map, "a", -1), 1);
    EXPECT_EQ(DictionaryExtensions::GetValue(map, "b", -1), -1);

    // A hash map with integer keys shows that the helpers aren't tied to std::map.
    std::unordered_map<int, std::string> names;
    EXPECT_TRUE(DictionaryExtensions::AddValue(names, 3, "three"));
    EXPECT_EQ(DictionaryExtensions::GetValue(names, 4, std::string("none")), "none");
}

}  // namespace
