/*
 * Turns colour-tagged text into coloured runs or plain text in a single left-to-right scan. Walk
 * keeps a stack of open colours and hands each finished piece to a callback, which Parse gathers
 * into runs and Strip joins into one string. Because both use the same scan, stripped text holds
 * exactly the characters of the runs. Escape works ahead of them, replacing characters that the
 * scan later restores.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <utility>

namespace platform {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// Values are laid out as RRGGBBAA. The count must match the list: a larger one would leave entries
// with an empty name, which a tag with no colour would then match.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},    {"olive", 0x808000ff},     {"orange", 0xffa500ff},
    {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
}};

Color FromRgba(unsigned v) {
    return Color(static_cast<float>((v >> 24) & 0xff) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
                 static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// One pass shared by Parse and Strip: calls emit(text, colour) for each piece.
template <class Emit>
void Walk(std::string_view text, Color base, Emit&& emit) {
    std::vector<Color> stack;
    std::string pending;
    auto current = [&] { return stack.empty() ? base : stack.back(); };
    // Emits under the colour still on top, so it has to run before each push or pop; otherwise the
    // text ahead of a tag would take the colour after it.
    auto flush = [&] {
        if (!pending.empty()) emit(std::move(pending), current());
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::string_view rest = text.substr(i);
            if (rest.substr(0, kOpen.size()) == kOpen) {
                size_t end = rest.find('>');
                if (end != std::string_view::npos) {
                    std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                    // The length check keeps a lone quote mark, which is both front and back, from
                    // making the new length wrap below zero.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = RichText::ParseColor(value)) {
                        flush();
                        stack.push_back(*c);
                        i += end + 1;
                        continue;
                    }
                }
            } else if (rest.substr(0, kClose.size()) == kClose && !stack.empty()) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // A rejected tag loses nothing: its '<' is kept and the scan resumes one character on, so
        // a valid tag further inside is still found.
        pending.push_back(text[i] == RichText::LessThan ? '<' : text[i]);
        ++i;
    }
    flush();
}

}  // namespace

std::string RichText::Escape(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '<') c = LessThan;
    return out;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            v = (v << 4) | static_cast<unsigned>(d);
        }
        // Six digits get full opacity: ff8000 becomes 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xffu;
        return FromRgba(v);
    }
    for (const auto& named : kNamedColors)
        if (named.name == value) return FromRgba(named.rgba);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    Walk(text, base, [&](std::string piece, Color c) {
        // Adjacent pieces of equal colour, such as red nested in red, join into one run.
        if (!runs.empty() && runs.back().color == c)
            runs.back().text += piece;
        else
            runs.push_back(TextRun{std::move(piece), c});
    });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    Walk(text, Color::White(), [&](std::string piece, Color) { out += piece; });
    return out;
}

}  // namespace platform
