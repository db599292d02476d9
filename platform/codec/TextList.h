#pragma once
// A list of texts held in one allocation: the end offset of each text, then
// all their characters. Records that carry many short names (a floor's item
// and enemy lists) take one block per list instead of one string each, which
// is cheaper to make, to free and to keep. A list is a value: it is built
// whole and then only read; copying copies the block.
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
    TextList(const TextList& other);
    TextList(TextList&& other) noexcept : _block(std::move(other._block)), _count(other._count) { other._count = 0; }
    TextList& operator=(const TextList& other);
    TextList& operator=(TextList&& other) noexcept;
    ~TextList() = default;

    std::size_t size() const noexcept { return _count; }
    bool empty() const noexcept { return _count == 0; }
    // The text at i < size().
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : _block[i - 1];
        return {Chars() + start, _block[i] - start};
    }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _count); }

    friend bool operator==(const TextList& a, const TextList& b);

private:
    template <class Range>
    static TextList Make(const Range& texts);
    const char* Chars() const { return reinterpret_cast<const char*>(_block.get() + _count); }
    // Characters after the offsets.
    std::size_t CharBytes() const { return _count == 0 ? 0 : _block[_count - 1]; }

    // _count end offsets, then the characters; none for an empty list.
    std::unique_ptr<std::uint32_t[]> _block;
    std::uint32_t _count = 0;
};

// Makes a list of a known number of texts and characters: each text is
// added in order, then the list is taken.
class TextList::Builder {
public:
    // Throws std::length_error past 2^32 characters or texts.
    Builder(std::size_t count, std::size_t chars);
    // The text must fit the room given.
    void Add(std::string_view text) {
        if (!text.empty()) std::memcpy(_chars + _used, text.data(), text.size());
        _used += static_cast<std::uint32_t>(text.size());
        _list._block[_added++] = _used;
    }
    // Every text of the count must have been added.
    TextList Take() && { return std::move(_list); }

private:
    TextList _list;
    char* _chars = nullptr;
    std::uint32_t _used = 0;
    std::uint32_t _added = 0;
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
