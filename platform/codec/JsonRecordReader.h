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
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonRecordWriter.h"
#include "platform/codec/OptionalText.h"
#include "platform/codec/TextList.h"

namespace platform {

namespace json_record {

// A parsed document as simdjson lays it out (its documented tape): a 64-bit
// word per value, two for a number, whose top byte names the kind. An array
// or object word holds the index just past its closing word and, above that,
// its element count (saturated); a string word holds an offset into the
// string buffer, where a 32-bit length comes before the text and a zero byte
// after it; simdjson's padding follows the last text, so eight bytes from the
// start of any text may be read. Reading the words directly spares a call
// and a type switch per value.
struct Tape {
    const std::uint64_t* words = nullptr;
    const std::uint8_t* strings = nullptr;

    char Kind(std::size_t at) const { return static_cast<char>(words[at] >> 56); }
    // The index of the value after this one.
    std::size_t After(std::size_t at) const {
        switch (Kind(at)) {
            case '[':
            case '{': return static_cast<std::uint32_t>(words[at]);
            case 'l':
            case 'u':
            case 'd': return at + 2;
            default: return at + 1;
        }
    }
    // At a string.
    std::string_view Text(std::size_t at) const {
        const std::uint8_t* p = strings + (words[at] & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t size = 0;
        std::memcpy(&size, p, sizeof size);
        return {reinterpret_cast<const char*>(p + sizeof size), size};
    }
    // At an array: how many elements it holds.
    std::size_t Count(std::size_t at) const {
        const std::size_t noted = (words[at] >> 32) & simdjson::internal::JSON_COUNT_MASK;
        if (noted < simdjson::internal::JSON_COUNT_MASK) return noted;
        std::size_t n = 0;
        for (std::size_t i = at + 1; Kind(i) != ']'; i = After(i)) ++n;
        return n;
    }
    // At a number: its value, of the kind its word names.
    template <class N>
    N Number(std::size_t at) const {
        N value;
        std::memcpy(&value, &words[at + 1], sizeof value);
        return value;
    }
};

// `fresh`: out holds what a fresh value of its type holds, so a record
// need not be made fresh before it is read.
template <class T>
bool ReadElement(const Tape& tape, std::size_t at, T& out, bool fresh = false);

// What this thread's read may still spend on shared records and their lists.
inline std::size_t& SharedRoom() {
    static thread_local std::size_t room = 0;
    return room;
}
// Shared records are made in blocks of at most this many bytes, counting the
// control block, which the standard library rounds up to whole records.
inline constexpr std::size_t BlockBytes = 960;
inline constexpr std::size_t ControlBytes = 3 * sizeof(void*);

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

    // How far past a document's last byte the parse reads.
    static constexpr std::size_t ReadsPastEnd = 64;

    // The document stays readable until the next Parse. Containers nested
    // more than maxDepth deep are refused. `readable` is how many bytes from
    // the start may be read: when they cover ReadsPastEnd past the document,
    // it is parsed where it lies instead of from a padded copy.
    Status Parse(ByteView bytes, std::size_t maxDepth, std::size_t readable = 0);

    // Reads the parsed object into `out`; false on a field of the wrong type
    // or range (out is then partly read), or when the records of its shared
    // lists and the lists themselves would take more than `sharedRoom` bytes.
    template <class T>
    bool Read(T& out, std::size_t sharedRoom = std::numeric_limits<std::size_t>::max()) const {
        json_record::SharedRoom() = sharedRoom;
        const json_record::Tape tape{_parser.doc.tape.get(), _parser.doc.string_buf.get()};
        return json_record::ReadElement(tape, RootIndex, out);
    }

private:
    // The root value's word; the word before it marks the tape's start.
    static constexpr std::size_t RootIndex = 1;

    simdjson::dom::parser _parser;
};

namespace json_record {

template <class T>
bool ReadInteger(const Tape& tape, std::size_t at, T& out) {
    using Limits = std::numeric_limits<T>;
    switch (tape.Kind(at)) {
        case 'u': {
            const auto u = tape.Number<std::uint64_t>(at);
            if (u > static_cast<std::uint64_t>(Limits::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        case 'l': {
            const auto i = tape.Number<std::int64_t>(at);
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
        case 'd': {
            // A whole number written with a fraction part or an exponent; the
            // bounds keep the conversion defined.
            const auto d = tape.Number<double>(at);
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

inline bool AsDouble(const Tape& tape, std::size_t at, double& out) {
    switch (tape.Kind(at)) {
        case 'd': out = tape.Number<double>(at); return true;
        case 'l': out = static_cast<double>(tape.Number<std::int64_t>(at)); return true;
        case 'u': out = static_cast<double>(tape.Number<std::uint64_t>(at)); return true;
        default: return false;
    }
}

// A key's bytes in two words: its first and last eight, or all of a key
// under eight bytes in the first. Keys are short, so a key of up to 16 bytes
// is matched to a field's name, whose words are made once, by its size and
// two word compares, without a call or a loop.
struct KeyWords {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;

    // Of a field's name: reads its bytes alone.
    static KeyWords Of(std::string_view key) {
        const std::size_t n = key.size();
        const char* x = key.data();
        KeyWords words;
        if (n >= 8) {
            std::memcpy(&words.head, x, 8);
            std::memcpy(&words.tail, x + n - 8, 8);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                words.head |= std::uint64_t{static_cast<unsigned char>(x[i])} << (8 * i);
        }
        return words;
    }
    // Of a key in the document's string buffer, where eight bytes from the
    // start of any text may be read: a short key is one load and a mask.
    static KeyWords OfBuffered(std::string_view key) {
        static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
        const std::size_t n = key.size();
        const char* x = key.data();
        KeyWords words;
        std::memcpy(&words.head, x, 8);
        if (n >= 8)
            std::memcpy(&words.tail, x + n - 8, 8);
        else
            words.head &= (std::uint64_t{1} << (8 * n)) - 1;
        return words;
    }
};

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

// How to read one field of a record: its name, where it lies in the record
// and the reader of its type.
struct FieldSlot {
    // Fields of the commonest kinds are read where the key is found, without
    // a call: 32-bit integers (and enums held in one), floats, strings and
    // optional texts. Text lists are read once all the record's keys are
    // seen, into one block for all.
    enum class Direct : std::uint8_t { No, Int32, Float, String, Text, Texts };

    std::string_view name;
    KeyWords words;
    std::size_t offset = 0;
    bool (*read)(const Tape&, std::size_t, void*, bool fresh) = nullptr;
    // A fresh record's field holds what a fresh value of its type holds.
    bool freshByDefault = false;
    Direct direct = Direct::No;
};

template <class F>
constexpr FieldSlot::Direct DirectKind() {
    if constexpr (std::is_same_v<F, float>) {
        return FieldSlot::Direct::Float;
    } else if constexpr (std::is_same_v<F, std::string>) {
        return FieldSlot::Direct::String;
    } else if constexpr (std::is_same_v<F, OptionalText>) {
        return FieldSlot::Direct::Text;
    } else if constexpr (std::is_same_v<F, TextList>) {
        return FieldSlot::Direct::Texts;
    } else if constexpr (std::is_enum_v<F>) {
        return std::is_same_v<std::underlying_type_t<F>, std::int32_t> ? FieldSlot::Direct::Int32
                                                                       : FieldSlot::Direct::No;
    } else {
        return std::is_same_v<F, std::int32_t> ? FieldSlot::Direct::Int32 : FieldSlot::Direct::No;
    }
}

template <class F>
bool ReadSlot(const Tape& tape, std::size_t at, void* field, bool fresh) {
    return ReadElement(tape, at, *static_cast<F*>(field), fresh);
}

// Whether a nested record's default in its parent writes as a fresh one of
// its type does; only then may its first value be read into it as it stands.
template <class F>
bool WritesAsFresh(const F& field) {
    if constexpr (Record<F>) {
        std::string given;
        std::string fresh;
        return JsonRecordWriter(given).Write(field) && JsonRecordWriter(fresh).Write(F{}) && given == fresh;
    } else {
        return false;
    }
}

// The record's fields, once per type, found from a probe record: a key then
// costs one comparison and one call, not a walk of the field table.
template <class T>
const std::array<FieldSlot, FieldCount<T>>& FieldSlots() {
    static const auto slots = [] {
        std::array<FieldSlot, FieldCount<T>> list{};
        T probe{};
        const char* base = reinterpret_cast<const char*>(std::addressof(probe));
        std::size_t i = 0;
        VisitRecordFields(probe, [&](const char* name, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            const char* at = reinterpret_cast<const char*>(std::addressof(field));
            list[i++] = {name, KeyWords::Of(name), static_cast<std::size_t>(at - base), &ReadSlot<F>,
                         WritesAsFresh(field), DirectKind<F>()};
        });
        return list;
    }();
    return slots;
}

// What a record's read knows of each field: unread, read or failed, or for a
// text list not yet read, the index of its last value past FieldListed.
enum FieldState : std::uint32_t { FieldUnread, FieldRead, FieldFailed, FieldListed };
// Text lists wait for their record's last key while their value's index fits.
inline constexpr std::size_t MostListedIndex = std::numeric_limits<std::uint32_t>::max() - FieldListed;

// Counts the values of the list of texts at `at` into `count` and their
// bytes into `chars`; false when one is neither a text nor null. Texts and
// nulls take one word each.
inline bool MeasureTextList(const Tape& tape, std::size_t at, std::size_t& count, std::size_t& chars) {
    for (std::size_t e = at + 1; tape.Kind(e) != ']'; ++e, ++count) {
        if (tape.Kind(e) == '"')
            chars += tape.Text(e).size();
        else if (tape.Kind(e) != 'n')
            return false;
    }
    return true;
}

// The text lists of a record, from the values its keys last gave them: each
// list of texts and nulls in one shared block, null as an empty list. False
// when any value is another kind, or holds one.
inline bool ReadTextLists(const Tape& tape, const FieldSlot* slots, std::uint32_t* state, std::size_t n,
                          char* record) {
    std::size_t lists = 0;
    std::size_t texts = 0;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (state[i] < FieldListed) continue;
        const std::size_t at = state[i] - FieldListed;
        const char kind = tape.Kind(at);
        if (kind == 'n') {
            *reinterpret_cast<TextList*>(record + slots[i].offset) = TextList();
            state[i] = FieldRead;
            continue;
        }
        if (kind != '[') return false;
        std::size_t count = 0;
        if (!MeasureTextList(tape, at, count, chars)) return false;
        ++lists;
        texts += count;
    }
    TextList::Batch batch(lists, texts, chars);
    for (std::size_t i = 0; i < n; ++i) {
        if (state[i] < FieldListed) continue;
        const std::size_t at = state[i] - FieldListed;
        batch.Begin(tape.Count(at));
        for (std::size_t e = at + 1; tape.Kind(e) != ']'; ++e)
            batch.Add(tape.Kind(e) == '"' ? tape.Text(e) : std::string_view());
        *reinterpret_cast<TextList*>(record + slots[i].offset) = batch.Take();
        state[i] = FieldRead;
    }
    return true;
}

// Into a fresh record: each field holds its default until it is read.
template <class T>
bool ReadRecord(const Tape& tape, std::size_t at, T& out) {
    const char kind = tape.Kind(at);
    if (kind == 'n') return true;
    if (kind != '{') return false;
    constexpr std::size_t N = FieldCount<T>;
    if constexpr (N == 0) {
        return true;
    } else {
        const auto& slots = FieldSlots<T>();
        char* const record = reinterpret_cast<char*>(std::addressof(out));
        // Fields are read in document order, so a key given twice is read
        // twice and its last value stays. A failed read fails the record
        // unless a later value of the key reads.
        // Keys mostly come in table order, so the search starts after the
        // last match. A field read for the first time is as fresh as its
        // record, which spares making a nested record fresh again.
        std::array<std::uint32_t, N> state{};
        bool listed = false;
        std::size_t next = 0;
        for (std::size_t key = at + 1; tape.Kind(key) != '}';) {
            const std::string_view name = tape.Text(key);
            const KeyWords words = KeyWords::OfBuffered(name);
            const std::size_t value = key + 1;
            for (std::size_t step = 0; step < N; ++step) {
                const std::size_t i = next + step < N ? next + step : next + step - N;
                if (slots[i].name.size() != name.size() || slots[i].words.head != words.head ||
                    slots[i].words.tail != words.tail ||
                    (name.size() > 16 && std::memcmp(slots[i].name.data(), name.data(), name.size()) != 0))
                    continue;
                const FieldSlot& slot = slots[i];
                char* const field = record + slot.offset;
                next = i + 1 < N ? i + 1 : 0;
                if (slot.direct == FieldSlot::Direct::Texts && value <= MostListedIndex) {
                    state[i] = FieldListed + static_cast<std::uint32_t>(value);
                    listed = true;
                    break;
                }
                bool read = false;
                if (slot.direct == FieldSlot::Direct::Int32) {
                    // An enum's bytes are its underlying integer's.
                    std::int32_t number = 0;
                    read = ReadInteger(tape, value, number);
                    if (read) std::memcpy(field, &number, sizeof number);
                } else if (slot.direct == FieldSlot::Direct::Float) {
                    read = ReadElement(tape, value, *reinterpret_cast<float*>(field));
                } else if (slot.direct == FieldSlot::Direct::String) {
                    read = ReadElement(tape, value, *reinterpret_cast<std::string*>(field));
                } else if (slot.direct == FieldSlot::Direct::Text) {
                    read = ReadElement(tape, value, *reinterpret_cast<OptionalText*>(field));
                } else {
                    read = slot.read(tape, value, field, state[i] == FieldUnread && slot.freshByDefault);
                }
                state[i] = read ? FieldRead : FieldFailed;
                break;
            }
            key = tape.After(value);
        }
        if (listed && !ReadTextLists(tape, slots.data(), state.data(), N, record)) return false;
        for (const std::uint32_t s : state)
            if (s == FieldFailed) return false;
        return true;
    }
}

template <class T>
bool ReadElement(const Tape& tape, std::size_t at, T& out, [[maybe_unused]] bool fresh) {
    const char kind = tape.Kind(at);
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != 't' && kind != 'f') return false;
        out = kind == 't';
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(tape, at, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(tape, at, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0.0;
        if (!AsDouble(tape, at, d)) return false;
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, OptionalText>) {
        if (kind == 'n') {
            out.reset();
            return true;
        }
        if (kind != '"') return false;
        out.assign(tape.Text(at));
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (kind == 'n') {
            out.reset();
            return true;
        }
        if constexpr (std::is_same_v<typename T::value_type, std::string>) {
            if (kind != '"') return false;
            const std::string_view text = tape.Text(at);
            if (out)
                out->assign(text.data(), text.size());
            else
                out.emplace(text);
            return true;
        }
        typename T::value_type value{};
        if (!ReadElement(tape, at, value, true)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        // Always a record, never an empty slot: null reads as a default one.
        auto record = std::make_shared<typename T::element_type>();
        if (!ReadRecord(tape, at, *record)) return false;
        out = std::move(record);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (kind == 'n') {
            out.clear();
            return true;
        }
        if (kind != '[') return false;
        const std::size_t count = tape.Count(at);
        // Filled in place, like a record.
        T& list = out;
        list.clear();
        if constexpr (IsSharedPtr<typename T::value_type>::value) {
            // Records made in shared blocks: one allocation for many. A block
            // stays under a kilobyte (its control block takes a record's room
            // too): a larger request makes glibc's malloc first sweep every
            // small chunk freed so far, which costs more than it saves. A
            // record too large to share a block has one of its own.
            using Record = typename T::value_type::element_type;
            constexpr std::size_t Units = BlockBytes / sizeof(Record);
            constexpr std::size_t ControlUnits = (ControlBytes + sizeof(Record) - 1) / sizeof(Record);
            constexpr std::size_t Block = Units > ControlUnits + 1 ? Units - ControlUnits : 1;
            if (!TakeSharedRoom(count * sizeof(typename T::value_type))) return false;
            list.reserve(count);
            if constexpr (Block == 1) {
                for (std::size_t i = at + 1; tape.Kind(i) != ']'; i = tape.After(i)) {
                    if (!TakeSharedRoom(sizeof(Record))) return false;
                    auto record = std::make_shared<Record>();
                    if (!ReadRecord(tape, i, *record)) return false;
                    list.push_back(std::move(record));
                }
            } else {
                std::shared_ptr<Record[]> block;
                std::size_t used = 0;
                std::size_t size = 0;
                for (std::size_t i = at + 1; tape.Kind(i) != ']'; i = tape.After(i)) {
                    if (used == size) {
                        const std::size_t left = count - list.size();
                        size = left < Block ? left : Block;
                        if (!TakeSharedRoom(size * sizeof(Record))) return false;
                        block = std::make_shared<Record[]>(size);
                        used = 0;
                    }
                    if (!ReadRecord(tape, i, block[used])) return false;
                    list.emplace_back(block, &block[used]);
                    ++used;
                }
            }
        } else if constexpr (std::is_same_v<typename T::value_type, std::string>) {
            // Made straight from the document's text, with no string between.
            list.reserve(count);
            for (std::size_t i = at + 1; tape.Kind(i) != ']'; ++i) {
                if (tape.Kind(i) == '"') {
                    list.emplace_back(tape.Text(i));
                } else if (tape.Kind(i) == 'n') {
                    list.emplace_back();
                } else {
                    return false;
                }
            }
        } else {
            list.reserve(count);
            for (std::size_t i = at + 1; tape.Kind(i) != ']'; i = tape.After(i)) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool flag = false;
                    if (!ReadElement(tape, i, flag)) return false;
                    list.push_back(flag);
                } else {
                    if (!ReadElement(tape, i, list.emplace_back(), true)) return false;
                }
            }
        }
        return true;
    } else if constexpr (std::is_same_v<T, TextList>) {
        if (kind == 'n') {
            out = TextList();
            return true;
        }
        if (kind != '[') return false;
        // The first pass sizes the block and checks the kinds, the second fills it.
        std::size_t count = 0;
        std::size_t chars = 0;
        if (!MeasureTextList(tape, at, count, chars)) return false;
        TextList::Builder texts(count, chars);
        for (std::size_t i = at + 1; tape.Kind(i) != ']'; ++i)
            texts.Add(tape.Kind(i) == '"' ? tape.Text(i) : std::string_view());
        out = std::move(texts).Take();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind == 'n') {
            out.clear();
            return true;
        }
        if (kind != '"') return false;
        const std::string_view text = tape.Text(at);
        out.assign(text.data(), text.size());
        return true;
    } else {
        static_assert(Record<T>, "a record needs its RECORD_FIELDS table");
        // Read in place, from a fresh record: should it fail, the whole read
        // fails, unless a later value of the key reads into a fresh one again.
        if (!fresh) out = T{};
        return ReadRecord(tape, at, out);
    }
}

}  // namespace json_record

}  // namespace platform
