/*
 * Allocates, copies and compares the single block behind a list. The block is made of 32-bit
 * words, with the end offsets first and the characters packed after them, so a copy or comparison
 * handles two flat runs of memory.
 */
#include "platform/codec/TextList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace platform {

TextList::Builder::Builder(std::size_t count, std::size_t chars) {
    constexpr std::size_t Most = std::numeric_limits<std::uint32_t>::max();
    if (count > Most || chars > Most) throw std::length_error("a text list holds at most 2^32 characters");
    if (count == 0) return;
    // Rounds the characters up to whole words: 2 texts with 5 characters take 2 + (5 + 3) / 4 = 4
    // words.
    const std::size_t words = count + (chars + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    _list._block.reset(new std::uint32_t[words]);
    _list._count = static_cast<std::uint32_t>(count);
    _chars = reinterpret_cast<char*>(_list._block.get() + count);
}

TextList::TextList(const TextList& other) : _count(other._count) {
    if (_count == 0) return;
    const std::size_t words = _count + (other.CharBytes() + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    _block.reset(new std::uint32_t[words]);
    std::memcpy(_block.get(), other._block.get(), _count * sizeof(std::uint32_t) + other.CharBytes());
}

TextList& TextList::operator=(const TextList& other) {
    // The copy is built before this list changes, so a failed allocation leaves it as it was.
    if (this != &other) *this = TextList(other);
    return *this;
}

TextList& TextList::operator=(TextList&& other) noexcept {
    if (this != &other) {
        _block = std::move(other._block);
        _count = other._count;
        // The count must drop to zero along with the block, or other would index a null block.
        other._count = 0;
    }
    return *this;
}

bool operator==(const TextList& a, const TextList& b) {
    if (a._count != b._count) return false;
    if (a._count == 0) return true;
    // Equal offsets mean equal character totals, so one length serves both sides of the memcmp.
    return std::equal(a._block.get(), a._block.get() + a._count, b._block.get()) &&
           std::memcmp(a.Chars(), b.Chars(), a.CharBytes()) == 0;
}

}  // namespace platform
