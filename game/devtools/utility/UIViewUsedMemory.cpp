/*
 * Turns the platform's kilobyte count into display text: 1536 gives "1536KB  1.5MB".
 */
#include "game/devtools/utility/UIViewUsedMemory.h"

#include <charconv>

#include "platform/device/UsedMemory.h"

namespace {

std::string General(double value) {
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes the shortest exact form without a terminating zero, so the end comes from
    // result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace

std::string UIViewUsedMemory::Format(int64_t kilobytes) {
    const double kb = static_cast<double>(kilobytes);
    return General(kb) + "KB  " + General(kb / 1024.0) + "MB";
}

std::optional<std::string> UIViewUsedMemory::CalcMemory() {
    const auto kilobytes = platform::UsedMemory::Kilobytes();
    if (!kilobytes) return std::nullopt;
    return Format(*kilobytes);
}
