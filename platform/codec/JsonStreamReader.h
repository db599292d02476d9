#pragma once
// Reads JSON text straight into records (JsonRecord.h) in one pass, holding
// no tree: memory is the records and a little more, whatever the input. It
// accepts exactly what nlohmann's parser accepts (a byte-order mark at the
// start, any depth, integers beyond 64 bits as floats, strict UTF-8) and
// reads by the tree adapter's rules: a missing key keeps the default, an
// unknown key is ignored, the last of a key given twice is the one that
// counts, a nested record or list present is read into a fresh one, null
// reads as empty, and a value of the wrong type or range fails the read.
//
// Records held by shared pointer in a list are made in shared blocks of up
// to SharedBlock records, one allocation per block instead of one per record;
// each pointer keeps its block alive.
#include <algorithm>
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

#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonRecordReader.h"
#include "platform/codec/OptionalText.h"
#include "platform/codec/TextList.h"

namespace platform {

class JsonStreamReader {
public:
    static constexpr std::size_t SharedBlock = 256;
    static constexpr std::size_t TrialElements = 4096;

    explicit JsonStreamReader(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    // Reads the whole text, which must be one JSON object, into `out`. False
    // when the text is not JSON or not an object, or a field does not fit
    // (out is then partly read). `rootKey`, when given, is looked for among
    // the object's own keys: RootKeyFound tells afterwards.
    template <class T>
    bool ReadDocument(T& out, std::string_view rootKey = {}) {
        _rootKey = rootKey;
        _rootKeyFound = false;
        if (!SkipByteOrderMark()) return false;
        SkipSpace();
        if (_p == _end || *_p != '{') return false;
        _atRoot = true;
        const Outcome outcome = ReadRecord(out);
        if (outcome != Outcome::Ok) return false;
        // The tree parser takes a NUL byte for the end of the text.
        SkipSpace();
        return _p == _end || *_p == '\0';
    }
    bool RootKeyFound() const { return _rootKeyFound; }
    // A document whose shared records and their lists would take more than
    // this many bytes is refused before they are made.
    void LimitSharedRoom(std::size_t bytes) { _sharedRoom = bytes; }

private:
    enum class Outcome : std::uint8_t {
        Ok,
        Mismatch,  // valid JSON that does not fit the field
        Broken,    // not JSON: the whole read fails at once
    };
    struct Number {
        enum class Kind : std::uint8_t { Unsigned, Integer, Float } kind = Kind::Unsigned;
        std::uint64_t u = 0;
        std::int64_t i = 0;
        double d = 0.0;
        double AsDouble() const {
            switch (kind) {
                case Kind::Unsigned: return static_cast<double>(u);
                case Kind::Integer: return static_cast<double>(i);
                case Kind::Float: return d;
            }
            return d;
        }
    };

    // Lexer (JsonStreamReader.cpp).
    bool SkipByteOrderMark();
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Next(char c) {
        SkipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }
    char Peek() {
        SkipSpace();
        return _p == _end ? '\0' : *_p;
    }
    // At a quote: the string's text is appended to out (when given).
    bool ReadString(std::string* out);
    // At a quote: the key, a view into the text or into _key when escaped.
    bool ReadKey(std::string_view& key);
    bool ReadNumber(Number& number);
    bool ReadLiteral(std::string_view word);
    // Any one value, checked and dropped.
    bool SkipValue();
    // At '[': the number of elements, counted ahead without checking them.
    std::size_t CountElements() const;
    // Drops a value that does not fit: Mismatch unless it is not JSON.
    Outcome Unfit() { return SkipValue() ? Outcome::Mismatch : Outcome::Broken; }
    static Outcome Worst(Outcome a, Outcome b) { return a > b ? a : b; }

    template <class T>
    static bool FitInteger(const Number& n, T& out) {
        using Limits = std::numeric_limits<T>;
        switch (n.kind) {
            case Number::Kind::Unsigned:
                if (n.u > static_cast<std::uint64_t>(Limits::max())) return false;
                out = static_cast<T>(n.u);
                return true;
            case Number::Kind::Integer:
                if constexpr (std::is_unsigned_v<T>) {
                    if (n.i < 0 || static_cast<std::uint64_t>(n.i) > static_cast<std::uint64_t>(Limits::max()))
                        return false;
                } else {
                    if (n.i < static_cast<std::int64_t>(Limits::min()) || n.i > static_cast<std::int64_t>(Limits::max()))
                        return false;
                }
                out = static_cast<T>(n.i);
                return true;
            case Number::Kind::Float: {
                // The bounds keep the conversion defined.
                constexpr double Upper = std::is_signed_v<T> ? -static_cast<double>(Limits::min())
                                                             : 2.0 * static_cast<double>(Limits::max() / 2 + 1);
                const bool fits = std::is_signed_v<T> ? (n.d >= -Upper && n.d < Upper) : (n.d > -1.0 && n.d < Upper);
                if (!fits) return false;
                out = static_cast<T>(n.d);
                return true;
            }
        }
        return false;
    }

    template <class T>
    Outcome ReadScalarNumber(T& out) {
        if (Peek() != '-' && (Peek() < '0' || Peek() > '9')) return Unfit();
        Number n;
        if (!ReadNumber(n)) return Outcome::Broken;
        if constexpr (std::is_floating_point_v<T>) {
            const double d = n.AsDouble();
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return Outcome::Mismatch;
            out = static_cast<T>(d);
            return Outcome::Ok;
        } else {
            return FitInteger(n, out) ? Outcome::Ok : Outcome::Mismatch;
        }
    }

    template <class T>
    Outcome ReadValue(T& out) {
        using json_record::IsOptional;
        using json_record::IsSharedPtr;
        using json_record::IsVector;
        const char c = Peek();
        if constexpr (std::is_same_v<T, bool>) {
            if (c == 't') return ReadLiteral("true") ? (out = true, Outcome::Ok) : Outcome::Broken;
            if (c == 'f') return ReadLiteral("false") ? (out = false, Outcome::Ok) : Outcome::Broken;
            return Unfit();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            const Outcome outcome = ReadScalarNumber(raw);
            if (outcome == Outcome::Ok) out = static_cast<T>(raw);
            return outcome;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return ReadScalarNumber(out);
        } else if constexpr (IsOptional<T>::value) {
            if (c == 'n') return ReadLiteral("null") ? (out.reset(), Outcome::Ok) : Outcome::Broken;
            typename T::value_type value{};
            const Outcome outcome = ReadValue(value);
            if (outcome == Outcome::Ok) out = std::move(value);
            return outcome;
        } else if constexpr (IsSharedPtr<T>::value) {
            auto record = std::make_shared<typename T::element_type>();
            const Outcome outcome = ReadRecordOrNull(*record);
            if (outcome == Outcome::Ok) out = std::move(record);
            return outcome;
        } else if constexpr (IsVector<T>::value) {
            if (c == 'n') return ReadLiteral("null") ? (out.clear(), Outcome::Ok) : Outcome::Broken;
            if (c != '[') return Unfit();
            T list;
            const Outcome outcome = ReadList(list);
            if (outcome == Outcome::Ok) out = std::move(list);
            return outcome;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (c == 'n') return ReadLiteral("null") ? (out.clear(), Outcome::Ok) : Outcome::Broken;
            if (c != '"') return Unfit();
            std::string text;
            if (!ReadString(&text)) return Outcome::Broken;
            out = std::move(text);
            return Outcome::Ok;
        } else if constexpr (std::is_same_v<T, OptionalText>) {
            if (c == 'n') return ReadLiteral("null") ? (out.reset(), Outcome::Ok) : Outcome::Broken;
            if (c != '"') return Unfit();
            std::string text;
            if (!ReadString(&text)) return Outcome::Broken;
            out.assign(text);
            return Outcome::Ok;
        } else if constexpr (std::is_same_v<T, TextList>) {
            if (c == 'n') return ReadLiteral("null") ? (out = TextList(), Outcome::Ok) : Outcome::Broken;
            if (c != '[') return Unfit();
            return ReadTexts(out);
        } else {
            static_assert(json_record::Record<T>, "a record needs its RECORD_FIELDS table");
            T fresh{};
            const Outcome outcome = ReadRecordOrNull(fresh);
            if (outcome == Outcome::Ok) out = std::move(fresh);
            return outcome;
        }
    }

    // At '['.
    template <class T>
    Outcome ReadList(T& list) {
        using Element = typename T::value_type;
        // Room for every element at once, so the list never grows by copying;
        // but only once the first ones fit, so a long list of the wrong
        // elements costs no room for records it will never hold.
        const std::size_t count = CountElements();
        constexpr bool Shared = json_record::IsSharedPtr<Element>::value;
        if (Shared && !TakeSharedRoom(std::min(count, TrialElements) * sizeof(Element))) return Outcome::Broken;
        list.reserve(std::min(count, TrialElements));
        ++_p;
        if (Next(']')) return Outcome::Ok;
        Outcome outcome = Outcome::Ok;
        [[maybe_unused]] std::shared_ptr<typename SharedElement<Element>::type[]> block;
        [[maybe_unused]] std::size_t used = 0;
        [[maybe_unused]] std::size_t size = 0;
        for (;;) {
            if (outcome != Outcome::Ok) {
                // The list already fails; the rest is only checked.
                if (!SkipValue()) return Outcome::Broken;
            } else if constexpr (json_record::IsSharedPtr<Element>::value) {
                using Record = typename Element::element_type;
                if (used == size) {
                    const std::size_t left = list.capacity() > list.size() ? list.capacity() - list.size() : 1;
                    size = std::min(left, SharedBlock);
                    if (!TakeSharedRoom(size * sizeof(Record))) return Outcome::Broken;
                    block = std::make_shared<Record[]>(size);
                    used = 0;
                }
                outcome = ReadRecordOrNull(block[used]);
                list.emplace_back(block, &block[used]);
                ++used;
            } else {
                Element value{};
                outcome = ReadValue(value);
                list.push_back(std::move(value));
            }
            if (outcome == Outcome::Broken) return outcome;
            if (list.size() == TrialElements && count > TrialElements) {
                if (Shared && !TakeSharedRoom((count - TrialElements) * sizeof(Element))) return Outcome::Broken;
                list.reserve(count);
            }
            if (Next(',')) continue;
            if (Next(']')) return outcome;
            return Outcome::Broken;
        }
    }

    // At '[': a list of texts, each null one empty, as a list of strings reads.
    Outcome ReadTexts(TextList& out) {
        std::string chars;
        std::vector<std::size_t> ends;
        ++_p;
        Outcome outcome = Outcome::Ok;
        if (!Next(']')) {
            for (;;) {
                if (outcome != Outcome::Ok) {
                    // The list already fails; the rest is only checked.
                    if (!SkipValue()) return Outcome::Broken;
                } else {
                    const char c = Peek();
                    if (c == 'n') {
                        if (!ReadLiteral("null")) return Outcome::Broken;
                    } else if (c == '"') {
                        if (!ReadString(&chars)) return Outcome::Broken;
                    } else {
                        outcome = Unfit();
                        if (outcome == Outcome::Broken) return outcome;
                    }
                    ends.push_back(chars.size());
                }
                if (Next(',')) continue;
                if (Next(']')) break;
                return Outcome::Broken;
            }
        }
        if (outcome != Outcome::Ok) return outcome;
        TextList::Builder texts(ends.size(), chars.size());
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            texts.Add(std::string_view(chars).substr(start, end - start));
            start = end;
        }
        out = std::move(texts).Take();
        return Outcome::Ok;
    }

    template <class E>
    struct SharedElement {
        using type = char;
    };
    template <class R>
    struct SharedElement<std::shared_ptr<R>> {
        using type = R;
    };

    // Null keeps the defaults; an object is read into `out` as it stands.
    template <class T>
    Outcome ReadRecordOrNull(T& out) {
        const char c = Peek();
        if (c == 'n') return ReadLiteral("null") ? Outcome::Ok : Outcome::Broken;
        if (c != '{') return Unfit();
        return ReadRecord(out);
    }

    // At '{'.
    template <class T>
    Outcome ReadRecord(T& out) {
        constexpr std::size_t N = json_record::FieldCount<T>;
        const bool root = _atRoot;
        _atRoot = false;
        ++_p;
        if (Next('}')) return Outcome::Ok;
        // What the last value of each key gave.
        std::array<Outcome, N == 0 ? 1 : N> given{};
        std::size_t next = 0;
        for (;;) {
            SkipSpace();
            std::string_view key;
            if (_p == _end || *_p != '"' || !ReadKey(key) || !Next(':')) return Outcome::Broken;
            if (root && !_rootKey.empty() && key == _rootKey) _rootKeyFound = true;
            std::size_t index = N;
            if constexpr (N > 0) {
                const auto& names = json_record::FieldNames<T>();
                for (std::size_t step = 0; step < N; ++step) {
                    const std::size_t i = next + step < N ? next + step : next + step - N;
                    if (names[i] != key) continue;
                    index = i;
                    next = i + 1 < N ? i + 1 : 0;
                    break;
                }
            }
            Outcome outcome = Outcome::Ok;
            if (index == N) {
                if (!SkipValue()) return Outcome::Broken;
            } else {
                std::size_t i = 0;
                VisitRecordFields(out, [&](const char*, auto& field) {
                    if (i++ == index) outcome = ReadValue(field);
                });
                if (outcome == Outcome::Broken) return outcome;
                given[index] = outcome;
            }
            if (Next(',')) continue;
            if (Next('}')) break;
            return Outcome::Broken;
        }
        Outcome outcome = Outcome::Ok;
        for (const Outcome g : given) outcome = Worst(outcome, g);
        return outcome;
    }

    bool TakeSharedRoom(std::size_t bytes) {
        if (bytes > _sharedRoom) return false;
        _sharedRoom -= bytes;
        return true;
    }

    const char* _p;
    const char* _end;
    std::size_t _sharedRoom = std::numeric_limits<std::size_t>::max();
    std::string _key;
    std::string _number;
    std::string_view _rootKey;
    bool _rootKeyFound = false;
    bool _atRoot = false;
};

}  // namespace platform
