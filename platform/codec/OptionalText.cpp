/*
 * Puts a text too long for the in-place buffer in its own allocated block, whose address and
 * length go into _bytes for HeapChars and HeapSize to read back.
 */
#include "platform/codec/OptionalText.h"

#include <ostream>

namespace platform {

void OptionalText::SetHeap(std::string_view text) {
    char* chars = new char[text.size()];
    std::memcpy(chars, text.data(), text.size());
    const std::size_t size = text.size();
    // Copied as raw bytes because _bytes is a char array; Take moves the same two values to hand
    // the block over.
    std::memcpy(_bytes, &chars, sizeof chars);
    std::memcpy(_bytes + sizeof chars, &size, sizeof size);
    _tag = Heap;
}

std::ostream& operator<<(std::ostream& out, const OptionalText& text) {
    return text ? out << *text : out << "(none)";
}

}  // namespace platform
