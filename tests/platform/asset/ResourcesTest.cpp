/*
 * Checks the resource store against real files in a temporary folder: how a path without extension
 * becomes an asset, which type it answers to, and what bad or missing input gives. The fixture
 * writes a small set of files before each test, and the tests add more and read them back through
 * Resources. The folder listing, kept assets, async latency and request log belong to Resources,
 * not to a store object, so the order of writes, loads and rescans within a test matters. Two
 * helpers build the binary headers for the sound files by hand.
 */
#include "platform/asset/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/asset/AudioClip.h"
#include "platform/asset/Template.h"
#include "platform/asset/TextAsset.h"
#include "platform/codec/JsonRecordReader.h"
#include "platform/codec/PngWriter.h"
#include "support/KernelTest.h"

namespace {

using platform::Resources;

class ResourceStore : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        assets.Write("Text/hello.txt", "\xEF\xBB\xBFhello");
        assets.Write("Param/doc.json", R"({"a": 1})");
        assets.Write("Prefab/Thing.json", R"({"objects": [{"name": "Thing"}]})");
        assets.Write("Sprite/icon.sprite",
                     R"({"color": "#00ff00", "width": 32, "height": 16, "border": [1, 2, 3, 4]})");
        assets.Write("Sprite/plain.sprite", "");
        assets.Write("Sound/se/cursor09.clip", R"({"length": 0.25})");
    }
    // GoogleTest builds a new fixture for each test, so this object exists before SetUp writes
    // through it and no test sees files another one added.
    testsupport::TempAssetDir assets;
};

// The document parser then reads the bytes where they lie; 4096 bytes fill
// a buffer grown by doubling exactly.
TEST_F(ResourceStore, AFileIsReadWithRoomPastItsBytesForTheParser) {
    const std::vector<size_t> sizes = {1, 4096, 229100};
    for (const size_t size : sizes)
        assets.Write("Param/sized" + std::to_string(size) + ".json", std::string(size, '7'));
    for (const size_t size : sizes) {
        auto text = Resources::Load<platform::TextAsset>("Param/sized" + std::to_string(size));
        ASSERT_TRUE(text) << size;
        EXPECT_EQ(text->Bytes().size(), size);
        // Spare capacity is checked apart from size: a parser that looks past the last byte must
        // stay inside the allocation, while Bytes() still reports the file's own length.
        EXPECT_GE(text->Bytes().capacity() - text->Bytes().size(), platform::JsonRecordReader::ReadsPastEnd) << size;
    }
}

TEST_F(ResourceStore, TypedByFileAndNoneForOtherTypes) {
    auto text = Resources::Load<platform::TextAsset>("Text/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "hello");
    // The raw bytes keep the three-byte UTF-8 mark, 3 + 5 = 8, while Text() leaves it out.
    EXPECT_EQ(text->Bytes().size(), 8u);
    EXPECT_EQ(text->Path(), "Text/hello");
    EXPECT_TRUE(Resources::Load<platform::TextAsset>("Param/doc"));  // JSON that is no template
    EXPECT_TRUE(Resources::Load<platform::Template>("Prefab/Thing"));
    // A load under the wrong type answers null even though the path holds an asset, so a null
    // result does not prove the file is absent.
    EXPECT_FALSE(Resources::Load<platform::TextAsset>("Prefab/Thing"));
    EXPECT_FALSE(Resources::Load<platform::Sprite>("Text/hello"));

    auto icon = Resources::Load<platform::Sprite>("Sprite/icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Size(), (platform::Vector2{32, 16}));
    EXPECT_EQ(icon->SliceBorder(), (platform::SpriteBorder{1, 2, 3, 4}));
    EXPECT_EQ(icon->PlaceholderColor(), (platform::Color{0, 1, 0, 1}));
    // The path already loaded as a sprite also answers as a texture; with only a .sprite file
    // behind it, that texture has no pixels.
    auto texture = Resources::Load<platform::Texture>("Sprite/icon");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Path(), "Sprite/icon");
    EXPECT_FALSE(texture->HasPixels());
    // Missing art without a colour still gets one, stable for its path.
    auto plain = Resources::Load<platform::Sprite>("Sprite/plain");
    ASSERT_TRUE(plain);
    // An empty .sprite file is valid: the size falls back to 100 by 100 and the pivot to the
    // centre.
    EXPECT_EQ(plain->Size(), (platform::Vector2{100, 100}));
    EXPECT_EQ(plain->Pivot(), (platform::Vector2{0.5f, 0.5f}));

    auto clip = Resources::Load<platform::AudioClip>("Sound/se/cursor09");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(Resources::Load("Sound/se/cursor09"), clip);  // one asset per path
}

TEST_F(ResourceStore, MissingAndUnsafePathsAnswerNone) {
    // The spelling itself is judged, not where it leads: "Text/../Text/hello" and "Text//hello"
    // would reach an existing file on disk and are still refused. "Sound/Se/cursor09" differs from
    // the stored path only in letter case.
    const char* paths[] = {"Sound/Se/cursor09", "Text/missing",  "",
                           "/etc/passwd",       "../Text/hello", "Text/../Text/hello",
                           "Text//hello",       "Text\\hello",   "Text/hello/"};
    for (const char* p : paths) EXPECT_FALSE(Resources::Load(p)) << p;
}

TEST_F(ResourceStore, TheFolderIsListedOncePerRootAndReadAgainOnRequest) {
    // Written behind the store's back after its first look-up: unseen until
    // the folder is listed again.
    ASSERT_TRUE(Resources::Load("Text/hello"));
    // Written with a plain stream because files written through assets.Write are found without a
    // Rescan, as Param/both shows further down. The temporary stream closes at the end of the
    // statement, so the file is complete before the next load.
    std::ofstream(assets.Root() / "Text/late.txt", std::ios::binary) << "late";
    EXPECT_FALSE(Resources::Load("Text/late"));
    Resources::Rescan();
    auto late = Resources::Load<platform::TextAsset>("Text/late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Text(), "late");

    // Removed since the listing: absent, as before, and nothing to complain about.
    testsupport::LogCapture log;
    std::filesystem::remove(assets.Root() / "Param/doc.json");
    EXPECT_FALSE(Resources::Load("Param/doc"));
    EXPECT_TRUE(log.errors.empty());

    // Several files on one path: the extension order still decides.
    assets.Write("Param/both.txt", "text");
    assets.Write("Param/both.json", R"({"b": 2})");
    auto both = Resources::Load<platform::TextAsset>("Param/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->Text(), R"({"b": 2})");

    // Another root is listed afresh.
    testsupport::TempAssetDir other;
    // Creating the second directory has already made it the root. Text/late was loaded under the
    // first root, yet it must not answer here.
    other.Write("Text/hello.txt", "other");
    auto hello = Resources::Load<platform::TextAsset>("Text/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Text(), "other");
    EXPECT_FALSE(Resources::Load("Text/late"));
}

TEST_F(ResourceStore, AsyncRequestCompletesOnALaterFrame) {
    struct Case {
        int latency;
        int framesUntilDone;
    };
    // A latency of n from 0 up needs n + 1 steps, so 2 is done after 3; -1 completes within the
    // call, and the waiting loop below never runs.
    const Case cases[] = {{-1, 0}, {0, 1}, {2, 3}};
    for (const Case& c : cases) {
        Resources::SetAsyncLatency(c.latency);
        auto request = Resources::LoadAsync("Text/hello");
        auto missing = Resources::LoadAsync("Text/missing");
        for (int f = 0; f < c.framesUntilDone; ++f) {
            EXPECT_FALSE(request->isDone()) << c.latency;
            EXPECT_FALSE(request->asset());
            platform::Headless::Step();
        }
        EXPECT_TRUE(request->isDone()) << c.latency;
        EXPECT_TRUE(request->Get<platform::TextAsset>());
        // A missing path still completes, with a null asset, so code that waits on isDone() must
        // also check the asset.
        EXPECT_TRUE(missing->isDone());
        EXPECT_FALSE(missing->asset());
    }
}

TEST_F(ResourceStore, MemoryAssetsCountsAndLog) {
    // This asset shares its path with a file the fixture wrote, and the one added in memory wins.
    auto fake = std::make_shared<platform::TextAsset>("Text/hello", std::vector<uint8_t>{'x'});
    Resources::Add("Text/hello", fake);
    EXPECT_EQ(Resources::Load("Text/hello"), fake);
    // No frame is stepped and the request is dropped at once, yet it is counted and logged: both
    // happen when the asset is asked for, not when it arrives. Add itself counts as no load.
    Resources::LoadAsync("Sprite/icon");
    Resources::Load("Text/hello");
    EXPECT_EQ(Resources::LoadCount("Text/hello"), 2);
    EXPECT_EQ(Resources::LoadCount("Sprite/icon"), 1);
    EXPECT_EQ(Resources::RequestLog(), (std::vector<std::string>{"Text/hello", "Sprite/icon", "Text/hello"}));
}

std::string LittleEndian(uint64_t v, int bytes) {
    std::string out;
    // Lowest byte first: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00. Keep bytes at 8 or
    // below, as a shift by 64 is undefined.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
}

// An Ogg page header of one segment; only the fields the store reads are filled.
std::string OggPage(uint64_t granule, const std::string& packet) {
    // The granule position starts at byte 6, after the tag, version and flags. The packet length
    // goes into a single segment byte, so a packet must stay under 255 bytes.
    return "OggS" + std::string(2, '\0') + LittleEndian(granule, 8) + std::string(12, '\0') + "\x01" +
           static_cast<char>(packet.size()) + packet;
}

TEST_F(ResourceStore, PicturesKeepTheirPixelsAndSoundsTheirLength) {
    // Bottom-left red, the rest blue: rows come back from the bottom.
    const uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    const auto png = platform::PngWriter::Encode(pixels, 2, 2, 4);
    ASSERT_TRUE(png);
    const std::string pngBytes(png->begin(), png->end());
    assets.Write("Sprite/icon.png", pngBytes);  // beside the .sprite that gives its borders
    assets.Write("Sprite/bare.png", pngBytes);

    auto icon = Resources::Load<platform::Sprite>("Sprite/icon");
    ASSERT_TRUE(icon && icon->GetTexture()->HasPixels());
    // With both files present the picture's 2 by 2 replaces the 32 by 16 of the .sprite, which
    // still supplies the border.
    EXPECT_EQ(icon->Size(), (platform::Vector2{2, 2}));
    EXPECT_EQ(icon->SliceBorder(), (platform::SpriteBorder{1, 2, 3, 4}));
    const auto& texels = icon->GetTexture()->Pixels();
    // The encoder takes rows from the top, so the red pixel is the third one given, bytes 8 to 11,
    // and must come back first.
    EXPECT_EQ(std::vector<uint8_t>(texels.begin(), texels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    auto bare = Resources::Load<platform::Sprite>("Sprite/bare");
    ASSERT_TRUE(bare && bare->GetTexture()->HasPixels());
    EXPECT_EQ(bare->Pivot(), (platform::Vector2{0.5f, 0.5f}));

    // Half a second of 8 kHz mono 16-bit samples, with an odd chunk before the data.
    assets.Write("Sound/beep.wav", "RIFF" + LittleEndian(0, 4) + "WAVEfmt " + LittleEndian(16, 4) +
                                       LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(8000, 4) +
                                       LittleEndian(16000, 4) + LittleEndian(2, 2) + LittleEndian(16, 2) +
                                       "LIST" + LittleEndian(3, 4) + "abc" + std::string(1, '\0') + "data" +
                                       LittleEndian(8000, 4) + std::string(8000, '\0'));
    // 66150 samples at 44.1 kHz: a second and a half.
    const std::string id = "\x01vorbis" + LittleEndian(0, 4) + "\x01" + LittleEndian(44100, 4) + std::string(13, '\0');
    // The length has to come from the last page: 66150 / 44100 = 1.5, while the middle page's 4096
    // would give about 0.09 seconds.
    assets.Write("Sound/loop.ogg", OggPage(0, id) + OggPage(4096, "x") + OggPage(66150, "y"));
    const struct {
        const char* path;
        // The WAV holds 8000 data bytes at 16000 bytes a second, hence 0.5. Reaching them means
        // stepping over the 3-byte LIST chunk and its pad byte, as RIFF chunks start on even
        // offsets.
        float seconds;
    } sounds[] = {{"Sound/beep", 0.5f}, {"Sound/loop", 1.5f}};
    for (const auto& c : sounds) {
        auto clip = Resources::Load<platform::AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds) << c.path;
    }
}

TEST_F(ResourceStore, BadPlaceholdersFailLoudly) {
    assets.Write("Sprite/bad.sprite", R"({"width": "wide"})");
    assets.Write("Sound/bad.clip", "[1]");
    assets.Write("Sprite/broken.png", "\x89PNG not really");
    assets.Write("Sound/broken.ogg", "OggS and then nothing");
    testsupport::LogCapture log;
    EXPECT_FALSE(Resources::Load("Sprite/bad"));
    EXPECT_FALSE(Resources::Load("Sound/bad"));
    EXPECT_FALSE(Resources::Load("Sprite/broken"));
    EXPECT_FALSE(Resources::Load("Sound/broken"));
    // One error for each damaged file, unlike a file that has vanished, which gives null without a
    // message.
    EXPECT_EQ(log.errors.size(), 4u);
}

}  // namespace
