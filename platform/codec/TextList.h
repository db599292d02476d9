#pragma once
// A list of texts held in one allocation: the end offset of each text, then
// all their characters. Records that carry many short names (a floor's item
// and enemy lists) take one block per list instead of one string each, which
// is cheaper to make, to free and to keep; a record's lists may share one
// block (Batch, below). A list is a value: it is built whole and then only
// read, so copies share the block, which goes with the last list holding it.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

class TextList {
public:
    // Makes a list of a known number of texts and characters (below).
    class Builder;
    // Makes several lists in one block (below).
    class Batch;
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        Iterator() = default;
        std::string_view operator*() const { return (*_list)[_at]; }
        std::string_view operator[](difference_type n) const { return (*_list)[_at + n]; }
        Iterator& operator++() { return ++_at, *this; }
        Iterator operator++(int) { return Iterator(_list, _at++); }
        Iterator& operator--() { return --_at, *this; }
        Iterator operator--(int) { return Iterator(_list, _at--); }
        Iterator& operator+=(difference_type n) { return _at += n, *this; }
        Iterator& operator-=(difference_type n) { return _at -= n, *this; }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a._at) - static_cast<difference_type>(b._at);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a._at <=> b._at; }

    private:
        friend class TextList;
        Iterator(const TextList* list, std::size_t at) : _list(list), _at(at) {}
        const TextList* _list = nullptr;
        std::size_t _at = 0;
    };
    using value_type = std::string_view;
    using const_iterator = Iterator;
    using iterator = Iterator;
    using size_type = std::size_t;

    TextList() noexcept = default;
    TextList(std::initializer_list<std::string_view> texts);
    // From any range of texts, e.g. a std::vector<std::string>.
    template <std::ranges::input_range Range>
        requires std::is_convertible_v<std::ranges::range_reference_t<const Range&>, std::string_view> &&
                 (!std::is_same_v<std::remove_cvref_t<Range>, TextList>)
    explicit TextList(const Range& texts);
    TextList(const TextList& other) noexcept
        : _block(other._block), _first(other._first), _count(other._count) {
        if (_block) _block->refs.fetch_add(1, std::memory_order_relaxed);
    }
    TextList(TextList&& other) noexcept : _block(other._block), _first(other._first), _count(other._count) {
        other._block = nullptr;
        other._count = 0;
    }
    TextList& operator=(const TextList& other) noexcept {
        if (this != &other) *this = TextList(other);
        return *this;
    }
    TextList& operator=(TextList&& other) noexcept {
        if (this != &other) {
            Release();
            _block = std::exchange(other._block, nullptr);
            _first = other._first;
            _count = std::exchange(other._count, 0);
        }
        return *this;
    }
    ~TextList() { Release(); }

    std::size_t size() const noexcept { return _count; }
    bool empty() const noexcept { return _count == 0; }
    // The text at i < size().
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t* ends = Ends();
        const std::uint32_t start = i == 0 ? 0 : ends[i - 1];
        return {Chars() + start, ends[i] - start};
    }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _count); }

    friend bool operator==(const TextList& a, const TextList& b);

private:
    // A block's count of the lists holding it, then its words.
    struct Block {
        std::atomic<std::uint32_t> refs;
    };
    static_assert(alignof(Block) >= alignof(std::uint32_t));

    template <class Range>
    static TextList Make(const Range& texts);
    const std::uint32_t* Ends() const { return reinterpret_cast<const std::uint32_t*>(_block + 1) + _first; }
    const char* Chars() const { return reinterpret_cast<const char*>(Ends() + _count); }
    // Characters after the offsets.
    std::size_t CharBytes() const { return _count == 0 ? 0 : Ends()[_count - 1]; }
    void Release() noexcept {
        // The last holder needs no atomic step: no other list can take the block then.
        if (_block && (_block->refs.load(std::memory_order_acquire) == 1 ||
                       _block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1))
            Free(_block);
    }
    static void Free(Block* block) noexcept;

    // From word _first of the block: _count end offsets, then the
    // characters; no block for an empty list.
    Block* _block = nullptr;
    std::uint32_t _first = 0;
    std::uint32_t _count = 0;
};

// Makes lists that share one block, as a record's lists do, so they are made
// and freed as one allocation: each list is begun with its number of texts,
// its texts added, and then it is taken. The block stays as long as any of
// its lists (or their copies) does.
class TextList::Batch {
public:
    // Room for at most `lists` lists that are not empty, of `texts` texts
    // and `chars` characters in all. Throws std::length_error past 2^32 words.
    Batch(std::size_t lists, std::size_t texts, std::size_t chars);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();

    // Starts the next list, of `count` texts; they and their characters must
    // fit the room given, and the list begun before must be whole. An empty
    // list takes no room.
    void Begin(std::size_t count) {
        _list = TextList();
        if (count == 0) return;
        _list._block = _holder._block;
        _list._first = _used;
        _list._count = static_cast<std::uint32_t>(count);
        ++_begun;
        _ends = reinterpret_cast<std::uint32_t*>(_holder._block + 1) + _used;
        _chars = reinterpret_cast<char*>(_ends + count);
        _used += static_cast<std::uint32_t>(count);
        _added = 0;
        _charsUsed = 0;
    }
    void Add(std::string_view text) {
        if (!text.empty()) std::memcpy(_chars + _charsUsed, text.data(), text.size());
        _charsUsed += static_cast<std::uint32_t>(text.size());
        _ends[_added++] = _charsUsed;
        if (_added == _list._count)
            _used += (_charsUsed + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    }
    // The list begun last, once every text of its count is added.
    TextList Take() { return std::move(_list); }

private:
    // Holds the block while lists are made; an empty list when no room was asked.
    TextList _holder;
    TextList _list;
    std::uint32_t* _ends = nullptr;
    char* _chars = nullptr;
    std::uint32_t _used = 0;
    std::uint32_t _added = 0;
    std::uint32_t _charsUsed = 0;
    std::uint32_t _lists = 0;
    std::uint32_t _begun = 0;
};

// Makes a list of a known number of texts and characters: each text is
// added in order, then the list is taken.
class TextList::Builder {
public:
    // Throws std::length_error past 2^32 characters or texts.
    Builder(std::size_t count, std::size_t chars) : _batch(1, count, chars) { _batch.Begin(count); }
    // The text must fit the room given.
    void Add(std::string_view text) { _batch.Add(text); }
    // Every text of the count must have been added.
    TextList Take() && { return _batch.Take(); }

private:
    Batch _batch;
};

template <class Range>
TextList TextList::Make(const Range& texts) {
    std::size_t count = 0;
    std::size_t chars = 0;
    for (const std::string_view text : texts) {
        ++count;
        chars += text.size();
    }
    Builder builder(count, chars);
    for (const std::string_view text : texts) builder.Add(text);
    return std::move(builder).Take();
}

inline TextList::TextList(std::initializer_list<std::string_view> texts) : TextList(Make(texts)) {}

template <std::ranges::input_range Range>
    requires std::is_convertible_v<std::ranges::range_reference_t<const Range&>, std::string_view> &&
             (!std::is_same_v<std::remove_cvref_t<Range>, TextList>)
TextList::TextList(const Range& texts) : TextList(Make(texts)) {}

}  // namespace platform
