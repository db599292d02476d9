/*
 * Breaks plain text into lines and derives sizes from them, with glyph advances and line heights
 * supplied by one process-wide measurer. Text is cut at line feeds first, and each paragraph is
 * then wrapped on its own when a positive width is set. Heights count the lines this breaking
 * yields, while widths add up advances of unwrapped lines. Replacing the measurer therefore
 * changes both where later calls break and what they measure.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/codec/Utf8.h"

namespace platform {

namespace {

std::shared_ptr<TextMeasurer>& CurrentMeasurer() {
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<TextMeasurer>();
    return measurer;
}

using Glyph = Utf8::Char;

// Wrapping counts in glyphs but cuts in bytes, so each decoded glyph's begin offset is what turns
// an index back into a place in the string.
std::vector<Glyph> Decode(std::string_view s) {
    std::vector<Glyph> out;
    for (Glyph g : Utf8::Chars(s)) out.push_back(g);
    return out;
}

// The ranges are inclusive. They decide the estimated advance and also, through JoinsWord, where a
// line may break.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
           (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x20000 && cp <= 0x3fffd);
}

// Latin words wrap as a whole; each CJK glyph may start a new line.
bool JoinsWord(char32_t cp) { return cp != ' ' && cp != '\t' && !IsWide(cp); }

}  // namespace

// At size 14 a Latin letter takes 7 and a CJK glyph 14; font and boldness do not change this
// estimate.
float TextMeasurer::Advance(char32_t codePoint, const Font*, int fontSize, bool) const {
    float em = static_cast<float>(fontSize);
    return IsWide(codePoint) ? em : em * 0.5f;
}

float TextMeasurer::LineHeight(const Font*, int fontSize) const { return static_cast<float>(fontSize) * 1.15f; }

const TextMeasurer& TextLayout::Measurer() { return *CurrentMeasurer(); }

// Don't keep a reference from Measurer() across this call, since the shared pointer behind it is
// overwritten.
void TextLayout::SetMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    CurrentMeasurer() = measurer ? std::move(measurer) : std::make_shared<TextMeasurer>();
}

float TextLayout::LineWidth(std::string_view line, const TextLayoutSettings& s) {
    float w = 0;
    for (const auto& g : Decode(line)) w += Measurer().Advance(g.codePoint, s.font, s.fontSize, s.bold);
    return w;
}

// Wraps greedily, unit by unit. At size 14 with the default estimate and width 35, "ab cde fg"
// gives "ab", "cde" and "fg": "ab " takes 21, and adding "cde" would reach 42.
std::vector<std::string> TextLayout::BreakLines(std::string_view text, const TextLayoutSettings& s) {
    std::vector<std::string> lines;
    const TextMeasurer& m = Measurer();
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Remembering the count lets an empty paragraph still yield a line, so "a\n\nb" gives
        // three lines and an empty text gives one.
        const size_t linesBefore = lines.size();
        if (!s.wrap || s.width <= 0) {
            lines.emplace_back(para);
        } else {
            std::vector<Glyph> glyphs = Decode(para);
            size_t lineBegin = 0;  // glyph index
            float lineWidth = 0;
            size_t i = 0;
            while (i < glyphs.size()) {
                // The next unit: a Latin word, or one glyph.
                size_t j = i + 1;
                if (JoinsWord(glyphs[i].codePoint))
                    while (j < glyphs.size() && JoinsWord(glyphs[j].codePoint)) ++j;
                float unit = 0;
                for (size_t k = i; k < j; ++k) unit += m.Advance(glyphs[k].codePoint, s.font, s.fontSize, s.bold);
                // A unit at the start of a line is accepted even when it is too wide; otherwise
                // the loop would break before it forever.
                if (lineWidth + unit <= s.width || i == lineBegin) {
                    if (lineWidth + unit > s.width && j - i > 1) {
                        // A word longer than the line breaks inside itself.
                        size_t k = i;
                        float w = lineWidth;
                        while (k < j) {
                            float a = m.Advance(glyphs[k].codePoint, s.font, s.fontSize, s.bold);
                            // Requiring k to be past lineBegin keeps at least one glyph on each
                            // line, even when the width is below a single advance. With advances
                            // of 7 and width 20, "abcdefg" emits "ab", "cd" and "ef" and leaves
                            // "g" open.
                            if (w + a > s.width && k > lineBegin) {
                                lines.emplace_back(para.substr(glyphs[lineBegin].begin, glyphs[k].begin - glyphs[lineBegin].begin));
                                lineBegin = k;
                                w = 0;
                            }
                            w += a;
                            ++k;
                        }
                        // The rest of the word stays on the open line, so following units can
                        // still join it.
                        lineWidth = w;
                    } else {
                        lineWidth += unit;
                    }
                    i = j;
                    continue;
                }
                // Break before the unit; spaces at the break are dropped.
                size_t endByte = glyphs[i].begin;
                std::string_view line = para.substr(glyphs[lineBegin].begin, endByte - glyphs[lineBegin].begin);
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.emplace_back(line);
                while (i < glyphs.size() && glyphs[i].codePoint == ' ') ++i;
                lineBegin = i;
                lineWidth = 0;
            }
            // The open line is flushed here. If the spaces skipped at a break ran to the end of
            // the paragraph, nothing is left and no extra blank line is added.
            if (lineBegin < glyphs.size() || lines.size() == linesBefore)
                lines.emplace_back(lineBegin < glyphs.size() ? para.substr(glyphs[lineBegin].begin) : std::string_view{});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Empty text needs no height, although BreakLines would answer one line for it. Two lines at size
// 14 and spacing 1 come to 2 * 16.1 = 32.2 with the default estimate.
float TextLayout::PreferredHeight(std::string_view text, const TextLayoutSettings& s) {
    if (text.empty()) return 0.0f;
    float lines = static_cast<float>(BreakLines(text, s).size());
    return lines * Measurer().LineHeight(s.font, s.fontSize) * s.lineSpacing;
}

float TextLayout::PreferredWidth(std::string_view text, const TextLayoutSettings& s) {
    TextLayoutSettings unwrapped = s;
    unwrapped.wrap = false;
    float w = 0;
    for (const auto& line : BreakLines(text, unwrapped)) w = std::max(w, LineWidth(line, s));
    return w;
}

}  // namespace platform
