// The content of every row of the room's tables, held against the design's listings: which page,
// which sound, which view next, which items and flags, which steps follow and after how long. The
// expected lines are written from the design's tables, in a short notation of their own (views and
// items without "bg", ".png" and "item"; "sound 105" for "se_riddle105.mp3"); where the room departs
// from a listing on purpose, the line says so beside it.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "room/escape_events.h"
#include "room/mechanisms.h"
#include "room/touch_rules.h"
#include "room/view_catalogue.h"

namespace room {
namespace {

// Writes the rows of the room's tables as lines of text and compares them with the listings kept
// here as raw strings. The describe overloads build on one another: conditions become a guard,
// guards and operands a step, steps a row. A line builder or test then puts the row's key in
// front, and expectSameLines groups both sides by that key. Order counts within a key but not
// between keys. No scene is started and no state is shared. A changed table row needs the same
// change in its listing, in exactly the notation produced here.
std::string shortName(std::string_view name) {
    std::string s(name);
    // Both ends must match: "bg3-1-1a.png" has 12 characters, and the 6 after "bg" leave "3-1-1a".
    // A music file such as "bgm_riddle8.mp3" also starts with "bg" but ends otherwise, so it stays
    // whole in the listings.
    if (s.starts_with("bg") && s.ends_with(".png")) return s.substr(2, s.size() - 6);
    if (s.starts_with("item")) return s.substr(4);
    // The prefix is 15 characters long, so "makeEscapeEvent303a" becomes "303a". Rules, timed
    // steps and animations all name events this way, which lets a reader follow "event 327" from
    // one listing to another.
    if (s.starts_with("makeEscapeEvent")) return s.substr(15);
    // "se_riddle105.mp3" has 16 characters: 9 of prefix and 4 of extension leave "105". Sounds
    // named otherwise, such as "se_button2.mp3", keep their full name.
    if (s.starts_with("se_riddle") && s.ends_with(".mp3")) return s.substr(9, s.size() - 13);
    return s;
}

// The words returned here are the vocabulary of the conditions in the listings, so changing one
// means changing each expected line that uses it. A fact that needs no key, such as AllPieces,
// leaves the key out of the text.
std::string describe(const Condition& c) {
    const std::string key = shortName(c.key);
    switch (c.fact) {
        // An empty text tells the caller that there is nothing to join. The word "always" is added
        // one level up, where it is known that no other condition was there.
        case Fact::Always: return "";
        case Fact::FlagTrue: return key;
        case Fact::FlagFalse: return "!" + key;
        case Fact::Obtained: return "got " + key;
        case Fact::NotObtained: return "!got " + key;
        case Fact::Selected: return "hand " + key;
        case Fact::AllPieces: return "all pieces";
        case Fact::NotAllPieces: return "!all pieces";
        case Fact::EntryWallIs: return "entry " + key;
        case Fact::FilmOutOfLamp: return "film out " + key;
        case Fact::LampLit: return "lamp lit";
    }
    // Reached only by a value without a case above. No expected line contains "?", so such a
    // condition shows up as a difference. The switch has no default, which lets a compiler warn
    // about a missing enumerator.
    return "?";
}

// Joins the conditions in their stored order, so "got 3_20 & event323a" and the same two swapped
// are different texts, although they mean the same.
std::string describe(const When& when) {
    std::string out;
    for (const Condition& c : when.all) {
        const std::string part = describe(c);
        // Without this skip an Always beside another condition would leave a stray " & " in the
        // line.
        if (part.empty()) continue;
        out += (out.empty() ? "" : " & ") + part;
    }
    // The word stands both for a When with no conditions and for one that holds nothing but
    // Always. The step's describe compares with this exact text to leave out an empty guard.
    return out.empty() ? "always" : out;
}

// Writes the operation with its operands, then puts the guard in front if there is one. A new
// operation needs a case here and wording that no other operation uses, or two different steps
// would read the same.
std::string describe(const Step& s) {
    const std::string name = shortName(s.name);
    const std::string number = std::to_string(s.number);
    std::string out;
    // Each case prints just the operands that belong to its operation. A field that the case
    // leaves out is not compared: a Remove, for example, reads "remove" whatever its name field
    // holds.
    switch (s.op) {
        case Op::Nothing: out = "nothing"; break;
        case Op::Sound: out = "sound " + name; break;
        case Op::Open: out = "open " + name; break;
        case Op::SwapTo: out = "swap " + name; break;
        case Op::Remove: out = "remove"; break;
        case Op::RemoveOf: out = "remove " + name; break;
        case Op::Show: out = "show " + name; break;
        // Two views and a condition share one step: the view in name is shown if choice holds,
        // else the one in other. Event 306f gives "show 3-3-7b if got 3_2 else 3-3-7a".
        case Op::ShowEither: out = "show " + name + " if " + describe(s.choice) + " else " + shortName(s.other); break;
        case Op::Picture: out = "picture " + name; break;
        case Op::Build: out = "build " + name; break;
        case Op::ArrowsToCloseUp: out = "arrows to close-up"; break;
        case Op::Lose: out = "lose " + name; break;
        case Op::Add: out = "add " + name; break;
        case Op::Give: out = "give " + name; break;
        case Op::Change: out = "change " + name; break;
        // The page comes from the number field, not from a name, so a step with number 306 reads
        // "page 306".
        case Op::Message: out = "page " + number; break;
        case Op::Clear: out = "clear " + name; break;
        case Op::Set: out = "set " + name; break;
        case Op::SelectionOff: out = "selection off"; break;
        case Op::ButtonsOff: out = "buttons off"; break;
        case Op::TouchOff: out = "touch off"; break;
        case Op::TouchOn: out = "touch on"; break;
        case Op::LockOut: out = "lock out"; break;
        case Op::GiveBack: out = "give back"; break;
        case Op::Returning: out = "returning"; break;
        case Op::ItemFrame: out = "item frame"; break;
        case Op::ItemPicture: out = "picture of " + name; break;
        case Op::Event: out = "event " + name; break;
        case Op::StopMusic: out = "stop music"; break;
        case Op::MusicOnce: out = "music once " + name; break;
        case Op::MusicLoop: out = "music loop " + name; break;
        case Op::Log: out = "log " + name; break;
        case Op::EventStepZero: out = "eventStep 0"; break;
        case Op::EventStepStart: out = "eventStep start"; break;
        case Op::EntryWall: out = "entry " + name; break;
        case Op::OpenCabinet: out = "cabinet"; break;
        case Op::Lock: out = "lock " + name; break;
        // Name is the item and other is the view that follows, as in "got 3_1 then 3-1-1a-2c". The
        // word "got" also begins a condition, but a condition stands before the arrow or inside an
        // "if".
        case Op::GotItem: out = "got " + name + " then " + shortName(s.other); break;
        // The name is the counter's event and the number is the button, counted from 1 in the
        // listings: "counter 309 2" belongs to tag 78, the second of that counter's tags.
        case Op::Counter: out = "counter " + name + " " + number; break;
        case Op::Key: out = "key " + number; break;
        case Op::DialLeft: out = "dial left " + number; break;
        case Op::DialRight: out = "dial right " + number; break;
        case Op::DialEntry: out = "dial entry"; break;
        case Op::Piece: out = "piece " + name; break;
        case Op::WayOut: out = "way out"; break;
    }
    // The guard belongs to this one step, unlike the condition of a rule, which governs the whole
    // row. In the listings it appears once, as "[if !all pieces] page 321" for event 316.
    const std::string guard = describe(s.guard);
    return guard == "always" ? out : "[if " + guard + "] " + out;
}

// Steps are joined in table order, and that order is part of the comparison: "remove; show 3-1-6b"
// and the reverse do not match.
std::string describe(std::span<const Step> steps) {
    std::string out;
    for (const Step& s : steps) out += (out.empty() ? "" : "; ") + describe(s);
    // The dash keeps a row without steps visible. Event 306d does nothing but wait, and reads "-
    // -> after 1 306e".
    return out.empty() ? "-" : out;
}

std::string seconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// Cuts a listing into bare lines: indentation, trailing spaces, blank lines and lines that start
// with "//" are dropped, so a listing can be indented and annotated freely. The newline after the
// opening R"( is dropped as a blank line in the same way. Only spaces count as blank; a tab would
// stay in the text and break the match.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(' ');
        // The search gives npos for an empty line or one of nothing but spaces. That test has to
        // come first, because compare throws when its start lies beyond the end of the string.
        if (start == std::string::npos || line.compare(start, 2, "//") == 0) continue;
        // The length is the position of the last character that is not a space, plus one, less the
        // start. For four spaces followed by "303b" that is 7 + 1 - 4 = 4.
        lines.push_back(line.substr(start, line.find_last_not_of(' ') + 1 - start));
    }
    return lines;
}

// The actual lines need the same cut at the end that linesOf gives the expected ones. A catalogue
// row whose last column is empty would otherwise end in "| " and never equal the "|" of the
// listing.
std::string trimmed(std::string line) {
    // In a line with nothing but spaces the search gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// Lines grouped by what comes before the first `separator` (a view and tag, a step), in their order.
using Grouped = std::map<std::string, std::vector<std::string>>;

// Puts lines that share a key side by side while keeping their order. The three lines that start
// with "3-1 50" form one group of three, in the order in which the table tries or lists them.
Grouped grouped(const std::vector<std::string>& lines, char separator) {
    Grouped out;
    // Where a line has no separator, find gives npos and substr takes the whole line, which then
    // is its own key. The separator itself is not part of the key.
    for (const std::string& line : lines) out[line.substr(0, line.find(separator))].push_back(line);
    return out;
}

// Compares in two passes, since one direction would miss half of the differences: the first finds
// listed rows that the table lacks or holds differently, the second finds table rows that nobody
// listed. The actual lines must therefore cover everything the listing covers, and the other way
// round.
void expectSameLines(const std::vector<std::string>& actual, std::string_view expectedText, char separator = ':') {
    const Grouped got = grouped(actual, separator);
    const Grouped want = grouped(linesOf(expectedText), separator);
    for (const auto& [key, lines] : want) {
        auto it = got.find(key);
        // A missing key is recorded as a failure without ending the test, so one run reports every
        // difference. It has to be caught before the iterator is used below.
        if (it == got.end()) {
            ADD_FAILURE() << "no rows for " << key << "; the design has:\n  " << lines.front();
            continue;
        }
        // Whole groups are compared, so a swapped pair, a doubled row and a changed word all fail
        // here, and the message shows both groups under their key.
        EXPECT_EQ(it->second, lines) << key;
    }
    // Groups present on both sides were compared above; this pass needs just the keys. Reading
    // front() is sound because a group comes into being with its first line.
    for (const auto& [key, lines] : got)
        EXPECT_TRUE(want.count(key)) << "rows the design does not list: " << lines.front();
}

// Flattens the rules to one line per case, with view and tag repeated so that they form the key.
// Cases stay in table order: an "always" moved above a narrower case changes the group and fails.
std::vector<std::string> ruleLines() {
    std::vector<std::string> lines;
    for (std::string_view view : viewsWithRules())
        for (const TagRule& rule : rulesOf(view))
            for (const RuleRow* row : rule.cases)
                lines.push_back(shortName(view) + " " + std::to_string(rule.tag) + ": " + describe(row->when) +
                                " -> " + describe(row->steps));
    return lines;
}

// Each line reads "view tag: condition -> steps", and the lines of one view and tag are its cases
// in order. Tag 67 of view 3-1 has six, with the narrower "got 3_20 & event323a" above plain "got
// 3_20" and "always" at the end. To add a case, put its line at the matching place among the lines
// with the same key; where that group stands in the listing is free.
constexpr std::string_view kWall1And2Rules = R"(
    3-1 24: always -> open 3-1-1a
    3-1 29: always -> open 3-1-2a
    3-1 37: always -> open 3-1-3a
    3-1 43: always -> open 3-1-4a
    3-1 49: always -> open 3-1-5a
    3-1 50: event318a -> open 3-1-6a
    3-1 50: got 3_21a -> open 3-1-6c
    3-1 50: always -> open 3-1-6b
    3-1 52: event327a -> open 3-1-7a
    3-1 52: always -> open 3-1-7b
    3-1 67: event317a -> open 3-1-8a
    3-1 67: got 3_23 -> open 3-1-8a
    3-1 67: got 3_20 & event323a -> open 3-1-8a
    3-1 67: got 3_20 -> open 3-1-8h
    3-1 67: event323a -> open 3-1-8e
    3-1 67: always -> open 3-1-8a
    3-1-1a 25: message306Flag -> page 306; clear message306Flag
    3-1-1a 25: event315a -> open 3-1-1a-1a
    3-1-1a 25: always -> open 3-1-1a-1c
    3-1-1a 27: message306Flag -> page 306; clear message306Flag
    3-1-1a 27: got 3_1 -> open 3-1-1a-2c
    3-1-1a 27: always -> open 3-1-1a-2a
    3-1-1a-1a 26: always -> lock event315a
    3-1-1a-2a 28: always -> sound 121; open 3-1-1a-2b
    3-1-1a-2b 195: always -> got 3_1 then 3-1-1a-2c
    3-1-2a 30: message307Flag -> page 307; clear message307Flag
    3-1-2a 30: event315b -> open 3-1-2a-1a
    3-1-2a 30: got 3_11 -> open 3-1-2a-1d
    3-1-2a 30: always -> open 3-1-2a-1c
    3-1-2a 31: message307Flag -> page 307; clear message307Flag
    3-1-2a 31: always -> open 3-1-2a-2a
    3-1-2a-1a 34: always -> lock event315b
    3-1-2a-1c 205: always -> event 315
    3-1-2a-2a 32: always -> open 3-1-2a-2a-1a
    3-1-2a-2a 33: always -> open 3-1-2a-2a-2a
    3-1-2a-2a-2a 174: always -> page 308
    3-1-3a 38: event315c -> open 3-1-3a-1a
    3-1-3a 38: always -> open 3-1-3a-1c
    3-1-3a 41: always -> open 3-1-3a-2a
    3-1-3a-1a 39: always -> lock event315c
    3-1-3a-2a 42: always -> sound 121; open 3-1-3a-2b
    3-1-4a 44: event315d -> open 3-1-4a-1a
    3-1-4a 44: always -> open 3-1-4a-1c
    3-1-4a 47: always -> open 3-1-4a-2a
    3-1-4a-1a 45: always -> lock event315d
    3-1-4a-2a 48: always -> open 3-1-4a-2a-1a
    3-1-5a 175: message309Flag -> sound 105; page 309; clear message309Flag
    3-1-5a 175: always -> sound 105; page 305
    3-1-6a 51: hand 3_20 -> sound 117; remove; selection off; lose 3_20; clear event318a; show 3-1-6b
    3-1-6a 51: always -> sound 105; page 305
    3-1-6b 211: always -> remove; event 318
    3-1-7a 53: always -> open 3-1-7a-1a
    3-1-7a 54: always -> open 3-1-7a-2a
    3-1-7a 55: event307a -> open 3-1-7a-3a; dial entry
    3-1-7a 55: got 3_3 -> open 3-1-7a-3c
    3-1-7a 55: always -> open 3-1-7a-3b
    3-1-7a 66: always -> open 3-1-7a-4a
    3-1-7a-1a 177: always -> page 312
    // The bulb is lost when event 327 ends, not with the tap.
    3-1-7a-2a 179: hand 3_6c -> sound 111; remove; picture 3-1-7b; event 327
    3-1-7a-2a 179: hand 3_6a -> page 329
    3-1-7a-2a 179: always -> page 313
    3-1-7a-3a 56: always -> dial left 1
    3-1-7a-3a 57: always -> dial left 3
    3-1-7a-3a 58: always -> dial right 2
    3-1-7a-3a 59: always -> dial right 4
    3-1-7a-3b 60: event316a -> open 3-1-7a-3b-1a
    3-1-7a-3b 60: got 3_19 -> open 3-1-7a-3b-1j
    3-1-7a-3b 60: always -> open 3-1-7a-3b-1i
    3-1-7a-3b 197: always -> sound 127; swap 3-1-7a-3c; event 308
    3-1-7a-3b 184: always -> page 322
    3-1-7a-3b-1a 61: hand 3_8 -> piece event316Arm
    3-1-7a-3b-1a 61: always -> event 316
    3-1-7a-3b-1a 62: hand 3_12 -> piece event316Ear
    3-1-7a-3b-1a 62: all pieces -> eventStep 0; event 316a
    3-1-7a-3b-1a 62: always -> event 316
    3-1-7a-3b-1a 63: hand 3_9 -> piece event316Eye
    3-1-7a-3b-1a 63: always -> event 316
    3-1-7a-3b-1a 64: hand 3_10 -> piece event316Foot
    3-1-7a-3b-1a 64: always -> event 316
    3-1-7a-3b-1a 65: hand 3_11 -> piece event316Neck
    3-1-7a-3b-1a 65: always -> event 316
    3-1-7a-3b-1a 183: always -> event 316
    3-1-7a-3b-1i 209: always -> got 3_19 then 3-1-7a-3b-1j
    3-1-7a-3c 60: event316a -> open 3-1-7a-3b-1aoff
    3-1-7a-3c 60: got 3_19 -> open 3-1-7a-3b-1j
    3-1-7a-3c 60: always -> open 3-1-7a-3b-1i
    3-1-7a-3c 184: always -> page 322
    3-1-7a-4a 178: always -> page 312
    // The key and the plate are lost when events 317 and 323 end, not with the tap.
    3-1-8a 180: hand 3_19 -> selection off; eventStep 0; event 317
    3-1-8a 180: hand 3_22 -> remove; eventStep 0; event 323
    3-1-8a 180: !event317a & got 3_23 -> nothing
    3-1-8a 180: event310b -> page 314
    3-1-8a 180: event317a & got 3_23 -> page 314
    3-1-8a 180: event317a -> page 338
    3-1-8a 180: always -> page 326
    3-1-8e 210: always -> got 3_20 then 3-1-8f
    3-1-8h 212: always -> remove; event 323d; show 3-1-8a
    3-2 158: always -> entry 3-2; cabinet
)";

// The key names the view as well as the tag, so a hotspot that two views share is written out for
// both, as tag 108 is under 3-3-7a and 3-3-7b. In view 3-3-7c the key number is the tag less 108:
// tag 109 is key 1 and tag 120 is key 12. Log texts such as 按下 are compared byte for byte, so this
// file and the table need the same encoding.
constexpr std::string_view kWall3Rules = R"(
    3-3 68: always -> open 3-3-1a
    3-3 74: always -> open 3-3-2a
    3-3 87: always -> open 3-3-3a
    3-3 93: always -> open 3-3-4a
    3-3 99: event304a -> open 3-3-5a
    3-3 99: got 3_10 -> open 3-3-5c
    3-3 99: always -> open 3-3-5b
    3-3 101: always -> open 3-3-6a
    3-3 107: got 3_2 -> open 3-3-7b
    3-3 107: always -> open 3-3-7a
    3-3 121: always -> open 3-3-8a
    3-3-1a 69: event315e -> open 3-3-1a-1a
    3-3-1a 69: always -> open 3-3-1a-1c
    3-3-1a 72: always -> open 3-3-1a-2a
    3-3-1a-1a 70: always -> lock event315e
    3-3-1a-2a 73: always -> sound 121; open 3-3-1a-2b
    3-3-2a 76: message304Flag -> page 304; clear message304Flag
    3-3-2a 76: event315f -> open 3-3-2a-1a
    3-3-2a 76: got 3_4 -> open 3-3-2a-1d
    3-3-2a 76: always -> open 3-3-2a-1c
    3-3-2a 83: message304Flag -> page 304; clear message304Flag
    3-3-2a 83: always -> open 3-3-2a-2a
    3-3-2a 85: message304Flag -> page 304; clear message304Flag
    3-3-2a 85: got 3_13 -> open 3-3-2a-3c
    3-3-2a 85: always -> open 3-3-2a-3a
    3-3-2a-1a 80: always -> lock event315f
    3-3-2a-1c 198: always -> event 315b
    3-3-2a-2a 84: always -> open 3-3-2a-2a-1a
    3-3-2a-3a 86: always -> open 3-3-2a-3a-1a
    3-3-2a-3a-1a 77: always -> counter 309 1
    3-3-2a-3a-1a 78: always -> counter 309 2
    3-3-2a-3a-1a 79: always -> counter 309 3
    3-3-3a 88: event315g -> open 3-3-3a-1a
    3-3-3a 88: always -> open 3-3-3a-1c
    3-3-3a 91: always -> open 3-3-3a-2a
    3-3-3a-1a 89: always -> lock event315g
    3-3-3a-2a 92: always -> sound 121; open 3-3-3a-2b
    3-3-4a 94: message316Flag -> page 316; clear message316Flag
    3-3-4a 94: event315h -> open 3-3-4a-1a
    3-3-4a 94: always -> open 3-3-4a-1c
    3-3-4a 97: message316Flag -> page 316; clear message316Flag
    3-3-4a 97: always -> open 3-3-4a-2a
    3-3-4a-1a 95: always -> lock event315h
    3-3-4a-2a 98: always -> open 3-3-4a-2a-1a
    3-3-5a 100: hand 3_7 -> sound 117; remove; selection off; lose 3_7; show 3-3-5b; clear event304a
    3-3-5a 100: always -> sound 105; page 305
    3-3-5b 204: always -> swap 3-3-5c; event 304
    3-3-5c 168: always -> page 300
    3-3-6a 102: always -> open 3-3-6a-1a
    3-3-6a 182: always -> sound 105; page 319
    3-3-6a-1a 103: always -> counter 328 1
    3-3-6a-1a 104: always -> counter 328 2
    3-3-6a-1a 105: always -> counter 328 3
    3-3-6a-1a 106: always -> counter 328 4
    3-3-6b 199: always -> sound 127; log 按下; swap 3-3-6c; event 328c
    3-3-6c 171: always -> page 300
    3-3-6d 213: always -> swap 3-3-6c; event 328e
    3-3-7a 196: always -> sound 127; swap 3-3-7b; event 322
    3-3-7a 108: event306a -> sound 111; open 3-3-7c
    3-3-7a 108: got 3_9 -> sound 111; open 3-3-7e
    3-3-7a 108: always -> sound 111; open 3-3-7d
    3-3-7b 108: event306a -> sound 111; open 3-3-7c
    3-3-7b 108: got 3_9 -> sound 111; open 3-3-7e
    3-3-7b 108: always -> sound 111; open 3-3-7d
    3-3-7c 109: always -> key 1
    3-3-7c 110: always -> key 2
    3-3-7c 111: always -> key 3
    3-3-7c 112: always -> key 4
    3-3-7c 113: always -> key 5
    3-3-7c 114: always -> key 6
    3-3-7c 115: always -> key 7
    3-3-7c 116: always -> key 8
    3-3-7c 117: always -> key 9
    3-3-7c 118: always -> key 10
    3-3-7c 119: always -> key 11
    3-3-7c 120: always -> key 12
    3-3-7d 203: always -> sound 127; swap 3-3-7e; event 306b
    3-3-7e 169: always -> page 300
    3-3-8a 122: got 3_7 -> open 3-3-8a-1b
    3-3-8a 122: always -> open 3-3-8a-1a
    3-3-8a 123: got 3_8 -> open 3-3-8a-2c
    3-3-8a 123: always -> open 3-3-8a-2a
    3-3-8a-1a 201: always -> got 3_7 then 3-3-8a-1b
    3-3-8a-2a 202: always -> sound 302; remove; add 3_8; picture 3-3-8a-2b; event 303
    3-3-8a-2a 176: always -> page 311
    3-3-8a-2c 176: always -> page 311
)";

// Holds the views that begin with 3-4 and 3-5. Case order carries the most weight at tag 135 of
// 3-4-2a-2a, read from the top: with event310b true, 3_25a decides between 1b and 1a; with it
// false, a missing 3_25a still gives 1a; only then does event324aIsOpen choose 1c, and the rest
// get 1b. The remarks between the rows are dropped by linesOf and do not take part in the
// comparison.
constexpr std::string_view kWall4Rules = R"(
    3-4a 124: always -> open 3-4-1a
    3-4a 130: always -> open 3-4-2a
    3-4a 136: event327a -> open 3-4-3a
    3-4a 136: always -> open 3-5d
    3-4a 142: event327a -> open 3-4-4a
    3-4a 142: always -> open 3-5d
    3-4a 148: got 3_17 -> open 3-4-5b
    // The design's row reads "event310b" true here; the box has fallen once it is false, as the back
    // arrow of "bg3-4-5a-1a.png" and makeEscapeEvent313a read it.
    3-4a 148: !event310b -> open 3-4-5a
    3-4a 148: always -> open 3-4-5b
    3-4a 154: event327a -> open 3-4-6a
    3-4a 154: always -> open 3-5d
    3-4a 156: always -> cabinet
    3-4-1a 125: message318Flag -> page 318; clear message318Flag
    3-4-1a 125: event315i -> open 3-4-1a-1a
    3-4-1a 125: always -> open 3-4-1a-1c
    3-4-1a 128: message318Flag -> page 318; clear message318Flag
    3-4-1a 128: always -> open 3-4-1a-2a
    3-4-1a-1a 126: always -> lock event315i
    3-4-1a-2a 129: always -> sound 121; open 3-4-1a-2b
    3-4-2a 131: event315j -> open 3-4-2a-1a
    3-4-2a 131: always -> open 3-4-2a-1c
    3-4-2a 134: always -> open 3-4-2a-2a
    3-4-2a-1a 132: always -> lock event315j
    3-4-2a-2a 135: event310b & got 3_25a -> open 3-4-2a-2a-1b
    3-4-2a-2a 135: event310b -> open 3-4-2a-2a-1a
    // The picture book is still to be taken after the box has fallen.
    3-4-2a-2a 135: !got 3_25a -> open 3-4-2a-2a-1a
    3-4-2a-2a 135: event324aIsOpen -> open 3-4-2a-2a-1c
    3-4-2a-2a 135: always -> open 3-4-2a-2a-1b
    3-4-2a-2a-1a 214: always -> sound 111; open 3-4-2a-2a-1b; event 305
    3-4-3a 137: event315k -> open 3-4-3a-1a
    3-4-3a 137: always -> open 3-4-3a-1c
    3-4-3a 140: got 3_6a -> open 3-4-3a-2c
    3-4-3a 140: always -> open 3-4-3a-2a
    3-4-3a-1a 138: always -> lock event315k
    3-4-3a-2a 141: always -> sound 121; open 3-4-3a-2b
    3-4-3a-2b 200: always -> got 3_6a then 3-4-3a-2c
    3-4-4a 143: message315Flag -> page 315; clear message315Flag
    3-4-4a 143: event315l -> open 3-4-4a-1a
    3-4-4a 143: always -> open 3-4-4a-1c
    3-4-4a 146: message315Flag -> page 315; clear message315Flag
    3-4-4a 146: always -> open 3-4-4a-2a
    3-4-4a-1a 144: always -> lock event315l
    3-4-4a-2a 147: event310b -> open 3-4-4a-2a-1a
    3-4-4a-2a 147: event327a -> open 3-4-4a-2a-1a
    3-4-4a-2a 147: event324aIsOpen -> open 3-4-4a-2a-1b
    3-4-4a-2a 147: always -> open 3-4-4a-2a-1c
    3-4-4a-2a-1b 193: always -> page 337
    3-4-4a-2a-1c 191: always -> page 336
    3-4-5a 149: event313a -> open 3-4-5a-1a
    3-4-5a 181: got 3_18 -> open 3-4-5e
    3-4-5a 181: !event313a -> open 3-4-5d
    3-4-5a 181: always -> sound 105; page 317
    3-4-5a 207: always -> swap 3-4-5b; sound 111; event 310a
    3-4-5b 149: event313a -> open 3-4-5a-1a
    3-4-5b 181: got 3_18 -> sound 117; open 3-4-5e
    3-4-5b 181: !event313a -> sound 117; open 3-4-5d
    3-4-5b 181: always -> sound 105; page 317
    3-4-5a-1a 150: always -> counter 313 1
    3-4-5a-1a 151: always -> counter 313 2
    3-4-5a-1a 152: always -> counter 313 3
    3-4-5a-1a 153: always -> counter 313 4
    3-4-5d 208: always -> event 314
    3-4-5e 170: always -> page 300
    3-4-6a 155: always -> sound 117; open 3-4-6b
    3-4-6b 189: always -> sound 105; page 333
    3-4-7a 172: always -> page 302
    3-4-7a 173: hand 3_13 -> sound 128; remove; selection off; lose 3_13; show 3-4-7b; clear event310a
    3-4-7a 173: always -> page 303
    3-4-7b 172: always -> page 302
    3-4-7b 157: always -> remove; event 310
    3-4-7g 185: message323Flag -> page 323; clear message323Flag
    3-4-7g 185: always -> page 324
    3-4-7g 206: always -> sound 111; remove; event 311
    3-4-7h 185: message323Flag -> page 323; clear message323Flag
    3-4-7h 185: always -> page 324
    3-4-7i 173: always -> remove; event 324
    3-4-7n 173: always -> remove; event 324a
    3-5d 159: event330a -> open 3-5-1a
    3-5d 159: always -> open 3-5-1d
    3-5d 164: event324aIsOpen -> open 3-5-2a
    3-5d 164: always -> open 3-5-2b
    3-5d 165: always -> open 3-4-3a
    3-5d 166: always -> open 3-4-4a
    3-5d 167: always -> open 3-4-6a
    3-5-1a 160: always -> open 3-5-1a-1a
    3-5-1a 186: always -> sound 124; page 330; returning
    3-5-1a-1a 161: always -> counter 330 1
    3-5-1a-1a 162: always -> counter 330 2
    3-5-1a-1a 163: always -> counter 330 3
    3-5-1a-1a 187: always -> page 331; returning
    3-5-1d 215: always -> way out
    3-5-2a 192: always -> page 337
    3-5-2b 190: always -> page 335
)";

TEST(RowContentTest, TheTouchRulesAreTheDesignsRowByRow) {
    std::string all;
    // The three parts are joined before comparing because ruleLines returns the rules of every
    // view at once. Checked against a single part, the rows of the other walls would be reported
    // as not listed. The parts could be joined in another order, since their keys do not overlap.
    for (std::string_view part : {kWall1And2Rules, kWall3Rules, kWall4Rules}) all += std::string(part) + "\n";
    expectSameLines(ruleLines(), all);
}

// Gives one line per timed step: its name as the key, what it does, and which step follows after
// how many seconds.
std::vector<std::string> eventLines() {
    std::vector<std::string> lines;
    for (const EventStep& row : eventSteps()) {
        std::string line = shortName(row.name) + ": " + describe(row.steps);
        // The tail depends on next alone. A step that ends its chain, such as 305a, has no arrow,
        // whatever its after field holds.
        if (!row.next.empty()) line += " -> after " + seconds(row.after) + " " + shortName(row.next);
        lines.push_back(line);
    }
    return lines;
}

// The timed steps and the mechanisms' successes ("... solved").
constexpr std::string_view kEventSteps = R"(
    303: lock out -> after 1 303a
    303a: item frame; picture of 3_8; show 3-3-8a-2c; touch on
    303b: page 310; returning
    304: give 3_10
    305: lock out -> after 1 305a
    305a: give 3_25a; touch on
    306b: lock out -> after 1 306c
    // The needle comes with the eye; 306e shows its picture.
    306c: add 3_9; add 3_15; item frame; picture of 3_9
    306d: - -> after 1 306e
    306e: item frame; picture of 3_15; touch on
    306f: remove 3-3-7e; show 3-3-7b if got 3_2 else 3-3-7a; page 320; returning
    308: lock out -> after 1 308a
    308a: give 3_3; touch on
    309a: sound 201; remove 3-3-2a-3a-1a; picture 3-3-2a-3b -> after 1 309b
    // The hasp comes with the counter's success; 309b shows its picture.
    309b: item frame; picture of 3_13; touch on; show 3-3-2a-3c
    310a: buttons off; touch off -> after 1 310b
    310b: give 3_17; touch on
    311: show 3-4-7h; lock out -> after 1 311a
    311a: give 3_16a; touch on; clear event310c
    312: - -> after 1 312a
    312a: give 3_12
    312b: - -> after 1 312c
    312c: item frame; picture of 3_17c; touch on
    313a: remove 3-4-5a-1a; show 3-4-5a if !got 3_17 & !event310b else 3-4-5b; touch on
    314: sound 133; remove 3-4-5d; show 3-4-5e; touch off -> after 1 314a
    314a: give 3_18; touch on
    315: sound 127; remove 3-1-2a-1c; show 3-1-2a-1d; touch off -> after 1 315a
    315a: give 3_11; touch on
    315b: sound 127; remove 3-3-2a-1c; show 3-3-2a-1d; touch off -> after 1 315c
    315c: give 3_4; touch on
    316: [if !all pieces] page 321
    317a: page 325; returning
    318: sound 111; show 3-1-6c; touch off -> after 1 318a
    318a: give 3_21a; touch on
    319: - -> after 1 319a
    319a: change 3_16a; lose 3_1; lose 3_2; lose 3_3; lose 3_4; item frame; picture of 3_16a_2
    320: - -> after 1 320a
    320a: change 3_21a; lose 3_17; item frame; picture of 3_21b
    321: - -> after 1 321a
    321a: lose 3_21b; lose 3_16a_2; lose 3_16a; lose 3_1; lose 3_2; lose 3_3; lose 3_4; add 3_22; item frame; picture of 3_22
    322: buttons off; touch off -> after 1 322a
    322a: add 3_2; item frame; touch on; picture of 3_2
    323: selection off; page 327
    323a: stop music; music once bgm_riddle8.mp3; buttons off; touch off -> after 20 323c
    323d: sound se_button2.mp3; buttons off; touch off -> after 1 323e
    323e: add 3_23; item frame; touch on; picture of 3_23
    323f: page 328; returning
    325: - -> after 1 325a
    325a: change 3_6a; lose 3_23; item frame; picture of 3_6b
    326: - -> after 1 326a
    326a: change 3_6b; lose 3_15; item frame; picture of 3_6c
    328b: sound 117; remove 3-3-6a-1a; show 3-3-6c if got 3_24 else 3-3-6d; give back
    328c: lock out -> after 1 328d
    328d: give 3_5; touch on
    328e: sound 129; lock out -> after 1 328f
    328f: give 3_24; touch on
    306a solved: sound 111; remove 3-3-7c; picture 3-3-7d; arrows to close-up; build 3-3-7d; clear event306a
    307Check solved: log 成功; clear event307a; selection off; buttons off; touch off -> after 1 307a
    307a: sound 128; remove 3-1-7a-3a; picture 3-1-7a-3a -> after 1 307b
    307b: sound 104; picture 3-1-7a-3b; arrows to close-up; build 3-1-7a-3b; touch on; returning
    309 solved: sound 128; clear event309a; add 3_13; touch off; selection off; buttons off; log 正解 -> after 1 309a
    313 solved: sound 128; clear event313a; touch off; selection off; buttons off; log 正解 -> after 1 313a
    328 solved: touch off; selection off; buttons off; log 正解1 -> after 1 328b
)";

// A chain can be followed by its names: "307Check solved" leads to 307a after 1 second and 307a to
// 307b after another. The name after an arrow need not be in this listing: 323a leads after 20
// seconds to 323c, which is the start of an animation and is checked with those.
TEST(RowContentTest, TheTimedStepsAreTheDesignsRowByRow) { expectSameLines(eventLines(), kEventSteps); }

// Puts an animation on one line in four parts divided by bars: the steps at its start, the timer,
// the frames, and the last call with its sound, the view it ends on and the flag it writes. The
// start's name before the first colon is the key.
std::vector<std::string> animationLines() {
    std::vector<std::string> lines;
    for (const Animation& a : animations()) {
        std::string frames;
        for (const AnimationFrame& f : a.frames) {
            std::string frame;
            // Sound and remover are written just where a frame has them, each with its own word in
            // front, so a bare name in a frame is the picture. The first frame of 316a has all
            // three: "sound 307 remove 3-1-7a-3b-1a 3-1-7a-3b-1b".
            if (!f.sound.empty()) frame += "sound " + shortName(f.sound) + " ";
            if (!f.removes.empty()) frame += "remove " + shortName(f.removes) + " ";
            frames += (frames.empty() ? "" : ", ") + frame + shortName(f.picture);
        }
        // In the listed rows the repeat count equals the number of frames: x4 with four pictures
        // for 310, x7 with seven for 316a. What the last call does comes on top of the frames. A
        // frame added to an animation therefore needs its count raised too, or this relation is
        // lost.
        lines.push_back(shortName(a.start) + ": " + describe(a.startSteps) + " | every " + seconds(a.interval) + " x" +
                        std::to_string(a.repeat) + " after " + seconds(a.delay) + " | " + frames + " | last " +
                        describe(a.lastSteps) + (a.lastSound.empty() ? "" : "; sound " + shortName(a.lastSound)) +
                        "; view " + shortName(a.view) + "; " + std::string(a.flag) + " = " + (a.value ? "true" : "false"));
    }
    return lines;
}

// Start | timer: interval, repeat, delay | frames (sound, remover, picture) | the last call.
constexpr std::string_view kAnimations = R"(
    310: lock out | every 1 x4 after 1 | sound 303 3-4-7c, sound 303 3-4-7d, sound 303 3-4-7e, sound 303 3-4-7f | last -; sound 213; view 3-4-5a; event310b = false
    316a: sound 306; lock out | every 0.9 x7 after 0.9 | sound 307 remove 3-1-7a-3b-1a 3-1-7a-3b-1b, sound 307 3-1-7a-3b-1c, sound 307 3-1-7a-3b-1d, sound 307 3-1-7a-3b-1e, sound 307 3-1-7a-3b-1f, sound 307 3-1-7a-3b-1g, sound 307 3-1-7a-3b-1h | last -; sound 307; view 3-1-7a-3b-1i; event316a = false
    // The key, the plate and the bulb are lost at their events' last calls.
    317: lock out; remove 3-1-8a | every 1 x3 after 1 | 3-1-8b, 3-1-8c, sound 308 3-1-8d | last lose 3_19; view 3-1-8e; event317a = false
    323c: touch off | every 1 x8 after 1 | 3-4-7h, 3-4-7h1, 3-4-7h2, 3-4-7h3, 3-4-7i, 3-1-8g1, 3-1-8g2, 3-1-8g3 | last stop music; sound 104; music loop bgm_riddle6.mp3; lose 3_22; view 3-1-8h; event323a = false
    324: lock out | every 1 x4 after 1 | sound 303 3-4-7j, sound 303 3-4-7k, sound 303 3-4-7l, sound 303 3-4-7m | last -; sound 303; view 3-4-7n; event324aIsOpen = false
    324a: lock out | every 1 x4 after 1 | sound 303 3-4-7m, sound 303 3-4-7l, sound 303 3-4-7k, sound 303 3-4-7j | last -; sound 303; view 3-4-7i; event324aIsOpen = true
    327: sound 221; lock out | every 1 x4 after 1 | 3-5a, 3-5b, 3-5c, 3-5d | last lose 3_6c; view 3-1-7b; event327a = false
    330 solved: sound 128; log 正解; lock out | every 1 x3 after 1 | remove 3-5-1a-1a 3-5-1a, 3-5-1b, 3-5-1c | last -; sound 120; view 3-5-1d; event330a = false
)";

// Events 324 and 324a are a pair that mirror each other: the first shows 3-4-7j, k, l, m, ends on
// 3-4-7n and writes event324aIsOpen = false, the second shows the same pictures backwards, ends on
// 3-4-7i and writes true. A change to one usually has to be made to the other as well.
TEST(RowContentTest, TheAnimationsAreTheDesignsRowByRow) { expectSameLines(animationLines(), kAnimations); }

TEST(RowContentTest, TheNotificationsStartTheDesignsSteps) {
    std::vector<std::string> lines;
    // The notification keeps its full name as the key, while the step is shortened. A notification
    // listed twice in the table would give a group of two lines and fail against the single
    // expected one.
    for (const EventObserver& o : eventObservers())
        lines.push_back(std::string(o.notification) + ": " + shortName(o.step));
    // Each key has one line here, so the order of this listing is free. The names on the right
    // lead on into the timed steps: the one for 312 starts the chain 312, 312a, and the one for
    // 312b starts 312b, 312c.
    expectSameLines(lines, R"(
        Escape1GameSceneMakeEscapeEvent303b: 303b
        Escape1GameSceneMakeEscapeEvent306d: 306d
        Escape1GameSceneMakeEscapeEvent306f: 306f
        Escape1GameSceneMakeEscapeEvent312b: 312b
        Escape1GameSceneMakeEscapeEvent317a: 317a
        Escape1GameSceneMakeEscapeEvent323f: 323f
        Escape1GameSceneMakeEscapeEvent323a: 323a
        Escape1GameSceneMakeEscapeEvent312: 312
        Escape1GameSceneMakeEscapeEvent319: 319
        Escape1GameSceneMakeEscapeEvent320: 320
        Escape1GameSceneMakeEscapeEvent321: 321
        Escape1GameSceneMakeEscapeEvent325: 325
        Escape1GameSceneMakeEscapeEvent326: 326
    )");
}

// Writes the values with single spaces between them and none at the ends, so {0, 1, 2} gives "0 1
// 2". Taking a span lets the same function serve arrays of different lengths.
std::string numbers(std::span<const int> values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

// Four kinds of row go into one list and one comparison. That works because their keys differ:
// event numbers for counters, place names for pieces, event flags for locks, and fixed words for
// the key code and the dial.
TEST(RowContentTest, TheMechanismsAreTheDesigns) {
    std::vector<std::string> lines;
    for (const CounterRow& c : counterTable()) {
        // Counters differ in size: 309 has three buttons and 328 has four. Tags and solution are
        // both cut to this count, so that slots beyond the last button are not printed. The count
        // must not exceed the arrays' length, which first() requires.
        const size_t buttons = static_cast<size_t>(buttonCount(c));
        lines.push_back(std::string(c.event) + ": " + shortName(c.view) + "; tags " +
                        numbers(std::span(c.tags).first(buttons)) + "; ring " + std::to_string(c.ring) +
                        "; pictures " + std::to_string(c.pictureSet) + "; solution " +
                        numbers(std::span(c.solution).first(buttons)) + "; then " + shortName(c.solved));
    }
    // A piece's picture is written in full, not through shortName, because it is a node's picture
    // and not a view. The tags 61 to 65 are those of the picture nodes in the catalogue and of the
    // "piece" rules for view 3-1-7a-3b-1a.
    for (const PieceRow& p : pieceTable())
        lines.push_back(std::string(p.place) + ": " + std::to_string(p.tag) + " " + std::string(p.picture) + " " +
                        shortName(p.item) + " " + std::string(p.saveFlag));
    // A lock row ties two hotspots together, and the touch rules must agree with it. For
    // event315a, tag 25 in 3-1-1a opens the lock view 3-1-1a-1a while the flag is true, and tag 26
    // there works the lock. The row then names the view for an opened lock, 1c, and the one for a
    // refused try, 1b.
    for (const LockRow& l : lockTable())
        lines.push_back(std::string(l.eventFlag) + ": " + shortName(l.parentView) + " " + std::to_string(l.parentTag) +
                        "; " + shortName(l.lockView) + " " + std::to_string(l.lockTag) + "; opened " +
                        shortName(l.opened) + "; refused " + shortName(l.refused));
    // The code and the dial are single constants, not tables, so each gets a made-up key of its
    // own. The numbers are compared in order and with their repeats, as in the 4 4 of the dial.
    lines.push_back("key code: " + numbers(kKeyCode) + "; then " + shortName(kKeyCodeSolved));
    lines.push_back("dial: " + numbers(kDialSequence) + "; then " + shortName(kDialSolved));
    expectSameLines(lines, R"(
        309: 3-3-2a-3a-1a; tags 77 78 79; ring 4; pictures 2; solution 0 1 2; then 309 solved
        328: 3-3-6a-1a; tags 103 104 105 106; ring 10; pictures 5; solution 2 1 3 1; then 328 solved
        313: 3-4-5a-1a; tags 150 151 152 153; ring 15; pictures 3; solution 12 14 14 13; then 313 solved
        330: 3-5-1a-1a; tags 161 162 163; ring 10; pictures 6; solution 0 1 7; then 330 solved
        arm: 61 bg3-1-7a-3b-1aArm.png 3_8 event316Arm
        ear: 62 bg3-1-7a-3b-1aEar.png 3_12 event316Ear
        eye: 63 bg3-1-7a-3b-1aEye.png 3_9 event316Eye
        foot: 64 bg3-1-7a-3b-1aFoot.png 3_10 event316Foot
        neck: 65 bg3-1-7a-3b-1aNeck.png 3_11 event316Neck
        event315a: 3-1-1a 25; 3-1-1a-1a 26; opened 3-1-1a-1c; refused 3-1-1a-1b
        event315b: 3-1-2a 30; 3-1-2a-1a 34; opened 3-1-2a-1c; refused 3-1-2a-1b
        event315c: 3-1-3a 38; 3-1-3a-1a 39; opened 3-1-3a-1c; refused 3-1-3a-1b
        event315d: 3-1-4a 44; 3-1-4a-1a 45; opened 3-1-4a-1c; refused 3-1-4a-1b
        event315e: 3-3-1a 69; 3-3-1a-1a 70; opened 3-3-1a-1c; refused 3-3-1a-1b
        event315f: 3-3-2a 76; 3-3-2a-1a 80; opened 3-3-2a-1c; refused 3-3-2a-1b
        event315g: 3-3-3a 88; 3-3-3a-1a 89; opened 3-3-3a-1c; refused 3-3-3a-1b
        event315h: 3-3-4a 94; 3-3-4a-1a 95; opened 3-3-4a-1c; refused 3-3-4a-1b
        event315i: 3-4-1a 125; 3-4-1a-1a 126; opened 3-4-1a-1c; refused 3-4-1a-1b
        event315j: 3-4-2a 131; 3-4-2a-1a 132; opened 3-4-2a-1c; refused 3-4-2a-1b
        event315k: 3-4-3a 137; 3-4-3a-1a 138; opened 3-4-3a-1c; refused 3-4-3a-1b
        event315l: 3-4-4a 143; 3-4-4a-1a 144; opened 3-4-4a-1c; refused 3-4-4a-1b
        key code: 2 7 9 8 3; then 306a solved
        dial: 3 2 1 3 4 4 2; then 307Check solved
    )");
}

// Six significant digits hide the rounding of a float: 0.35f prints as "0.35" and 0.6675f as
// "0.6675", though neither is stored exactly. A whole value loses its point, which is why the
// catalogue has "1 × 0.9".
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Writes a node in the catalogue's notation: a picture by its quoted file name and place, a
// hotspot by its size and place. Position and size are shares of the window, not pixels. The signs
// × and ° are not ASCII and must be the same characters as in the listing.
std::string describe(const NodeRow& node) {
    std::string out = std::to_string(node.tag) + ": ";
    const std::string at = "at (" + number(node.x) + ", " + number(node.y) + ")";
    // Pictures are finished inside this branch, so the size, rotation and tint below are written
    // for hotspots alone.
    if (node.kind == NodeKind::Picture) {
        out += "\"" + std::string(node.picture) + "\" " + at;
        // The flag is looked at before the opacity because it decides the opacity of such a node:
        // a piece is unseen while its flag is true. The nodes 61 to 65 take this way out; the
        // counter and key pictures go on to the next line.
        if (!node.pieceFlag.empty()) return out + ", opacity 0 while its flag is true";
        return node.opacity == 0 ? out + ", opacity 0 when created" : out;
    }
    out += number(node.width) + " × " + number(node.height) + " " + at;
    // An upright hotspot has no rotation in its line, so the words appear just for turned ones,
    // with the sign kept: "rotation -20°" and "rotation 20°" are different rows.
    if (node.rotation != 0) out += ", rotation " + number(node.rotation) + "°";
    // The three tints return with their words added. None leaves the switch and returns the line
    // as it stands, so an untinted hotspot such as tag 59 has no mention of a tint.
    switch (node.tint) {
        case Tint::Red: return out + ", tint red";
        case Tint::Blue: return out + ", tint blue";
        case Tint::Yellow: return out + ", tint yellow";
        case Tint::None: break;
    }
    return out;
}

// Each view with nodes of its own: "background" | its hotspots | its other nodes, in builder order,
// as the design's catalogue writes them.
constexpr std::string_view kCatalogue = R"(
    "bg3-1.png" | 24: 0.35 × 0.3 at (0.46, 0.64); 29: 0.35 × 0.23 at (0.46, 0.33); 37: 0.35 × 0.3 at (0.85, 0.64); 43: 0.35 × 0.23 at (0.85, 0.33); 49: 0.35 × 0.12 at (0.46, 0.13); 50: 0.35 × 0.12 at (0.85, 0.13); 52: 0.2 × 0.35 at (0.18, 0.54); 67: 0.2 × 0.25 at (0.17, 0.21) |
    "bg3-1-1a.png" | 25: 0.35 × 0.2 at (0.4, 0.5), rotation -20°; 27: 0.4 × 0.4 at (0.65, 0.3) |
    "bg3-1-1a-1a.png" | 26: 0.6 × 0.5 at (0.54, 0.46), rotation -20° |
    "bg3-1-1a-2a.png" | 28: 1 × 0.9 at (0.54, 0.6), rotation -30° |
    "bg3-1-1a-2b.png" | 195: 0.2 × 0.2 at (0.49, 0.53) |
    "bg3-1-2a.png" | 30: 0.3 × 0.22 at (0.28, 0.6), rotation -20°; 31: 0.4 × 0.3 at (0.55, 0.4) |
    "bg3-1-2a-1a.png" | 34: 0.6 × 0.5 at (0.5, 0.42), rotation -20° |
    "bg3-1-2a-1c.png" | 205: 0.1 × 0.12 at (0.56, 0.48), tint red |
    "bg3-1-2a-2a.png" | 32: 0.3 × 1 at (0.85, 0.5); 33: 0.4 × 0.15 at (0.45, 0.7) |
    "bg3-1-2a-2a-2a.png" | 174: 1 × 0.3 at (0.5, 0.52) |
    "bg3-1-3a.png" | 38: 0.3 × 0.22 at (0.28, 0.53), rotation -20°; 41: 0.4 × 0.4 at (0.6, 0.3) |
    "bg3-1-3a-1a.png" | 39: 0.56 × 0.54 at (0.5, 0.5), rotation -20° |
    "bg3-1-3a-2a.png" | 42: 1 × 0.9 at (0.54, 0.6), rotation -30° |
    "bg3-1-4a.png" | 44: 0.3 × 0.22 at (0.27, 0.6), rotation -20°; 47: 0.4 × 0.4 at (0.55, 0.35) |
    "bg3-1-4a-1a.png" | 45: 0.56 × 0.54 at (0.5, 0.5), rotation -20° |
    "bg3-1-4a-2a.png" | 48: 0.3 × 1 at (0.85, 0.5) |
    "bg3-1-5a.png" | 175: 0.3 × 0.2 at (0.55, 0.48) |
    "bg3-1-6a.png" | 51: 0.4 × 0.2 at (0.6, 0.48) |
    "bg3-1-6b.png" | 211: 0.3 × 0.2 at (0.55, 0.48) |
    "bg3-1-7a.png" | 53: 0.2 × 0.35 at (0.38, 0.8); 54: 0.2 × 0.35 at (0.63, 0.8); 55: 0.2 × 0.35 at (0.38, 0.3); 66: 0.2 × 0.35 at (0.63, 0.3) |
    "bg3-1-7a-1a.png" | 177: 0.5 × 0.7 at (0.5, 0.6) |
    "bg3-1-7a-2a.png" | 179: 0.5 × 0.7 at (0.5, 0.6) |
    "bg3-1-7a-3a.png" | 56: 0.12 × 0.18 at (0.3, 0.9), tint red; 57: 0.12 × 0.18 at (0.3, 0.3), tint blue; 58: 0.12 × 0.18 at (0.7, 0.9), tint yellow; 59: 0.12 × 0.18 at (0.7, 0.3) |
    "bg3-1-7a-3b.png" | 60: 0.15 × 0.4 at (0.45, 0.58); 197: 0.12 × 0.18 at (0.59, 0.44); 184: 0.15 × 0.12 at (0.55, 0.68) |
    "bg3-1-7a-3b-1a.png" | 183: 0.3 × 1 at (0.5, 0.5) | 61: "bg3-1-7a-3b-1aArm.png" at (0.43, 0.5), opacity 0 while its flag is true; 62: "bg3-1-7a-3b-1aEar.png" at (0.39, 0.88), opacity 0 while its flag is true; 63: "bg3-1-7a-3b-1aEye.png" at (0.492, 0.887), opacity 0 while its flag is true; 64: "bg3-1-7a-3b-1aFoot.png" at (0.44, 0.215), opacity 0 while its flag is true; 65: "bg3-1-7a-3b-1aNeck.png" at (0.505, 0.7), opacity 0 while its flag is true
    "bg3-1-7a-3b-1i.png" | 209: 0.1 × 0.17 at (0.53, 0.2) |
    "bg3-1-7a-3c.png" | 60: 0.15 × 0.4 at (0.45, 0.58); 184: 0.15 × 0.12 at (0.55, 0.68) |
    "bg3-1-7a-4a.png" | 178: 0.5 × 0.7 at (0.5, 0.6) |
    "bg3-1-8a.png" | 180: 0.6 × 0.75 at (0.55, 0.5) |
    "bg3-1-8e.png" | 210: 0.15 × 0.15 at (0.25, 0.2) |
    "bg3-1-8h.png" | 212: 0.15 × 0.3 at (0.48, 0.55) |
    "bg3-2.png" | 158: 0.1 × 0.25 at (0.6, 0.9) |
    "bg3-3.png" | 68: 0.3 × 0.25 at (0.19, 0.58); 74: 0.3 × 0.25 at (0.19, 0.31); 87: 0.35 × 0.25 at (0.53, 0.58); 93: 0.35 × 0.25 at (0.53, 0.31); 99: 0.3 × 0.1 at (0.19, 0.12); 101: 0.35 × 0.1 at (0.53, 0.12); 107: 0.18 × 0.4 at (0.79, 0.62); 121: 0.18 × 0.35 at (0.79, 0.22) |
    "bg3-3-1a.png" | 69: 0.4 × 0.2 at (0.76, 0.5), rotation 22°; 72: 0.5 × 0.5 at (0.35, 0.27) |
    "bg3-3-1a-1a.png" | 70: 0.56 × 0.54 at (0.5, 0.5), rotation 20° |
    "bg3-3-1a-2a.png" | 73: 1 × 0.9 at (0.54, 0.6), rotation -30° |
    "bg3-3-2a.png" | 76: 0.4 × 0.2 at (0.48, 0.42), rotation 20°; 83: 0.3 × 0.3 at (0.2, 0.3); 85: 0.1 × 0.55 at (0.9, 0.7) |
    "bg3-3-2a-1a.png" | 80: 0.56 × 0.54 at (0.5, 0.5), rotation 20° |
    "bg3-3-2a-1c.png" | 198: 0.15 × 0.3 at (0.5, 0.5), tint red |
    "bg3-3-2a-2a.png" | 84: 0.3 × 1 at (0.15, 0.5) |
    "bg3-3-2a-3a.png" | 86: 0.15 × 0.18 at (0.6, 0.6) |
    "bg3-3-2a-3a-1a.png" |  | 77: "riddle2button1count1.png" at (0.37, 0.38), opacity 0 when created; 78: "riddle2button2count1.png" at (0.5, 0.38), opacity 0 when created; 79: "riddle2button3count1.png" at (0.625, 0.384), opacity 0 when created
    "bg3-3-3a.png" | 88: 0.4 × 0.2 at (0.76, 0.5), rotation 22°; 91: 0.5 × 0.5 at (0.35, 0.27) |
    "bg3-3-3a-1a.png" | 89: 0.56 × 0.54 at (0.5, 0.5), rotation 20° |
    "bg3-3-3a-2a.png" | 92: 1 × 0.9 at (0.54, 0.6), rotation -30° |
    "bg3-3-4a.png" | 94: 0.4 × 0.2 at (0.64, 0.54), rotation 24°; 97: 0.4 × 0.4 at (0.3, 0.3) |
    "bg3-3-4a-1a.png" | 95: 0.56 × 0.54 at (0.5, 0.46), rotation 20° |
    "bg3-3-4a-2a.png" | 98: 0.3 × 1 at (0.15, 0.5) |
    "bg3-3-5a.png" | 100: 0.35 × 0.2 at (0.5, 0.54) |
    "bg3-3-5b.png" | 204: 0.25 × 0.2 at (0.5, 0.48) |
    "bg3-3-5c.png" | 168: 0.5 × 0.3 at (0.5, 0.45) |
    "bg3-3-6a.png" | 102: 0.15 × 0.2 at (0.66, 0.35); 182: 0.15 × 0.25 at (0.5, 0.35) |
    "bg3-3-6a-1a.png" |  | 103: "riddle5button1count1.png" at (0.406, 0.6675), opacity 0 when created; 104: "riddle5button2count1.png" at (0.595, 0.6675), opacity 0 when created; 105: "riddle5button3count1.png" at (0.406, 0.353), opacity 0 when created; 106: "riddle5button4count1.png" at (0.595, 0.353), opacity 0 when created
    "bg3-3-6b.png" | 199: 0.15 × 0.2 at (0.5, 0.26) |
    "bg3-3-6c.png" | 171: 0.5 × 0.2 at (0.5, 0.25) |
    "bg3-3-6d.png" | 213: 0.15 × 0.2 at (0.4, 0.28) |
    "bg3-3-7a.png" | 196: 0.05 × 0.2 at (0.4, 0.45); 108: 0.07 × 0.45 at (0.7, 0.56) |
    "bg3-3-7b.png" | 108: 0.07 × 0.45 at (0.7, 0.56) |
    "bg3-3-7c.png" |  | 109: "riddle1row1button1.png" at (0.45, 0.57), opacity 0 when created; 110: "riddle1row1button2.png" at (0.448, 0.475), opacity 0 when created; 111: "riddle1row1button3.png" at (0.445, 0.375), opacity 0 when created; 112: "riddle1row1button4.png" at (0.441, 0.267), opacity 0 when created; 113: "riddle1row2button1.png" at (0.505, 0.575), opacity 0 when created; 114: "riddle1row2button2.png" at (0.503, 0.475), opacity 0 when created; 115: "riddle1row2button3.png" at (0.5, 0.372), opacity 0 when created; 116: "riddle1row2button4.png" at (0.497, 0.266), opacity 0 when created; 117: "riddle1row3button1.png" at (0.56, 0.575), opacity 0 when created; 118: "riddle1row3button2.png" at (0.558, 0.475), opacity 0 when created; 119: "riddle1row3button3.png" at (0.556, 0.37), opacity 0 when created; 120: "riddle1row3button4.png" at (0.554, 0.264), opacity 0 when created
    "bg3-3-7d.png" | 203: 0.15 × 0.2 at (0.54, 0.51) |
    "bg3-3-7e.png" | 169: 0.15 × 0.2 at (0.54, 0.51) |
    "bg3-3-8a.png" | 122: 0.45 × 0.2 at (0.5, 0.2); 123: 0.35 × 0.45 at (0.5, 0.6) |
    "bg3-3-8a-1a.png" | 201: 0.25 × 0.2 at (0.56, 0.57) |
    "bg3-3-8a-2a.png" | 202: 0.45 × 0.7 at (0.5, 0.3); 176: 0.4 × 0.1 at (0.6, 0.76), rotation 16° |
    "bg3-3-8a-2c.png" | 176: 0.4 × 0.1 at (0.6, 0.76), rotation 16° |
    "bg3-4-1a.png" | 125: 0.4 × 0.2 at (0.76, 0.66), rotation 22°; 128: 0.5 × 0.6 at (0.45, 0.35) |
    "bg3-4-1a-1a.png" | 126: 0.65 × 0.54 at (0.45, 0.5), rotation 14° |
    "bg3-4-1a-2a.png" | 129: 1 × 0.9 at (0.54, 0.6), rotation -30° |
    "bg3-4-2a.png" | 131: 0.4 × 0.2 at (0.74, 0.66), rotation 23°; 134: 0.5 × 0.4 at (0.4, 0.4) |
    "bg3-4-2a-1a.png" | 132: 0.65 × 0.54 at (0.49, 0.46), rotation 14° |
    "bg3-4-2a-2a.png" | 135: 0.3 × 1 at (0.15, 0.5) |
    "bg3-4-2a-2a-1a.png" | 214: 0.2 × 0.37 at (0.17, 0.16) |
    "bg3-4-3a.png" | 137: 0.3 × 0.22 at (0.25, 0.65), rotation -20°; 140: 0.5 × 0.5 at (0.55, 0.4) |
    "bg3-4-3a-1a.png" | 138: 0.65 × 0.54 at (0.5, 0.52), rotation -14° |
    "bg3-4-3a-2a.png" | 141: 0.7 × 0.7 at (0.5, 0.5) |
    "bg3-4-3a-2b.png" | 200: 0.45 × 0.6 at (0.7, 0.35) |
    "bg3-4-4a.png" | 143: 0.3 × 0.22 at (0.3, 0.4), rotation -20°; 146: 0.4 × 0.3 at (0.7, 0.3) |
    "bg3-4-4a-1a.png" | 144: 0.7 × 0.54 at (0.46, 0.51), rotation -14° |
    "bg3-4-4a-2a.png" | 147: 0.3 × 1 at (0.85, 0.5) |
    "bg3-4-4a-2a-1b.png" | 193: 0.65 × 0.3 at (0.45, 0.25) |
    "bg3-4-4a-2a-1c.png" | 191: 0.65 × 0.3 at (0.45, 0.25) |
    "bg3-4-5a.png" | 149: 0.2 × 0.15 at (0.69, 0.53); 181: 0.15 × 0.2 at (0.5, 0.5); 207: 0.2 × 0.15 at (0.8, 0.3) |
    "bg3-4-5a-1a.png" |  | 150: "riddle3button1count1.png" at (0.232, 0.405), opacity 0 when created; 151: "riddle3button2count1.png" at (0.412, 0.4), opacity 0 when created; 152: "riddle3button3count1.png" at (0.594, 0.399), opacity 0 when created; 153: "riddle3button4count1.png" at (0.772, 0.4), opacity 0 when created
    "bg3-4-5b.png" | 149: 0.2 × 0.15 at (0.69, 0.53); 181: 0.15 × 0.2 at (0.5, 0.5) |
    "bg3-4-5d.png" | 208: 0.2 × 0.2 at (0.5, 0.3) |
    "bg3-4-5e.png" | 170: 0.2 × 0.2 at (0.5, 0.3) |
    "bg3-4-6a.png" | 155: 0.2 × 0.2 at (0.5, 0.5) |
    "bg3-4-6b.png" | 189: 0.7 × 0.3 at (0.5, 0.45) |
    "bg3-4-7a.png" | 172: 0.45 × 0.45 at (0.65, 0.76); 173: 0.15 × 0.65 at (0.3, 0.33) |
    "bg3-4-7b.png" | 172: 0.45 × 0.45 at (0.65, 0.76); 157: 0.15 × 0.65 at (0.3, 0.33) |
    "bg3-4-7g.png" | 185: 0.45 × 0.45 at (0.65, 0.76); 206: 0.14 × 0.22 at (0.25, 0.32) |
    "bg3-4-7h.png" | 185: 0.45 × 0.45 at (0.65, 0.76) |
    "bg3-4-7i.png" | 173: 0.15 × 0.65 at (0.3, 0.33) |
    "bg3-4-7n.png" | 173: 0.15 × 0.65 at (0.3, 0.33) |
    "bg3-4a.png" | 124: 0.22 × 0.27 at (0.38, 0.58); 130: 0.22 × 0.27 at (0.38, 0.3); 136: 0.22 × 0.27 at (0.62, 0.58); 142: 0.22 × 0.27 at (0.62, 0.3); 148: 0.22 × 0.1 at (0.38, 0.1); 154: 0.22 × 0.1 at (0.62, 0.1); 156: 0.18 × 0.18 at (0.38, 0.9) |
    "bg3-5-1a.png" | 160: 0.15 × 0.1 at (0.49, 0.53); 186: 0.3 × 0.9 at (0.5, 0.5) |
    "bg3-5-1a-1a.png" | 187: 0.07 × 0.15 at (0.365, 0.55) | 161: "riddle6button1count1.png" at (0.465, 0.555), opacity 0 when created; 162: "riddle6button2count1.png" at (0.588, 0.553), opacity 0 when created; 163: "riddle6button3count1.png" at (0.714, 0.553), opacity 0 when created
    "bg3-5-1d.png" | 215: 0.3 × 0.9 at (0.5, 0.5) |
    "bg3-5-2a.png" | 192: 0.8 × 0.7 at (0.45, 0.45) |
    "bg3-5-2b.png" | 190: 0.8 × 0.7 at (0.45, 0.45) |
    "bg3-5d.png" | 159: 0.22 × 0.9 at (0.89, 0.5); 164: 0.55 × 0.15 at (0.5, 0.05); 165: 0.42 × 0.27 at (0.54, 0.84); 166: 0.42 × 0.27 at (0.54, 0.45); 167: 0.22 × 0.1 at (0.55, 0.2) |
)";

// Rebuilds the catalogue's three columns for each view that has rows of its own. Within a column
// the nodes keep the order of the table, which is the order in which a builder makes them, so
// moving a row fails the test even if no value changes.
TEST(RowContentTest, TheViewCatalogueIsTheDesignsRowByRow) {
    std::vector<std::string> lines;
    for (const View& view : allViews()) {
        // The view's own rows are read here, not what viewNodes gives. A view that borrows the
        // nodes of another is left out this way, as is one without nodes, and neither has a line
        // in the listing.
        if (view.nodes.empty()) continue;
        std::string hotspots, pictures;
        for (const NodeRow& node : view.nodes) {
            // The reference picks the column that this node is added to. In view 3-1-7a-3b-1a, tag
            // 183 goes to the hotspots and tags 61 to 65 to the pictures. Each column is separated
            // on its own, so neither starts with a stray "; ".
            std::string& column = node.kind == NodeKind::Hotspot ? hotspots : pictures;
            column += (column.empty() ? "" : "; ") + describe(node);
        }
        // A view without hotspots gets an empty middle column, which leaves two spaces between the
        // bars, and the listing has to have both. With no pictures the line ends after the second
        // bar, once trimmed has cut the space.
        lines.push_back(trimmed("\"" + std::string(view.background) + "\" | " + hotspots + " | " + pictures));
    }
    // The bar replaces the usual colon because nodes are written as "24: ...". Split at a colon,
    // the key would take in the first node's tag, and a change of that tag would be reported as
    // two unknown rows instead of a difference within one view.
    expectSameLines(lines, kCatalogue, '|');
}

}  // namespace
}  // namespace room
