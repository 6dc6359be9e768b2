#include "src/story/line_cutter.h"

namespace story {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Steps back over at most three continuation bytes: a valid character has no more, and broken text
// is cut where the limit lands.
std::size_t characterBoundaryAtOrBefore(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t cut = limit;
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

}  // namespace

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
    std::size_t begin = 0;
    while (result.count < kMaxLines) {
        const std::size_t end = fitWords(message, begin, lineColumns);
        std::string_view line = message.substr(begin, end - begin);
        while (line.ends_with(' ')) line.remove_suffix(1);
        result.lines[result.count++] = line;
        begin = message.find_first_not_of(' ', end);
        if (begin == std::string_view::npos) break;
    }
    result.overflow = begin != std::string_view::npos;
    return result;
}

MessageLines cutByLength(std::string_view message, std::size_t lineBytes) {
    MessageLines result;
    const std::size_t length = message.size();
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
        result.count = line + 2;
    }
    result.lines[result.count - 1] = message.substr(begin);
    result.overflow = result.lines[result.count - 1].find(kLineMark) != std::string_view::npos;
    return result;
}

}  // namespace story
