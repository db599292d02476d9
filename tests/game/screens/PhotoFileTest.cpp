// Photo files: their names, what a registration writes and records, and
// what a full reset removes (photos only, never the player's other files).
#include "game/screens/PhotoFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LocalSaveSystem.h"
#include "../items/model/ItemTestWorld.h"
#include "platform/asset/ImageDecoder.h"
#include "platform/device/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// Builds both names from each case and feeds the accepted ones back to IsPhotoName, so the code
// that makes names and the code that recognises them cannot drift apart.
TEST(PhotoFileNames, NamesCarryTheKindAndOnlySafeSystemNames) {
    struct Case {
        int id, multi;
        const char* name;
        std::optional<std::string> gallery, setting;
    };
    // The gallery name is id and system name, and the setting name puts `multi` between them. Path
    // separators, spaces, an empty name and bytes outside ASCII give no name at all, rather than a
    // corrected one.
    const Case cases[] = {
        {12, 5, "N", "12_N.png", "12_5_N.png"},
        {40, 3, "Skill_Fire-2", "40_Skill_Fire-2.png", "40_3_Skill_Fire-2.png"},
        {1, 0, "../evil", std::nullopt, std::nullopt},
        {1, 0, "a/b", std::nullopt, std::nullopt},
        {1, 0, "a b", std::nullopt, std::nullopt},
        {1, 0, "", std::nullopt, std::nullopt},
        {1, 0, "\xe7\x81\xab", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoFile::GalleryName(c.id, c.name), c.gallery) << c.name;
        EXPECT_EQ(PhotoFile::SettingName(c.id, c.multi, c.name), c.setting) << c.name;
        if (c.gallery) {
            EXPECT_TRUE(PhotoFile::IsPhotoName(*c.gallery));
        }
        if (c.setting) {
            EXPECT_TRUE(PhotoFile::IsPhotoName(*c.setting));
        }
    }
    // Each entry breaks the pattern in its own way, such as a missing id or system name, another
    // extension, a temporary suffix or a letter before the id. The reset test expects unlisted
    // files with photo names to be deleted, so a looser match could cost the player a file.
    for (const char* other : {"holiday.png", "image.png", "12_.png", "_N.png", "12_N.jpg", "12_N.png.tmp", "x12_N.png",
                              "12_N", "LocalData.dat"})
        EXPECT_FALSE(PhotoFile::IsPhotoName(other)) << other;
}

class PhotoFiles : public itemtest::ItemWorld {
protected:
    std::string Doc(const std::string& name) const { return _documents.File(name); }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // It creates no folders; the parent must already exist.
    void Touch(const std::string& path) const { std::ofstream(path) << "x"; }
    // Four bytes a pixel in red, green, blue, alpha order. The fill of 255 leaves alpha opaque and
    // the loop sets the other three, so a side of 256 gives 262144 bytes.
    static std::vector<uint8_t> Solid(int side, uint8_t red) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4u, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 1] = 0, rgba[i + 2] = 0;
        return rgba;
    }
};

TEST_F(PhotoFiles, ARegistrationWritesTheWholeFileFirstAndKeepsOneEntryPerKind) {
    ASSERT_TRUE(PhotoFile::Register(12, "N", "12_N.png", Solid(256, 200), 256, 256));
    ASSERT_TRUE(PhotoFile::Register(12, "N", "12_5_N.png", Solid(512, 100), 512, 512));
    // A reference to the live list, so the size check at the end also covers the refused
    // registrations.
    const auto& list = Save().ItemPhotoSettingDatabase.ItemPhotoSettingData;
    ASSERT_EQ(list.size(), 1u) << "a photo belongs to the kind";
    EXPECT_EQ(Save().ItemPhotoSettingDatabase.FindItemPhotoName(12, "N"), "12_5_N.png") << "the file written last";
    // The file is decoded again instead of relying on the return value; red 100 tells this picture
    // from the earlier one with 200.
    const auto bytes = platform::FileSystem::ReadAll(Doc("12_5_N.png"));
    ASSERT_TRUE(bytes);
    const auto picture = platform::ImageDecoder::Decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 512);
    EXPECT_EQ(picture->height, 512);
    EXPECT_EQ(picture->rgba[0], 100);
    EXPECT_TRUE(fs::exists(Doc("12_N.png"))) << "the earlier file stays until a reset";
    EXPECT_FALSE(fs::exists(Doc("12_5_N.png.tmp")));

    // A write that cannot happen (a folder stands where the file would go) records nothing.
    fs::create_directory(Doc("13_M.png"));
    // The pixels have the right size here, so the folder standing in the way is the only cause of
    // the refusal.
    EXPECT_FALSE(PhotoFile::Register(13, "M", "13_M.png", Solid(256, 1), 256, 256));
    EXPECT_FALSE(Save().ItemPhotoSettingDatabase.FindItemPhotoName(13, "M"));
    // A side of 255 gives 260100 bytes where 256 by 256 needs 262144; the mismatch must be refused
    // before a file appears.
    EXPECT_FALSE(PhotoFile::Register(14, "M", "14_M.png", Solid(255, 1), 256, 256)) << "pixels of the wrong size";
    EXPECT_FALSE(fs::exists(Doc("14_M.png")));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(PhotoFiles, AFullResetRemovesPhotosOnly) {
    ASSERT_TRUE(PhotoFile::Register(12, "N", "12_N.png", Solid(256, 1), 256, 256));
    // "listed.png" does not have the form of a photo name, so it can go only because the record
    // lists it. "7_3_Q.png" and "9_Stray.png" are the reverse: unlisted, and found by their names
    // alone.
    Save().ItemPhotoSettingDatabase.AddItemPhotoSetting(20, "Odd", "listed.png");
    Save().ItemPhotoSettingDatabase.AddItemPhotoSetting(21, "Bad", "../outside.png");
    for (const char* name : {"listed.png", "7_3_Q.png", "9_Stray.png", "holiday.png", "image.png", "notes.txt"})
        Touch(Doc(name));
    // The file inside has a valid photo name, so its survival shows that the reset does not go
    // down into subfolders.
    fs::create_directory(Doc("album"));
    Touch(Doc("album/5_Sub.png"));
    const fs::path outside = fs::path(_documents.Path()).parent_path() / ("outside-" + fs::path(_documents.Path()).filename().string() + ".png");
    Touch(outside.string());

    ASSERT_TRUE(PhotoFile::AllReset());
    for (const char* gone : {"12_N.png", "listed.png", "7_3_Q.png", "9_Stray.png"})
        EXPECT_FALSE(fs::exists(Doc(gone))) << gone;
    for (const char* kept : {"holiday.png", "image.png", "notes.txt", "album/5_Sub.png"})
        EXPECT_TRUE(fs::exists(Doc(kept))) << kept;
    EXPECT_TRUE(fs::exists(outside)) << "a listed name that leaves the folder is not followed";
    fs::remove(outside);
    // The record is emptied along with the files, so no entry is left naming a deleted photo.
    EXPECT_TRUE(Save().ItemPhotoSettingDatabase.ItemPhotoSettingData.empty());
}

}  // namespace
