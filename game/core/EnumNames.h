#pragma once
// Name tables of enumerations, in place of reflection. List the values once,
// in the order the enumeration declares them:
//
//   enum class Priority { None = 0, Normal = 1, Error = 2 };
//   ENUM_NAMES(Priority, None, Normal, Error)        // in the enum's namespace
//
//   class SeqHome {
//       enum class State { Init, Main };
//       CLASS_ENUM_NAMES(State, Init, Main)           // inside the class, any section
//   };
//
// EnumNames<E>() then answers the table: {value, "name"} pairs in that order.
#include <array>
#include <string_view>

#include "game/core/ForEachMacro.h"

template <class E>
struct EnumName {
    E Value;
    std::string_view Name;
};

// The tables are found through argument-dependent lookup of EnumNamesOf, so
// an enumeration nested in a class (even a private one) can carry its table.
template <class E>
concept HasEnumNames = requires { EnumNamesOf(E{}); };

template <class E>
    requires HasEnumNames<E>
constexpr auto EnumNames() {
    return EnumNamesOf(E{});
}

#define QM_ENUM_NAME_ENTRY(Enum, name) EnumName<Enum>{Enum::name, #name},

#define ENUM_NAMES(Enum, ...)                                                  \
    inline constexpr auto EnumNamesOf(Enum) {                                  \
        return std::array{QM_FOR_EACH(QM_ENUM_NAME_ENTRY, Enum, __VA_ARGS__)}; \
    }

#define CLASS_ENUM_NAMES(Enum, ...)                                            \
    friend constexpr auto EnumNamesOf(Enum) {                                  \
        return std::array{QM_FOR_EACH(QM_ENUM_NAME_ENTRY, Enum, __VA_ARGS__)}; \
    }
