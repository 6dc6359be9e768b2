#include "story/line_cutter.h"

#include <limits>

#include "app/game_text.h"

namespace story {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask tests.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Steps back over at most three continuation bytes: a valid character has no more, and broken text
// is cut where the limit lands.
std::size_t characterBoundaryAtOrBefore(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t cut = limit;
    // If a three-byte character starts at byte 47, a limit of 48 lands on its second byte and the
    // cut moves back to 47.
    for (int back = 0; back < 3 && cut > 0 && isContinuationByte(text[cut]); ++back) --cut;
    return cut;
}

std::size_t lineBytes(bool portraitShown) { return portraitShown ? kLineBytesWithPortrait : kLineBytesWithoutPortrait; }

std::size_t lineColumns(bool portraitShown) {
    return portraitShown ? kLineColumnsWithPortrait : kLineColumnsWithoutPortrait;
}

MessageLines cutMessage(std::string_view message, bool portraitShown, Breaking breaking) {
    if (message.find(kLineMark) != std::string_view::npos) return cutAtMarks(message);
    if (breaking == Breaking::spaces) return cutAtSpaces(message, lineColumns(portraitShown));
    return cutByLength(message, lineBytes(portraitShown));
}

namespace {

// The byte length of the UTF-8 character that starts at `at` (1 for a stray byte).
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && isContinuationByte(text[end])) ++end;
    return end - at;
}

std::size_t characterColumns(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead < 0xE0) return 1;  // one or two bytes: below U+0800
    if (character.size() < 3 || lead >= 0xF0) return 2;  // beyond U+FFFF: emoji, rare ideographs
    const unsigned point = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(character[1]) & 0x3F) << 6) |
                           (static_cast<unsigned char>(character[2]) & 0x3F);
    return point < 0x1100 || (point >= 0x2000 && point < 0x2E80) ? 1 : 2;
}

// The end of the longest run from `begin` that fits `columns`, cut only between characters.
std::size_t fitCharacters(std::string_view text, std::size_t begin, std::size_t columns) {
    std::size_t at = begin, used = 0;
    while (at < text.size()) {
        const std::size_t length = characterLength(text, at);
        used += characterColumns(text.substr(at, length));
        if (used > columns) break;
        at += length;
    }
    return at == begin && at < text.size() ? at + characterLength(text, at) : at;
}

// The end of the longest run of whole words from `begin` that fits `columns`; a first word too wide
// for the line is cut by characters.
std::size_t fitWords(std::string_view text, std::size_t begin, std::size_t columns) {
    const std::size_t fit = fitCharacters(text, begin, columns);
    if (fit >= text.size() || text[fit] == ' ') return fit;
    const std::size_t space = text.rfind(' ', fit);
    return space == std::string_view::npos || space <= begin ? fit : space;
}

// Chinese punctuation that may not begin a line.
bool startsWithClosingMark(std::string_view text) {
    static constexpr std::string_view kMarks[] = {"，", "。", "、", "；", "：", "！", "？", "）", "」", "』"};
    for (std::string_view mark : kMarks)
        if (text.starts_with(mark)) return true;
    return false;
}

bool closingMarkAt(std::string_view text, std::size_t at) {
    return at < text.size() && startsWithClosingMark(text.substr(at));
}

// A closing mark never begins a line: one hangs at the end of the line before, beyond its columns;
// before two, the line's last character goes down with them, so that the line stays in its box.
std::size_t fitLine(std::string_view text, std::size_t begin, std::size_t columns, Breaking breaking) {
    if (breaking == Breaking::spaces) return fitWords(text, begin, columns);
    const std::size_t end = fitCharacters(text, begin, columns);
    if (!closingMarkAt(text, end)) return end;
    const std::size_t hung = end + characterLength(text, end);
    if (!closingMarkAt(text, hung)) return hung;
    const std::size_t last = characterBoundaryAtOrBefore(text, end - 1);
    if (last > begin) return last;
    std::size_t after = hung;
    while (closingMarkAt(text, after)) after += characterLength(text, after);
    return after;
}

// Cuts `text` into at most `maxLines` lines, each handed to `take`; returns where the text left over
// begins, npos when it all fits. The empty text is one blank line.
template <class Take>
std::size_t cutLines(std::string_view text, std::size_t columns, Breaking breaking, std::size_t maxLines, Take take) {
    std::size_t begin = 0;
    for (std::size_t count = 0; count < maxLines; ++count) {
        const std::size_t end = fitLine(text, begin, columns, breaking);
        std::string_view line = text.substr(begin, end - begin);
        while (line.ends_with(' ')) line.remove_suffix(1);
        take(line);
        begin = text.find_first_not_of(' ', end);
        if (begin == std::string_view::npos) break;
    }
    return begin;
}

}  // namespace

std::vector<std::string_view> wrapLines(std::string_view text, std::size_t lineColumns, Breaking breaking) {
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        const std::string_view paragraph = text.substr(begin, end == std::string_view::npos ? end : end - begin);
        cutLines(paragraph, lineColumns, breaking, std::numeric_limits<std::size_t>::max(),
                 [&](std::string_view line) { lines.push_back(line); });
        if (end == std::string_view::npos) return lines;
        begin = end + 1;
    }
}

std::string wrapText(std::string_view text, std::size_t lineColumns, Breaking breaking) {
    std::string joined;
    const std::vector<std::string_view> lines = wrapLines(text, lineColumns, breaking);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (at > 0) joined += '\n';
        joined += lines[at];
    }
    return joined;
}

Breaking breakingInUse() {
    return game_text::current() == game_text::Language::En ? Breaking::spaces : Breaking::characters;
}

std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        columns += characterColumns(text.substr(at, length));
        at += length;
    }
    return columns;
}

MessageLines cutAtSpaces(std::string_view message, std::size_t lineColumns) {
    MessageLines result;
    result.count = 0;
    const std::size_t rest = cutLines(message, lineColumns, Breaking::spaces, kMaxLines,
                                      [&](std::string_view line) { result.lines[result.count++] = line; });
    result.overflow = rest != std::string_view::npos;
    return result;
}

MessageLines cutByLength(std::string_view message, std::size_t lineBytes) {
    MessageLines result;
    const std::size_t length = message.size();
    // With 48 bytes a line, 48 bytes fill one line, 49 two and 97 three.
    result.count = length <= lineBytes ? 1 : length <= 2 * lineBytes ? 2 : kMaxLines;
    result.overflow = length > kMaxLines * lineBytes;
    std::size_t begin = 0;
    for (int line = 0; line < result.count; ++line) {
        const std::size_t end = characterBoundaryAtOrBefore(message, (line + 1) * lineBytes);
        result.lines[line] = message.substr(begin, end - begin);
        begin = end;
    }
    return result;
}

MessageLines cutAtMarks(std::string_view message) {
    MessageLines result;
    result.marked = true;
    std::size_t begin = 0;
    for (int line = 0; line < kMaxLines - 1; ++line) {
        const std::size_t mark = message.find(kLineMark, begin);
        if (mark == std::string_view::npos) break;
        result.lines[line] = message.substr(begin, mark - begin);
        begin = mark + kLineMark.size();
        // The text after a mark counts as a line even when empty: "a[r]" gives two.
        result.count = line + 2;
    }
    result.lines[result.count - 1] = message.substr(begin);
    // "a[r]b[r]c[r]d" leaves "c[r]d" at the bottom and sets overflow.
    result.overflow = result.lines[result.count - 1].find(kLineMark) != std::string_view::npos;
    return result;
}

}  // namespace story
