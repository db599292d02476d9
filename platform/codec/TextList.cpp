#include "platform/codec/TextList.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace platform {

TextList::Batch::Batch(std::size_t lists, std::size_t texts, std::size_t chars) {
    // Each list's characters end on a whole word, so the next list's offsets are aligned.
    constexpr std::size_t Most = std::numeric_limits<std::uint32_t>::max();
    const std::size_t padding = lists * (sizeof(std::uint32_t) - 1);
    if (texts > Most || chars > Most || lists >= Most)
        throw std::length_error("a text list holds at most 2^32 words");
    const std::size_t words = texts + (chars + padding + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    if (words > Most) throw std::length_error("a text list holds at most 2^32 words");
    if (texts == 0) return;
    // Counted at once for the holder and every list asked for, as lists
    // taken may go before the batch does.
    _lists = static_cast<std::uint32_t>(lists);
    void* room = ::operator new(sizeof(Block) + words * sizeof(std::uint32_t));
    _holder._block = ::new (room) Block{{_lists + 1}};
}

TextList::Batch::~Batch() {
    // Gives back the holder's count and those of lists never begun.
    if (!_holder._block) return;
    const std::uint32_t unused = 1 + _lists - _begun;
    if (_holder._block->refs.fetch_sub(unused, std::memory_order_acq_rel) == unused) Free(_holder._block);
    _holder._block = nullptr;
}

void TextList::Free(Block* block) noexcept {
    block->~Block();
    ::operator delete(block);
}

bool operator==(const TextList& a, const TextList& b) {
    if (a._count != b._count) return false;
    if (a._count == 0) return true;
    return std::equal(a.Ends(), a.Ends() + a._count, b.Ends()) &&
           std::memcmp(a.Chars(), b.Chars(), a.CharBytes()) == 0;
}

}  // namespace platform
