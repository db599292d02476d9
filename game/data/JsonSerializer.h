#pragma once
// Records to JSON bytes and back, plain or enciphered, in memory or in files.
// Records describe their fields with RECORD_FIELDS (platform/codec/JsonRecord.h);
// the text is compact UTF-8 with the keys in declaration order.
//
// Everything read here may come from outside (a damaged file, a shipped
// resource, a reply), so every failure is a result: text that is not JSON,
// is not an object, nests deeper than MaxDepth, exceeds MaxDocumentBytes,
// holds a value of the wrong type for a field, or does not decipher.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/Encrypt.h"
#include "platform/codec/Bytes.h"
#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonRecordReader.h"
#include "platform/codec/JsonRecordWriter.h"
#include "platform/codec/JsonStreamReader.h"
#include "platform/device/FileSystem.h"

namespace Norvik {

enum class LoadStatus {
    Loaded,
    Missing,  // no such file: the normal first start
    Damaged,  // the file exists but does not read, decipher or parse
};

template <class T>
struct LoadResult {
    LoadStatus Status = LoadStatus::Missing;
    std::optional<T> Record;
};

class JsonSerializer {
public:
    static constexpr std::size_t MaxDocumentBytes = 64u * 1024u * 1024u;
    static constexpr int MaxDepth = 64;
    // The records of shared lists (and the lists) may take this many bytes
    // per byte of document, beyond a floor for small ones. A real record is
    // written out with most of its fields and takes about a byte per byte; a
    // document of empty records would take a few hundred, which a phone
    // meets with an out-of-memory kill, so it is refused before they are made.
    static constexpr std::size_t SharedRecordBytesPerByte = 4;
    static constexpr std::size_t SharedRecordFloorBytes = 1024u * 1024u;

    template <class T>
    static std::optional<platform::Bytes> Serialize(const T& obj);
    template <class T>
    static std::optional<T> Deserialize(platform::ByteView bytes);
    // The same, parsing the bytes where they lie when the vector's spare room
    // holds the parser's padding: a large document is then not copied first.
    template <class T>
    static std::optional<T> Deserialize(const platform::Bytes& bytes) {
        return DeserializeWithin<T>(bytes, bytes.capacity());
    }
    template <class T>
    static std::optional<T> DeserializeDec(platform::ByteView bytes);
    // None for a missing or empty file as well as for a damaged one.
    template <class T>
    static std::optional<T> DeserializeDec(const std::string& path);

    // Serialises, enciphers and writes atomically; data holds the enciphered
    // bytes afterwards. False when any step fails; the previous file is then intact.
    template <class T>
    static bool SaveToJson(const std::string& path, const T& obj, platform::Bytes& data);
    // data holds the deciphered bytes afterwards (when deciphering succeeded).
    template <class T>
    static LoadResult<T> LoadFromJson(const std::string& path, platform::Bytes& data);

    // The parsed document when it is a JSON object within the limits.
    static std::optional<nlohmann::ordered_json> ParseObject(platform::ByteView bytes);

private:
    template <class T>
    static std::optional<std::string> SerializeText(const T& obj);
    // `readable`: how many bytes from the start of `bytes` may be read.
    template <class T>
    static std::optional<T> DeserializeWithin(platform::ByteView bytes, std::size_t readable);
    // This thread's document reader, reused from document to document.
    static platform::JsonRecordReader& Reader();
    // At most MaxDepth arrays and objects inside one another, counted outside strings.
    static bool NestsWithinLimit(platform::ByteView bytes);
    // Gives back the reader's buffers after an unusually large document.
    static void DoneReading(std::size_t documentBytes);
    // Serialises parsing in LoadFromJson.
    static std::mutex& Gate();
};

template <class T>
std::optional<std::string> JsonSerializer::SerializeText(const T& obj) {
    // The last size of this record type: one allocation in the usual case.
    static thread_local std::size_t expected = 256;
    std::string text;
    text.reserve(expected);
    if (!platform::JsonRecordWriter(text).Write(obj)) return std::nullopt;
    expected = text.size() + text.size() / 8;
    return text;
}

template <class T>
std::optional<platform::Bytes> JsonSerializer::Serialize(const T& obj) {
    auto text = SerializeText(obj);
    if (!text) return std::nullopt;
    return platform::Bytes(text->begin(), text->end());
}

template <class T>
std::optional<T> JsonSerializer::Deserialize(platform::ByteView bytes) {
    return DeserializeWithin<T>(bytes, bytes.size());
}

template <class T>
std::optional<T> JsonSerializer::DeserializeWithin(platform::ByteView bytes, std::size_t readable) {
    if (bytes.size() > MaxDocumentBytes) return std::nullopt;
    const std::size_t sharedRoom = std::max(SharedRecordFloorBytes, SharedRecordBytesPerByte * bytes.size());
    T record{};
    {
        // The document reader counts only containers that hold something, so
        // at a depth of MaxDepth it passes at most MaxDepth containers in all,
        // which the limit allows; anything deeper is counted exactly below.
        platform::JsonRecordReader& reader = Reader();
        const auto status = reader.Parse(bytes, MaxDepth, readable);
        if (status == platform::JsonRecordReader::Status::Parsed) {
            const bool read = reader.Read(record, sharedRoom);
            DoneReading(bytes.size());
            if (!read) return std::nullopt;
            return record;
        }
        DoneReading(bytes.size());
        if (status == platform::JsonRecordReader::Status::NotAnObject) return std::nullopt;
    }
    // The stream reader takes what the tree parser takes (a byte-order mark,
    // integers beyond 64 bits, a document nested to the limit) and refuses
    // the rest: it has the last word, without building a tree.
    if (!NestsWithinLimit(bytes)) return std::nullopt;
    record = T{};
    platform::JsonStreamReader stream(platform::AsText(bytes));
    stream.LimitSharedRoom(sharedRoom);
    if (!stream.ReadDocument(record)) return std::nullopt;
    return record;
}

template <class T>
std::optional<T> JsonSerializer::DeserializeDec(platform::ByteView bytes) {
    auto plain = Encrypt::Dec(bytes);
    if (!plain) return std::nullopt;
    return Deserialize<T>(*plain);
}

template <class T>
std::optional<T> JsonSerializer::DeserializeDec(const std::string& path) {
    // The enciphered bytes go before parsing: one copy of a large file at a time.
    std::optional<platform::Bytes> plain;
    {
        auto bytes = platform::FileSystem::ReadAll(path);
        if (!bytes || bytes->empty()) return std::nullopt;
        plain = Encrypt::Dec(platform::ByteView(*bytes));
    }
    if (!plain) return std::nullopt;
    return Deserialize<T>(*plain);
}

template <class T>
bool JsonSerializer::SaveToJson(const std::string& path, const T& obj, platform::Bytes& data) {
    auto json = SerializeText(obj);
    if (!json) return false;
    auto cipher = Encrypt::Enc(platform::AsBytes(*json));
    if (!cipher) return false;
    data = std::move(*cipher);
    return platform::FileSystem::WriteAtomic(path, data);
}

template <class T>
LoadResult<T> JsonSerializer::LoadFromJson(const std::string& path, platform::Bytes& data) {
    if (!platform::FileSystem::Exists(path)) return {LoadStatus::Missing, std::nullopt};
    std::optional<platform::Bytes> plain;
    {
        auto bytes = platform::FileSystem::ReadAll(path);
        if (!bytes) return {LoadStatus::Damaged, std::nullopt};
        plain = Encrypt::Dec(platform::ByteView(*bytes));
    }
    if (!plain) return {LoadStatus::Damaged, std::nullopt};
    data = std::move(*plain);
    std::lock_guard<std::mutex> lock(Gate());
    auto record = Deserialize<T>(data);
    if (!record) return {LoadStatus::Damaged, std::nullopt};
    return {LoadStatus::Loaded, std::move(record)};
}

}  // namespace Norvik
