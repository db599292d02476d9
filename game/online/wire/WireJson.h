#pragma once
// The JSON text of wire records: written with base fields first in field
// order, read into a freshly made record. A reply that is too large, is not a
// JSON object or holds a value of the wrong type reads as the record's
// defaults, which is a refused reply (ResCode -1) without a next code; it
// never throws.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/online/wire/ResponseBase.h"
#include "platform/codec/JsonStreamReader.h"

namespace WireJson {

// Replies beyond this are refused rather than parsed.
inline constexpr std::size_t MaxDocumentBytes = 4u << 20;

template <class T>
std::string Write(const T& record) {
    nlohmann::ordered_json document = record;
    // A text that is not valid UTF-8 is written with replacement marks rather
    // than failing the request.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// True when the text was a JSON object that fits the record. On false the
// record holds its defaults.
// Read in one pass without a tree, so a reply costs about what its records do.
template <class T>
bool Read(std::string_view text, T& record) {
    record = T{};
    bool read = false;
    bool hasNextCode = false;
    if (text.size() <= MaxDocumentBytes) {
        platform::JsonStreamReader reader(text);
        read = reader.ReadDocument(record, "NextCode");
        if (read) {
            hasNextCode = reader.RootKeyFound();
        } else {
            record = T{};
        }
    }
    if constexpr (std::is_base_of_v<ResponseBase, T>) record.SetHasNextCode(read && hasNextCode);
    return read;
}

}  // namespace WireJson
