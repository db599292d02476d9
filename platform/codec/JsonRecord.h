#pragma once
// Record field tables for JSON. A record lists its fields once:
//
//   struct RequestBase { int UniqueId = 0; int NextCode = -1; };
//   RECORD_FIELDS(RequestBase, UniqueId, NextCode)
//   struct RequestLogin : RequestBase { std::string Id; };
//   RECORD_FIELDS_DERIVED(RequestLogin, RequestBase, Id)
//
// Writing emits base fields first, then the record's own, in declaration
// order, with enums as numbers, floats in their shortest round-trip form and
// an empty std::optional as null. Reading starts from the record as
// constructed: a missing key keeps the default, a key naming no field is
// ignored. A present nested record or list is read into a fresh one, so it
// replaces the default as a whole. Null reads as an empty string or list and
// as a default record; a field that must tell null from empty is a
// std::optional or an OptionalText. A value of the wrong JSON type, or a
// number that does not fit its field, is a failure.
//
// The macros declare the table once, as a visitor over (name, field) pairs;
// the streaming writer (JsonRecordWriter.h), the document reader
// (JsonRecordReader.h) and the nlohmann tree adapter below all walk it. The
// tree adapter throws nlohmann::json::exception on a failure; loaders of
// outside input catch it at their edge.
// Enums in records need a fixed underlying type, since any number may arrive.
// The macros go in the record's own namespace so lookup finds them.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codec/OptionalText.h"
#include "platform/codec/TextList.h"

namespace platform::json_record {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class J>
[[noreturn]] void ThrowOutOfRange(const J& j) {
    throw nlohmann::detail::out_of_range::create(406, "number does not fit the field", &j);
}

template <class J>
[[noreturn]] void ThrowWrongType(const J& j, const char* expected) {
    throw nlohmann::detail::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + j.type_name(), &j);
}

template <class T, class J>
void ReadValue(const J& j, T& out);

template <class T, class J>
void ReadInteger(const J& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        const auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) ThrowOutOfRange(j);
        out = static_cast<T>(u);
    } else if (j.is_number_integer()) {
        const auto i = j.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))
                ThrowOutOfRange(j);
        } else {
            if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max()))
                ThrowOutOfRange(j);
        }
        out = static_cast<T>(i);
    } else if (j.is_number_float()) {
        // A whole number written with a fraction part or an exponent; the
        // bounds keep the conversion defined.
        const double d = j.template get<double>();
        constexpr double Upper = std::is_signed_v<T> ? -static_cast<double>(Limits::min())
                                                     : 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        const bool fits = std::is_signed_v<T> ? (d >= -Upper && d < Upper) : (d > -1.0 && d < Upper);
        if (!fits) ThrowOutOfRange(j);
        out = static_cast<T>(d);
    } else {
        ThrowWrongType(j, "number");
    }
}

template <class T, class J>
void ReadValue(const J& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowWrongType(j, "boolean");
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ThrowWrongType(j, "number");
        const double d = j.template get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            ThrowOutOfRange(j);
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, OptionalText>) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ThrowWrongType(j, "string");
        out.assign(j.template get_ref<const std::string&>());
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            ReadValue(j, value);
            out = std::move(value);
        }
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) ThrowWrongType(j, "array");
        T list;
        list.reserve(j.size());
        for (const auto& element : j) {
            typename T::value_type value{};
            ReadValue(element, value);
            list.push_back(std::move(value));
        }
        out = std::move(list);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_string()) ThrowWrongType(j, "string");
        out = j.template get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, TextList>) {
        // As a list of strings: null for the list is empty, and so is a null text.
        if (j.is_null()) {
            out = TextList();
            return;
        }
        if (!j.is_array()) ThrowWrongType(j, "array");
        std::size_t chars = 0;
        for (const auto& element : j) {
            if (element.is_null()) continue;
            if (!element.is_string()) ThrowWrongType(element, "string");
            chars += element.template get_ref<const std::string&>().size();
        }
        TextList::Builder texts(j.size(), chars);
        for (const auto& element : j)
            texts.Add(element.is_null() ? std::string_view() : element.template get_ref<const std::string&>());
        out = std::move(texts).Take();
    } else {
        // A nested record, read into a fresh one.
        T fresh{};
        j.get_to(fresh);
        out = std::move(fresh);
    }
}

// The shortest decimal that reads back as the same float, held as a double
// so the writer prints those digits and not the float's binary expansion.
inline double ShortestFloat(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, f);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

template <class J, class T>
void WriteValue(J& j, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        j = ShortestFloat(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            WriteValue(j, *value);
        } else {
            j = nullptr;
        }
    } else if constexpr (std::is_same_v<T, OptionalText>) {
        if (value) {
            j = std::string(*value);
        } else {
            j = nullptr;
        }
    } else if constexpr (std::is_same_v<T, TextList>) {
        j = J::array();
        for (const std::string_view text : value) j.push_back(std::string(text));
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        j = J::array();
        for (const auto& element : value) {
            J item;
            WriteValue(item, element);
            j.push_back(std::move(item));
        }
    } else {
        j = value;
    }
}

// The base part of a record, as const as the record.
template <class Base, class T>
auto& AsBase(T& v) {
    if constexpr (std::is_const_v<T>)
        return static_cast<const Base&>(v);
    else
        return static_cast<Base&>(v);
}

// The field table of a record, as the macros below declare it: the visitor
// sees base fields first, then the record's own, in declaration order.
template <class T>
constexpr std::size_t FieldCount = RecordFieldCount(static_cast<const T*>(nullptr));

template <class T>
concept Record = requires(const T& v) { RecordFieldCount(static_cast<const T*>(nullptr)); };

// Tree form: nlohmann documents, for code that already holds a parsed tree.
template <class J, class T>
void RecordToTree(J& j, const T& v) {
    if (!j.is_object()) j = J::object();
    VisitRecordFields(v, [&j](const char* name, const auto& field) { WriteValue(j[name], field); });
}

template <class J, class T>
void RecordFromTree(const J& j, T& v) {
    // Null keeps the defaults; any other value that is not an object is a wrong type.
    if (j.is_null()) return;
    if (!j.is_object()) ThrowWrongType(j, "object");
    VisitRecordFields(v, [&j](const char* name, auto& field) {
        if (auto it = j.find(name); it != j.end()) ReadValue(*it, field);
    });
}

}  // namespace platform::json_record

#define QM_RECORD_VISIT_FIELD(field) visit(#field, v.field);
#define QM_RECORD_COUNT_FIELD(field) +1

#define QM_RECORD_JSON_TEMPLATE    \
    template <class BasicJsonType, \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>

// The tree adapter every record gets, written in terms of its visitor.
#define QM_RECORD_TREE_FUNCTIONS(Type)                                               \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        ::platform::json_record::RecordToTree(j, v);                                 \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        ::platform::json_record::RecordFromTree(j, v);                               \
    }

// A record whose tree is large declares its adapter here for the two document
// types and compiles it once, with QM_RECORD_TREE_DEFINITIONS in its own source:
// a template per including file would instantiate the whole tree in each.
#define QM_RECORD_TREE_DECLARATIONS(Type)                    \
    void to_json(nlohmann::json& j, const Type& v);          \
    void to_json(nlohmann::ordered_json& j, const Type& v);  \
    void from_json(const nlohmann::json& j, Type& v);        \
    void from_json(const nlohmann::ordered_json& j, Type& v);

#define QM_RECORD_TREE_DEFINITIONS(Type)                                                                  \
    void to_json(nlohmann::json& j, const Type& v) { ::platform::json_record::RecordToTree(j, v); }       \
    void to_json(nlohmann::ordered_json& j, const Type& v) { ::platform::json_record::RecordToTree(j, v); } \
    void from_json(const nlohmann::json& j, Type& v) { ::platform::json_record::RecordFromTree(j, v); }   \
    void from_json(const nlohmann::ordered_json& j, Type& v) { ::platform::json_record::RecordFromTree(j, v); }

// The visitor in both constnesses; `Visits` is the body, calling visit(name, v.field).
#define QM_RECORD_VISITORS(Type, Visits)                                            \
    template <class Visitor>                                                        \
    inline void VisitRecordFields(Type& v, Visitor&& visit) {                       \
        Visits                                                                      \
    }                                                                               \
    template <class Visitor>                                                        \
    inline void VisitRecordFields(const Type& v, Visitor&& visit) {                 \
        Visits                                                                      \
    }

#define RECORD_FIELDS(Type, ...)                                                                \
    QM_RECORD_VISITORS(Type, NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_VISIT_FIELD, __VA_ARGS__))) \
    constexpr std::size_t RecordFieldCount(const Type*) {                                       \
        return 0 NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_COUNT_FIELD, __VA_ARGS__)); \
    }                                                                                           \
    QM_RECORD_TREE_FUNCTIONS(Type)

#define RECORD_FIELDS_DERIVED(Type, Base, ...)                                                  \
    QM_RECORD_VISITORS(Type, VisitRecordFields(::platform::json_record::AsBase<Base>(v), visit);             \
                       NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_VISIT_FIELD, __VA_ARGS__))) \
    constexpr std::size_t RecordFieldCount(const Type*) {                                       \
        return RecordFieldCount(static_cast<const Base*>(nullptr))                              \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_COUNT_FIELD, __VA_ARGS__));      \
    }                                                                                           \
    QM_RECORD_TREE_FUNCTIONS(Type)

// RECORD_FIELDS with the tree adapter compiled once (QM_RECORD_TREE_DEFINITIONS).
#define RECORD_FIELDS_COMPILED_ONCE(Type, ...)                                                  \
    QM_RECORD_VISITORS(Type, NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_VISIT_FIELD, __VA_ARGS__))) \
    constexpr std::size_t RecordFieldCount(const Type*) {                                       \
        return 0 NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_COUNT_FIELD, __VA_ARGS__)); \
    }                                                                                           \
    QM_RECORD_TREE_DECLARATIONS(Type)

// A record with no fields of its own beyond its base.
#define RECORD_FIELDS_BASE_ONLY(Type, Base)                                         \
    QM_RECORD_VISITORS(Type, VisitRecordFields(::platform::json_record::AsBase<Base>(v), visit);) \
    constexpr std::size_t RecordFieldCount(const Type*) {                           \
        return RecordFieldCount(static_cast<const Base*>(nullptr));                 \
    }                                                                               \
    QM_RECORD_TREE_FUNCTIONS(Type)
