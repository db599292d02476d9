#pragma once
// Record field tables for JSON. A record lists its fields once:
//
//   struct RequestBase { int UniqueId = 0; int NextCode = -1; };
//   RECORD_FIELDS(RequestBase, UniqueId, NextCode)
//   struct RequestLogin : RequestBase { std::string Id; };
//   RECORD_FIELDS_DERIVED(RequestLogin, RequestBase, Id)
//
// Writing emits base fields first, then the record's own, in declaration
// order, with enums as numbers. Reading starts from the record as constructed:
// a missing key keeps the default, a key naming no field is ignored, and a
// non-object leaves the record untouched. A value of the wrong JSON type throws
// nlohmann::json::exception; loaders of outside input catch it at their edge.
// The macros go in the record's own namespace so lookup finds them.
#include <nlohmann/json.hpp>

#define QM_RECORD_TO_FIELD(field) j[#field] = v.field;
#define QM_RECORD_FROM_FIELD(field) \
    if (auto it = j.find(#field); it != j.end()) it->get_to(v.field);

#define QM_RECORD_JSON_TEMPLATE \
    template <class BasicJsonType,                                                                  \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>

#define RECORD_FIELDS(Type, ...)                                                     \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        if (!j.is_object()) j = BasicJsonType::object();                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_TO_FIELD, __VA_ARGS__))   \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        if (!j.is_object()) return;                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_FROM_FIELD, __VA_ARGS__)) \
    }

#define RECORD_FIELDS_DERIVED(Type, Base, ...)                                       \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) {   \
        to_json(j, static_cast<const Base&>(v));                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_TO_FIELD, __VA_ARGS__))   \
    }                                                                                \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        from_json(j, static_cast<Base&>(v));                                         \
        if (!j.is_object()) return;                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_RECORD_FROM_FIELD, __VA_ARGS__)) \
    }

// A record with no fields of its own beyond its base.
#define RECORD_FIELDS_BASE_ONLY(Type, Base)                                        \
    QM_RECORD_JSON_TEMPLATE inline void to_json(BasicJsonType& j, const Type& v) { \
        to_json(j, static_cast<const Base&>(v));                                   \
    }                                                                              \
    QM_RECORD_JSON_TEMPLATE inline void from_json(const BasicJsonType& j, Type& v) { \
        from_json(j, static_cast<Base&>(v));                                       \
    }
