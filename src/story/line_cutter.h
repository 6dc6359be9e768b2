// How a story message is split into the text box's three lines: at its "[r]" marks when it has any,
// otherwise by byte length (48 bytes a line beside a portrait, 66 without, i.e. 16 or 22 characters
// of three bytes), or, for English, at spaces within the same width (32 or 44 columns, a Latin
// character taking one column and a full-width one two). The story hosts show what this returns;
// the script check counts lines with it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace story {

inline constexpr std::string_view kLineMark = "[r]";
inline constexpr int kMaxLines = 3;
inline constexpr std::size_t kLineBytesWithPortrait = 48;
inline constexpr std::size_t kLineBytesWithoutPortrait = 66;
inline constexpr std::size_t kLineColumnsWithPortrait = 32;
inline constexpr std::size_t kLineColumnsWithoutPortrait = 44;

// Chinese lines break between any two characters; English lines at spaces.
enum class Breaking { characters, spaces };

struct MessageLines {
    std::array<std::string_view, kMaxLines> lines{};  // top, middle, bottom: views into the message
    int count = 1;          // lines the message fills, 1 to 3; the empty message fills one (blank) line
    bool marked = false;    // cut at "[r]" marks; otherwise by byte length
    bool overflow = false;  // did not fit: unmarked text beyond three lines is dropped; a third mark
                            // and what follows it stay on the bottom line
};

// 48 when a real portrait belongs to the message, else 66.
std::size_t lineBytes(bool portraitShown);

// 32 when a real portrait belongs to the message, else 44.
std::size_t lineColumns(bool portraitShown);

// The lines of `message` as the text box shows them; the marked path whenever "[r]" occurs.
MessageLines cutMessage(std::string_view message, bool portraitShown, Breaking breaking = Breaking::characters);

// Unmarked English path: each line takes as many whole words as fit `lineColumns`; a word wider
// than a line is cut between characters. The spaces at a cut are dropped.
MessageLines cutAtSpaces(std::string_view message, std::size_t lineColumns);

// A frame's text (a hint, a notice) in as many lines as it takes within `lineColumns`: at its own
// line ends first, then as a story line breaks, at spaces (a word wider than a line cut between
// characters) or between any two characters. A Chinese closing mark ("，", "。"…) never begins a
// line: one hangs at the end of the line before (two columns beyond it); before two, that line's last
// character goes down with them. The spaces at a cut are dropped.
std::vector<std::string_view> wrapLines(std::string_view text, std::size_t lineColumns, Breaking breaking);
// The same lines joined by line ends, as a label shows them.
std::string wrapText(std::string_view text, std::size_t lineColumns, Breaking breaking);

// The breaking of the language the game speaks: at spaces in English, between characters in Chinese.
Breaking breakingInUse();

// Columns of `text`: one for each character below U+1100 (Latin, punctuation such as "…"), two for
// any other (full-width).
std::size_t columnsOf(std::string_view text);

// Unmarked path: line i holds bytes [i·B, (i+1)·B), the line count follows from the length alone.
// A cut that would fall inside a UTF-8 character moves back to that character's first byte, so the
// character starts the next line instead of being split in two.
MessageLines cutByLength(std::string_view message, std::size_t lineBytes);

// The cut at or before byte `limit` that starts a character (the text's size when the limit lies
// beyond it): a cut there never splits a UTF-8 character.
std::size_t characterBoundaryAtOrBefore(std::string_view text, std::size_t limit);

// Marked path: paragraph 1 up to the first mark, paragraph 2 up to the next, paragraph 3 to the end;
// each is a whole line however long.
MessageLines cutAtMarks(std::string_view message);

}  // namespace story
