/*
 * Converts JSON to colours, vectors, rotations, strings and booleans, answering false when type or
 * shape does not fit. Results are gathered in locals and assigned at the end, so a refused value
 * leaves the output as it was. Numeric arrays share one helper, and rotations go through the
 * Vector3 overload.
 */
#include "platform/asset/JsonValue.h"

namespace platform {

namespace {
// Needs exactly count numbers. A failure midway leaves out partly written, so callers pass a local
// array.
bool Numbers(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FromJson(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float channels[4] = {0, 0, 0, 1};
        // "#ff8000" has 7 characters, so i runs from 0 to 2 and gives 1, 128/255 (about 0.502) and
        // 0; alpha keeps its preset 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]);
            int lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    // Three numbers leave v[3] at 1, an opaque colour.
    if (j.is_array() && j.size() == 3) {
        if (!Numbers(j, 3, v)) return false;
    } else if (!Numbers(j, 4, v)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FromJson(const Json& j, Vector2& out) {
    float v[2];
    if (!Numbers(j, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FromJson(const Json& j, Vector3& out) {
    float v[3];
    if (!Numbers(j, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FromJson(const Json& j, Quaternion& out) {
    Vector3 euler;
    if (!FromJson(j, euler)) return false;
    out = Quaternion::Euler(euler);
    return true;
}

bool FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool FromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

}  // namespace platform
