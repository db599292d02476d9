// Peak heap per byte of outside input, for the largest inputs the game
// accepts: a master-data cache just under its cap, and an item-list reply of
// empty items just under the reply cap. A phone kills a program that runs out
// of memory; it never sees an allocation fail, so the peak is what matters.
//
// This program counts every byte operator new hands out (it replaces the
// global allocation functions, hence a program of its own). The counts come
// from malloc_usable_size, which the address sanitizer answers with the size
// asked for, so the figures hold under the sanitizers too.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Coroutine.h"
#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/SocialSv.h"
#include "game/online/wire/WireJson.h"
#include "platform/asset/Resources.h"
#include "platform/asset/SourceAssets.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Http.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "support/TemporaryDirectory.h"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Counted(void* p) {
    if (p == nullptr) return nullptr;
    const std::size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* AllocateOrNull(std::size_t size, std::size_t align = 0) noexcept {
    if (size == 0) size = 1;
    if (align <= alignof(std::max_align_t)) return Counted(std::malloc(size));
    void* p = nullptr;
    if (posix_memalign(&p, align, size) != 0) return nullptr;
    return Counted(p);
}

void* Allocate(std::size_t size, std::size_t align = 0) {
    void* p = AllocateOrNull(size, align);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Heap growth over a stretch of work: the highest count of live bytes above
// what was live when it began.
class PeakMeter {
public:
    PeakMeter() : _base(g_live.load()) { g_peak.store(_base); }
    std::size_t Peak() const { return g_peak.load() - _base; }

private:
    std::size_t _base;
};

constexpr double MostBytesPerInputByte = 20.0;
constexpr long long CacheVersionDate = 20990101001;

// The shipped master data grown to just under the cache cap with more
// records of its own kinds (each copy under new ids), written compactly as a
// download is: the densest document of the game's kind of records.
std::string MasterDataJustUnderTheCap(std::size_t plainBytes) {
    std::ifstream in(platform::SourceAssetDirectory().string() + "/DeliveryResource/Param/master.json",
                     std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto document = nlohmann::ordered_json::parse(shipped);
    document["VersionDate"] = CacheVersionDate;
    const auto original = document;
    std::size_t size = document.dump().size();
    for (int copy = 1; size < plainBytes; ++copy) {
        for (const auto& [key, list] : original.items()) {
            if (!list.is_array()) continue;
            for (auto record : list) {
                if (record.contains("Id")) record["Id"] = record["Id"].get<int>() + copy * 100000;
                const std::size_t added = record.dump().size() + 1;
                if (size + added > plainBytes) {
                    size = plainBytes;
                    break;
                }
                document[key].push_back(std::move(record));
                size += added;
            }
            if (size >= plainBytes) break;
        }
    }
    std::string text = document.dump();
    text.resize(plainBytes, ' ');
    return text;
}

// A document of nothing but empty records, the most records per byte a
// document can bring: it is refused, before its records are made.
std::string EmptyEnemiesJustUnderTheCap(std::size_t plainBytes) {
    std::string text = R"({"Version":5,"VersionDate":)" + std::to_string(CacheVersionDate) + R"(,"Enemys":[{})";
    while (text.size() + 3 + 2 <= plainBytes) text += ",{}";
    text += "]}";
    text.resize(plainBytes, ' ');
    return text;
}

// The master data as the game meets it at start: the enciphered cache file
// read, deciphered, parsed and linked. With a byte-order mark the document
// takes the exact reader's path, without one the fast reader's.
TEST(PeakMemory, AMasterDataCacheJustUnderTheCap) {
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    // The cipher adds one block at most; three bytes are left for the mark.
    const std::size_t plainBytes = MasterData::MaxCacheBytes - 32 - 3;
    const std::string grown = MasterDataJustUnderTheCap(plainBytes);
    const std::string empty = EmptyEnemiesJustUnderTheCap(plainBytes);
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* Name;
        std::string Document;
        bool Accepted;
    } cases[] = {
        {"the shipped records, more of them", grown + "   ", true},
        {"the same with a byte-order mark", mark + grown, true},
        {"empty records", empty + "   ", false},
        {"empty records with a byte-order mark", mark + empty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TemporaryDirectory documents;
        const std::string path = documents.File(MasterData::CacheFileName);
        std::size_t input = 0;
        {
            const auto cipher = Encrypt::Enc(platform::AsBytes(c.Document));
            ASSERT_TRUE(cipher);
            ASSERT_LE(cipher->size(), MasterData::MaxCacheBytes);
            input = cipher->size();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(cipher->data()), static_cast<std::streamsize>(cipher->size()));
        }
        platform::Headless::Reset();
        platform::Resources::SetAsyncLatency(-1);
        MasterData* master = platform::GameObject::Create("Master")->AddComponent<MasterData>();

        std::size_t peak = 0;
        {
            PeakMeter meter;
            master->Load(documents.Path() + "/");
            peak = meter.Peak();
        }
        if (c.Accepted) {
            ASSERT_TRUE(master->IsInitialized());
            EXPECT_EQ(master->VersionDate(), CacheVersionDate);
            EXPECT_GT(master->ItemDatabase().GetWeapons().size(), 100u);
        } else {
            EXPECT_NE(master->VersionDate(), CacheVersionDate);
            EXPECT_FALSE(std::filesystem::exists(path)) << "a refused cache is deleted";
        }
        const double perByte = static_cast<double>(peak) / static_cast<double>(input);
        std::printf("master-data cache, %s: %zu bytes, peak %zu bytes, %.2f per byte\n", c.Name, input, peak,
                    perByte);
        EXPECT_LE(perByte, MostBytesPerInputByte);
        platform::Headless::Reset();
    }
}

// Answers every request with one reply and keeps nothing of it, as the real
// client does once the request is let go.
class OneReplyClient final : public platform::HttpClient {
public:
    explicit OneReplyClient(std::string body) : _body(std::move(body)) {}

    std::unique_ptr<platform::HttpRequest> Get(const std::string&, const platform::HttpLimits&) override {
        return std::make_unique<Reply>(std::move(_body));
    }
    std::unique_ptr<platform::HttpRequest> PostForm(const std::string&, const platform::HttpFormFields&,
                                                    const platform::HttpLimits&) override {
        return std::make_unique<Reply>(std::move(_body));
    }
    std::unique_ptr<platform::HttpRequest> Download(const std::string&, const std::string&,
                                                    const platform::HttpLimits&) override {
        return std::make_unique<Reply>(std::string());
    }

private:
    class Reply final : public platform::HttpRequest {
    public:
        explicit Reply(std::string body) : _body(std::move(body)) {}
        bool IsDone() override { return true; }
        void Abort() override {}
        bool TransportFailed() const override { return false; }
        int Status() const override { return 200; }
        const std::string& Body() const override { return _body; }
        const std::string& Error() const override { return _error; }
        float Progress() override { return 1.0f; }

    private:
        std::string _body;
        std::string _error;
    };
    std::string _body;
};

// An item-list reply of empty items, the most records per byte a reply can
// bring, received and read by the web client. Counted per byte of the
// deciphered document, which is a quarter smaller than the reply as it arrives.
TEST(PeakMemory, AnItemListReplyOfEmptyItemsJustUnderTheCap) {
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    platform::Headless::Reset();
    const std::string head = R"({"ResCode":0,"NextCode":7,"Items":[{})";
    const std::string tail = "]}";
    const std::size_t items = (WireJson::MaxDocumentBytes - head.size() - tail.size()) / 3 + 1;
    std::size_t document = 0;
    std::size_t received = 0;
    std::size_t peak = 0;
    std::size_t read = 0;
    {
        SocialSv sv;
        std::shared_ptr<ResponseItemData> reply;
        PeakMeter meter;
        {
            std::string text;
            text.reserve(WireJson::MaxDocumentBytes);
            text += head;
            for (std::size_t i = 1; i < items; ++i) text += ",{}";
            text += tail;
            document = text.size();
            auto body = Encrypt::Enc(std::string_view(text));
            ASSERT_TRUE(body);
            received = body->size();
            text = std::string();
            platform::Http::Install(std::make_shared<OneReplyClient>(std::move(*body)));
        }
        Coroutine runner;
        runner.Start(sv.GetItemList(RequestGetItemList{}, nullptr,
                                    [&](bool ok, std::shared_ptr<ResponseItemData> r) {
                                        if (ok) reply = std::move(r);
                                    }));
        for (int frame = 0; frame < 10 && !reply; ++frame) {
            platform::Time::Advance(1.0f / 60.0f);
            runner.Update();
        }
        runner.Stop();
        platform::Http::Install(nullptr);
        peak = meter.Peak();
        ASSERT_NE(reply, nullptr);
        read = reply->Items.size();
    }
    EXPECT_LE(document, WireJson::MaxDocumentBytes);
    EXPECT_EQ(read, items);
    const double perByte = static_cast<double>(peak) / static_cast<double>(document);
    std::printf("item-list reply: %zu bytes received, %zu deciphered, %zu items, peak %zu bytes, %.2f per byte "
                "deciphered\n",
                received, document, read, peak, perByte);
    EXPECT_LE(perByte, MostBytesPerInputByte);
    platform::Headless::Reset();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
