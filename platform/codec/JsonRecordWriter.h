#pragma once
// Writes records as compact JSON straight into a text buffer, in one pass over
// their field tables: no tree is built. The text is what the tree adapter's
// dump gives: keys in table order, enums as numbers, an empty std::optional,
// OptionalText or shared pointer as null, strings escaped the same way, floats
// laid out the same way. Only the digits of a float may be fewer: always its
// shortest round-trip form, where the tree, printing it through a double, now
// and then gives more. A string that is not valid UTF-8 fails the whole write.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/codec/JsonRecord.h"

namespace platform {

class JsonRecordWriter {
public:
    // The text is appended to `out`.
    explicit JsonRecordWriter(std::string& out) : _out(out) {}

    // False when a string of the record is not valid UTF-8; the buffer then
    // holds a partial text.
    template <class T>
    bool Write(const T& value);

    void Raw(std::string_view text) { _out.append(text); }
    void Raw(char c) { _out.push_back(c); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Non-finite values are null, as in the tree's dump.
    void Float(float value);
    bool String(std::string_view text);

private:
    template <class T>
    bool WriteRecord(const T& record);

    std::string& _out;
};

template <class T>
bool JsonRecordWriter::Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Raw(value ? std::string_view("true") : std::string_view("false"));
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        Integer(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        Unsigned(value);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        Float(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return String(value);
    } else if constexpr (std::is_same_v<T, OptionalText>) {
        if (!value) {
            Raw("null");
            return true;
        }
        return String(*value);
    } else if constexpr (json_record::IsOptional<T>::value || json_record::IsSharedPtr<T>::value) {
        if (!value) {
            Raw("null");
            return true;
        }
        return Write(*value);
    } else if constexpr (std::is_same_v<T, TextList>) {
        Raw('[');
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) Raw(',');
            if (!String(value[i])) return false;
        }
        Raw(']');
        return true;
    } else if constexpr (json_record::IsVector<T>::value) {
        Raw('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) Raw(',');
            first = false;
            if (!Write(static_cast<const typename T::value_type&>(element))) return false;
        }
        Raw(']');
        return true;
    } else {
        static_assert(json_record::Record<T>, "a record needs its RECORD_FIELDS table");
        return WriteRecord(value);
    }
}

template <class T>
bool JsonRecordWriter::WriteRecord(const T& record) {
    Raw('{');
    bool first = true;
    bool ok = true;
    VisitRecordFields(record, [&](const char* name, const auto& field) {
        if (!ok) return;
        // Field names are identifiers of our own: nothing to escape.
        Raw(first ? std::string_view("\"") : std::string_view(",\""));
        first = false;
        Raw(std::string_view(name));
        Raw("\":");
        ok = Write(field);
    });
    Raw('}');
    return ok;
}

}  // namespace platform
