#pragma once
// Conversions from template JSON to property values. Each answers false when
// the JSON does not fit, so a bad template fails its load instead of guessing.
//   bool, integers, floats, strings, enums (as numbers)
//   Vector2 [x,y], Vector3 [x,y,z], Quaternion as Euler degrees [x,y,z]
//   Color [r,g,b] / [r,g,b,a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   std::vector<T> as an array, std::shared_ptr<Asset type> as a resource path
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/asset/Asset.h"
#include "platform/asset/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

using Json = nlohmann::json;

bool FromJson(const Json& j, Color& out);
bool FromJson(const Json& j, Vector2& out);
bool FromJson(const Json& j, Vector3& out);
bool FromJson(const Json& j, Quaternion& out);
bool FromJson(const Json& j, std::string& out);
bool FromJson(const Json& j, bool& out);

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> bool FromJson(
                                                                     const Json& j, T& out) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!FromJson(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        out = j.get<T>();
        return true;
    } else {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
                out = static_cast<T>(v);
                return true;
            }
            auto v = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            } else {
                if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<T>::max()) return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        return false;
    }
}

template <class T>
bool FromJson(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> values;
    values.reserve(j.size());
    for (const Json& item : j) {
        T value{};
        if (!FromJson(item, value)) return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

template <class T>
requires std::is_base_of_v<Asset, T>
bool FromJson(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return false;
    auto asset = Resources::Load<T>(j.get<std::string>());
    if (!asset) return false;
    out = std::move(asset);
    return true;
}

// Whether T has a FromJson conversion.
template <class T>
concept JsonConvertible = requires(const Json& j, T& v) {
    { FromJson(j, v) } -> std::same_as<bool>;
};

}  // namespace platform
