#pragma once
// Reads a JSON document straight into records through their field tables
// (JsonRecord.h), with the same rules as the tree adapter: a missing key keeps
// the default, an unknown key is ignored, a key given twice counts with its
// last value, a nested record or list present in the document is read into a
// fresh one, null reads as empty, and a value of the wrong type or out of its
// field's range fails the whole read.
//
// The document is parsed once by simdjson, which validates all of it (UTF-8,
// grammar, nesting) before any field is read. It refuses a little more than
// the tree parser does (a byte-order mark, integers beyond 64 bits); callers
// that must accept those hand a refused text to the stream reader
// (JsonStreamReader.h). It is the fast way, not the lean one: its buffers
// take about 14 bytes per byte of document.
#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/codec/JsonRecord.h"

namespace platform {

namespace json_record {
template <class T>
bool ReadElement(simdjson::dom::element e, T& out);

// What this thread's read may still spend on shared records and their lists.
inline std::size_t& SharedRoom() {
    static thread_local std::size_t room = 0;
    return room;
}
inline bool TakeSharedRoom(std::size_t bytes) {
    if (bytes > SharedRoom()) return false;
    SharedRoom() -= bytes;
    return true;
}
}  // namespace json_record

class JsonRecordReader {
public:
    enum class Status {
        Parsed,       // a JSON object, ready to read
        NotAnObject,  // valid JSON of another kind
        TooDeep,      // nested deeper than the limit
        Refused,      // not JSON to simdjson
    };

    // The document stays readable until the next Parse. Containers nested
    // more than maxDepth deep are refused.
    Status Parse(ByteView bytes, std::size_t maxDepth);

    // Reads the parsed object into `out`; false on a field of the wrong type
    // or range (out is then partly read), or when the records of its shared
    // lists and the lists themselves would take more than `sharedRoom` bytes.
    template <class T>
    bool Read(T& out, std::size_t sharedRoom = std::numeric_limits<std::size_t>::max()) const {
        json_record::SharedRoom() = sharedRoom;
        return json_record::ReadElement(_root, out);
    }

private:
    simdjson::dom::parser _parser;
    simdjson::dom::element _root;
};

namespace json_record {

using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

template <class T>
bool ReadInteger(Element e, T& out) {
    using Limits = std::numeric_limits<T>;
    switch (e.type()) {
        case ElementType::UINT64: {
            const std::uint64_t u = e.get_uint64().value_unsafe();
            if (u > static_cast<std::uint64_t>(Limits::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        case ElementType::INT64: {
            const std::int64_t i = e.get_int64().value_unsafe();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))
                    return false;
            } else {
                if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max()))
                    return false;
            }
            out = static_cast<T>(i);
            return true;
        }
        case ElementType::DOUBLE: {
            // A whole number written with a fraction part or an exponent; the
            // bounds keep the conversion defined.
            const double d = e.get_double().value_unsafe();
            constexpr double Upper = std::is_signed_v<T> ? -static_cast<double>(Limits::min())
                                                         : 2.0 * static_cast<double>(Limits::max() / 2 + 1);
            const bool fits = std::is_signed_v<T> ? (d >= -Upper && d < Upper) : (d > -1.0 && d < Upper);
            if (!fits) return false;
            out = static_cast<T>(d);
            return true;
        }
        default:
            return false;
    }
}

inline bool AsDouble(Element e, double& out) {
    switch (e.type()) {
        case ElementType::DOUBLE: out = e.get_double().value_unsafe(); return true;
        case ElementType::INT64: out = static_cast<double>(e.get_int64().value_unsafe()); return true;
        case ElementType::UINT64: out = static_cast<double>(e.get_uint64().value_unsafe()); return true;
        default: return false;
    }
}

// The record's field names, once per type, for matching keys to fields.
template <class T>
const std::array<std::string_view, FieldCount<T>>& FieldNames() {
    static const auto names = [] {
        std::array<std::string_view, FieldCount<T>> list{};
        const T probe{};
        std::size_t i = 0;
        VisitRecordFields(probe, [&](const char* name, const auto&) { list[i++] = name; });
        return list;
    }();
    return names;
}

template <class T>
bool ReadRecord(Element e, T& out) {
    if (e.is_null()) return true;
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS) return false;
    constexpr std::size_t N = FieldCount<T>;
    if constexpr (N == 0) {
        return true;
    } else {
        const auto& names = FieldNames<T>();
        // The value each field takes: the last one given for its key. Keys
        // mostly come in table order, so the search starts after the last match.
        std::array<Element, N> values;
        std::array<bool, N> given{};
        std::size_t next = 0;
        for (const auto field : object) {
            for (std::size_t step = 0; step < N; ++step) {
                const std::size_t i = next + step < N ? next + step : next + step - N;
                if (names[i] != field.key) continue;
                values[i] = field.value;
                given[i] = true;
                next = i + 1 < N ? i + 1 : 0;
                break;
            }
        }
        std::size_t i = 0;
        bool ok = true;
        VisitRecordFields(out, [&](const char*, auto& value) {
            if (ok && given[i]) ok = ReadElement(values[i], value);
            ++i;
        });
        return ok;
    }
}

template <class T>
bool ReadElement(Element e, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (e.type() != ElementType::BOOL) return false;
        out = e.get_bool().value_unsafe();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(e, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(e, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0.0;
        if (!AsDouble(e, d)) return false;
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (e.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadElement(e, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Always a record, never an empty slot: null reads as a default one.
        auto record = std::make_shared<typename T::element_type>();
        if (!ReadRecord(e, *record)) return false;
        out = std::move(record);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (e.is_null()) {
            out.clear();
            return true;
        }
        simdjson::dom::array array;
        if (e.get_array().get(array) != simdjson::SUCCESS) return false;
        T list;
        if constexpr (IsSharedPtr<typename T::value_type>::value) {
            // Records made in shared blocks: one allocation for many.
            using Record = typename T::value_type::element_type;
            if (!TakeSharedRoom(array.size() * sizeof(typename T::value_type))) return false;
            list.reserve(array.size());
            constexpr std::size_t Block = 256;
            std::shared_ptr<Record[]> block;
            std::size_t used = 0;
            std::size_t size = 0;
            for (const Element element : array) {
                if (used == size) {
                    const std::size_t left = list.capacity() > list.size() ? list.capacity() - list.size() : 1;
                    size = left < Block ? left : Block;
                    if (!TakeSharedRoom(size * sizeof(Record))) return false;
                    block = std::make_shared<Record[]>(size);
                    used = 0;
                }
                if (!ReadRecord(element, block[used])) return false;
                list.emplace_back(block, &block[used]);
                ++used;
            }
        } else {
            list.reserve(array.size());
            for (const Element element : array) {
                typename T::value_type value{};
                if (!ReadElement(element, value)) return false;
                list.push_back(std::move(value));
            }
        }
        out = std::move(list);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (e.is_null()) {
            out.clear();
            return true;
        }
        std::string_view text;
        if (e.get_string().get(text) != simdjson::SUCCESS) return false;
        out.assign(text.data(), text.size());
        return true;
    } else {
        static_assert(Record<T>, "a record needs its RECORD_FIELDS table");
        T fresh{};
        if (!ReadRecord(e, fresh)) return false;
        out = std::move(fresh);
        return true;
    }
}

}  // namespace json_record

}  // namespace platform
