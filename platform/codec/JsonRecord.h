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
// std::optional. A value of the wrong JSON type, or a number that does not fit
// its field, throws nlohmann::json::exception; loaders of outside input catch
// it at their edge.
// Enums in records need a fixed underlying type, since any number may arrive.
// The macros go in the record's own namespace so lookup finds them.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::json_record {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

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

}  // namespace platform::json_record

#define QM_RECORD_TO_FIELD(field) ::platform::json_record::WriteValue(j[#field], v.field);
#define QM_RECORD_FROM_FIELD(field) \
    if (auto it = j.find(#field); it != j.end()) ::platform::json_record::ReadValue(*it, v.field);

#define QM_RECORD_JSON_TEMPLATE    \
    template <class BasicJsonType, \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>

// Null keeps the defaults; any other value that is not an object is a wrong type.
#define QM_RECORD_FROM_OBJECT_GUARD \
    if (j.is_null()) return;        \
    if (!j.is_object()) ::platform::json_record::ThrowWrongType(j, "object");

#define RECORD_FIELDS(Type, ...)                                                     \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        if (!j.is_object()) j = BasicJsonType::object();                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_TO_FIELD, __VA_ARGS__))   \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        QM_RECORD_FROM_OBJECT_GUARD                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_FROM_FIELD, __VA_ARGS__)) \
    }

#define RECORD_FIELDS_DERIVED(Type, Base, ...)                                       \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        to_json(j, static_cast<const Base&>(v));                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_TO_FIELD, __VA_ARGS__))   \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        from_json(j, static_cast<Base&>(v));                                         \
        QM_RECORD_FROM_OBJECT_GUARD                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_FROM_FIELD, __VA_ARGS__)) \
    }

// A record with no fields of its own beyond its base.
#define RECORD_FIELDS_BASE_ONLY(Type, Base)                                          \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        to_json(j, static_cast<const Base&>(v));                                     \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        from_json(j, static_cast<Base&>(v));                                         \
    }
