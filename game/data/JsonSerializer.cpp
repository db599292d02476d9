#include "game/data/JsonSerializer.h"

namespace Norvik {
namespace {

// Nesting is counted before parsing, outside strings, so a hostile document
// is refused before any tree is built for it.
bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

bool JsonSerializer::NestsWithinLimit(platform::ByteView bytes) {
    return NestingWithin(platform::AsText(bytes), MaxDepth);
}

std::mutex& JsonSerializer::Gate() {
    static std::mutex gate;
    return gate;
}

std::optional<nlohmann::ordered_json> JsonSerializer::ParseObject(platform::ByteView bytes) {
    if (bytes.size() > MaxDocumentBytes) return std::nullopt;
    const std::string_view text = platform::AsText(bytes);
    if (!NestingWithin(text, MaxDepth)) return std::nullopt;
    auto document = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

platform::JsonRecordReader& JsonSerializer::Reader() {
    static thread_local platform::JsonRecordReader reader;
    return reader;
}

void JsonSerializer::DoneReading(std::size_t documentBytes) {
    // The reader keeps buffers of about 14 bytes per byte of its largest
    // document; a large one (a downloaded cache) should not hold on to them.
    constexpr std::size_t KeptBytes = 1024u * 1024u;
    if (documentBytes > KeptBytes) Reader() = platform::JsonRecordReader();
}

}  // namespace Norvik
