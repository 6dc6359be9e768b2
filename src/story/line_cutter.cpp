/*
 * Splits a message into at most three lines, at its marks if it has one and by byte count if not.
 * Both ways return views into the caller's text, which must outlive the result.
 */
#include "src/story/line_cutter.h"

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

MessageLines cutMessage(std::string_view message, bool portraitShown) {
    if (message.find(kLineMark) != std::string_view::npos) return cutAtMarks(message);
    return cutByLength(message, lineBytes(portraitShown));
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
