#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset/Asset.h"

namespace platform {

// A file served as it is: bytes, and the same bytes as UTF-8 text.
class TextAsset final : public Asset {
public:
    TextAsset(std::string path, std::vector<uint8_t> bytes)
        : Asset(std::move(path)), _bytes(std::move(bytes)) {}

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    // The bytes as text, without a leading byte-order mark.
    std::string_view Text() const {
        std::string_view all(reinterpret_cast<const char*>(_bytes.data()), _bytes.size());
        if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
        return all;
    }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace platform
