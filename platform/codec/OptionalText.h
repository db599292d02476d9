#pragma once
// A text that may be none (null in JSON, which is not the same as empty),
// held in place up to InlineBytes bytes. Records carry many names and short
// descriptions in several languages; most fit in place, so reading them
// takes no allocation, where a std::string keeps only 15 bytes in place. It
// reads like a std::optional<std::string_view>: *text is the text,
// text->size() works, and none compares unequal to every text, even "".
// A text is a value: it is set whole, never changed in place.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class OptionalText {
public:
    static constexpr std::size_t InlineBytes = 47;

    OptionalText() noexcept {}
    OptionalText(std::nullopt_t) noexcept {}
    // From a const char*, std::string, string literal or string_view.
    template <class S>
        requires std::is_convertible_v<const S&, std::string_view> &&
                 (!std::is_same_v<std::remove_cvref_t<S>, OptionalText>)
    OptionalText(const S& text) {
        Set(std::string_view(text));
    }
    OptionalText(const std::optional<std::string>& text) {
        if (text) Set(*text);
    }
    OptionalText(const OptionalText& other) {
        if (other.has_value()) Set(*other);
    }
    OptionalText(OptionalText&& other) noexcept { Take(other); }
    OptionalText& operator=(const OptionalText& other) {
        if (this != &other) *this = OptionalText(other);
        return *this;
    }
    OptionalText& operator=(OptionalText&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~OptionalText() { Free(); }

    bool has_value() const noexcept { return _tag != None; }
    explicit operator bool() const noexcept { return has_value(); }
    // The text; empty for none.
    std::string_view operator*() const noexcept {
        if (_tag <= InlineBytes) return {_bytes, _tag};
        if (_tag == Heap) return {HeapChars(), HeapSize()};
        return {};
    }
    // text->size(), text->find(...): the members of the text's string_view.
    struct Arrow {
        std::string_view text;
        const std::string_view* operator->() const noexcept { return &text; }
    };
    Arrow operator->() const noexcept { return {**this}; }
    std::string value_or(std::string_view fallback) const {
        return std::string(has_value() ? **this : fallback);
    }
    void reset() noexcept {
        Free();
        _tag = None;
    }
    // Replaces the text with a copy of `text`.
    void assign(std::string_view text) {
        reset();
        Set(text);
    }

    friend bool operator==(const OptionalText& a, const OptionalText& b) noexcept {
        return a.has_value() == b.has_value() && *a == *b;
    }
    template <class S>
        requires std::is_convertible_v<const S&, std::string_view> &&
                 (!std::is_same_v<std::remove_cvref_t<S>, OptionalText>)
    friend bool operator==(const OptionalText& a, const S& b) noexcept {
        return a.has_value() && *a == std::string_view(b);
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const std::optional<std::string>& b) noexcept {
        return b ? a == *b : !a.has_value();
    }
    // Prints the text, or "(none)".
    friend std::ostream& operator<<(std::ostream& out, const OptionalText& text);

private:
    // _tag: the length of a text held in place, or one of these.
    static constexpr std::uint8_t Heap = 0xFE;
    static constexpr std::uint8_t None = 0xFF;
    static_assert(InlineBytes < Heap && InlineBytes >= sizeof(char*) + sizeof(std::size_t));

    // Held elsewhere: the characters' address and their count, at the start of _bytes.
    char* HeapChars() const noexcept {
        char* chars = nullptr;
        std::memcpy(&chars, _bytes, sizeof chars);
        return chars;
    }
    std::size_t HeapSize() const noexcept {
        std::size_t size = 0;
        std::memcpy(&size, _bytes + sizeof(char*), sizeof size);
        return size;
    }
    // Into a text that holds nothing of its own.
    void Set(std::string_view text) {
        if (text.size() <= InlineBytes) {
            if (!text.empty()) std::memcpy(_bytes, text.data(), text.size());
            _tag = static_cast<std::uint8_t>(text.size());
        } else {
            SetHeap(text);
        }
    }
    void SetHeap(std::string_view text);
    void Free() noexcept {
        if (_tag == Heap) delete[] HeapChars();
    }
    void Take(OptionalText& other) noexcept {
        if (other._tag <= InlineBytes)
            std::memcpy(_bytes, other._bytes, other._tag);
        else if (other._tag == Heap)
            std::memcpy(_bytes, other._bytes, sizeof(char*) + sizeof(std::size_t));
        _tag = other._tag;
        other._tag = None;
    }

    alignas(sizeof(char*)) char _bytes[InlineBytes];
    std::uint8_t _tag = None;
};

}  // namespace platform
