/*
 * Parses bytes into the simdjson tape that Read later walks, and sorts failures into statuses.
 */
#include "platform/codec/JsonRecordReader.h"

#include <algorithm>

namespace platform {

JsonRecordReader::Status JsonRecordReader::Parse(ByteView bytes, std::size_t maxDepth, std::size_t readable) {
    if (bytes.empty()) return Status::Refused;
    // Buffers are reused between calls; a changed depth limit reallocates without shrinking them.
    if (_parser.max_depth() != maxDepth || _parser.capacity() < bytes.size()) {
        if (_parser.allocate(std::max(bytes.size(), _parser.capacity()), maxDepth) != simdjson::SUCCESS)
            return Status::Refused;
    }
    simdjson::dom::element root;
    // simdjson reads as far as its padding past the last byte; what lies there never counts.
    static_assert(ReadsPastEnd == simdjson::SIMDJSON_PADDING);
    // The size test goes first because the unsigned subtraction would wrap. For 100 bytes, 164
    // readable parses in place; 163 takes a padded copy.
    const bool padded = readable >= bytes.size() && readable - bytes.size() >= ReadsPastEnd;
    const auto error =
        _parser.parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), !padded).get(root);
    if (error == simdjson::DEPTH_ERROR) return Status::TooDeep;
    if (error != simdjson::SUCCESS) return Status::Refused;
    // Read would take a root null for an empty record; only this status tells them apart.
    return root.is_object() ? Status::Parsed : Status::NotAnObject;
}

}  // namespace platform
