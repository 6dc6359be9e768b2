/*
 * Parses a story script of one JSON object per line into look-up tables and checks each record
 * against the catalogue on the way. Each parse runs one ScriptReader, which takes the content line
 * by line, sends each record to the method for its host and collects faults instead of stopping at
 * the first. A row is stored only after its fields, its place in the catalogue, its being the
 * first of its key and its text have passed. An original script with any fault comes back empty,
 * while a translation keeps its sound rows. withTranslation then lays those over the original,
 * using the set of given keys to tell which rows exist.
 */
#include "story/story_script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/file_utils.h"
#include "engine/core/json_text.h"
#include "story/line_cutter.h"
#include "story/story_catalogue.h"

namespace story {

using json = nlohmann::json;

// --- look-ups ----------------------------------------------------------------------------------

StepText StoryScript::pageStep(int page, int step) const {
    // The result holds views into the map's own strings, so nothing is copied. An unknown page or
    // step gives two empty views, which a caller can't tell from a silent step with an empty
    // message.
    auto it = steps_.find({Host::page, page, step});
    return it == steps_.end() ? StepText{} : StepText{it->second.speaker, it->second.text};
}

StepText StoryScript::storyStep(int story, int step) const {
    auto it = steps_.find({Host::story, story, step});
    return it == steps_.end() ? StepText{} : StepText{it->second.speaker, it->second.text};
}

std::span<const std::string> StoryScript::outlinePage(int page) const {
    auto it = outline_.find(page);
    if (it == outline_.end()) return {};
    return it->second;
}

std::string_view StoryScript::endingTeaser() const { return teaser_; }

bool StoryScript::empty() const { return steps_.empty() && outline_.empty() && teaser_.empty(); }

std::string StoryScriptLoad::errorText() const {
    std::string text;
    // Each error gets its own newline, the last one too, so no errors give an empty string.
    for (const std::string& error : errors) text += error + "\n";
    return text;
}

// --- reading -----------------------------------------------------------------------------------

namespace {

// The three bytes some editors put in front of UTF-8 text. Left in place they would stand before
// the first record's brace and make that line bad JSON.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What the catalogue asks of one step's record.
struct StepShape {
    std::string label;  // "page 309 step 3", for the messages
    // Decides through portraitShownFor whether the message is measured at the narrower width
    // beside a portrait.
    std::string_view portrait;
    std::string_view speaker;
    // The exact number of lines an original message must fill; a translation isn't held to it.
    int lines;
    // Whether the message is empty, broken at marks or cut by byte length. An original text must
    // use the way its row names.
    LineCut cut;
};

std::string inQuotes(std::string_view text) {
    // The parentheses matter: with braces the string would be built from a list of two characters,
    // the byte 1 and the quote.
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string jsonErrorWhat(const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> "parse error at column 5: ..."
    std::string what = e.what();
    // Drops the library's bracketed prefix with the "] " that ends it; a message of another form
    // passes unchanged.
    if (auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string::npos) {
        what.erase(0, end + 2);
    }
    if (auto at = what.find("at line 1, "); at != std::string::npos) what.erase(at + 3, 8);
    return what;
}

// The first byte below 0x20 (or DEL), as "0x0A at byte 12", or nothing.
std::optional<std::string> controlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, the bytes of UTF-8 characters from 0x80 up would be negative where
        // char is signed, and would pass for control characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7F) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        return std::string(hex) + " at byte " + std::to_string(i);
    }
    return std::nullopt;
}

// A JSON integer that fits an int, or nothing.
std::optional<int> asInt(const json& value) {
    // Unsigned values are tested first because is_number_integer() is true for them as well. Read
    // as a signed 64-bit number, 18446744073709551615 would turn into -1 and be accepted.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    // Numbers written with a fraction end here, so 3.0 is refused as much as 3.5.
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

// "cut at [r] marks" or "57 bytes, 48 a line beside a portrait", for the messages.
std::string howCut(std::string_view text, const MessageLines& cut, bool portraitShown) {
    if (cut.marked) return "cut at \"[r]\" marks";
    return std::to_string(text.size()) + " bytes, " + std::to_string(lineBytes(portraitShown)) + " a line " +
           (portraitShown ? "beside a portrait" : "without portrait");
}

// Why the English `text` cannot be shown in the text box: its lines broken at spaces or at its
// marks must be at most three, each within the box.
std::optional<std::string> translatedMessageFault(std::string_view text, bool portraitShown) {
    const std::size_t columns = lineColumns(portraitShown);
    const MessageLines cut = cutMessage(text, portraitShown, Breaking::spaces);
    // Overflow is tested before the widths, since the loop below looks only at the lines the cut
    // has kept. The two messages differ because a marked text needs fewer marks and an unmarked
    // one fewer words.
    if (cut.overflow && cut.marked) return "text has more than two \"[r]\" marks";
    if (cut.overflow) return "text does not fit in three lines of " + std::to_string(columns) + " columns";
    // Three lines or fewer doesn't yet mean that each one fits, so every line is measured by
    // itself. The messages count lines from 1.
    for (int line = 0; line < cut.count; ++line) {
        if (columnsOf(cut.lines[line]) <= columns) continue;
        return "line " + std::to_string(line + 1) + " is " + std::to_string(columnsOf(cut.lines[line])) +
               " columns, wider than the box (" + std::to_string(columns) + ")";
    }
    return std::nullopt;
}

// Why `text` cannot be the message of a step shaped like `shape`, or nothing when it fits.
std::optional<std::string> messageFault(std::string_view text, const StepShape& shape, bool translation) {
    // Tested first, so that an escaped newline inside the JSON string is answered with the hint
    // about "[r]" rather than with a complaint about line counts.
    if (auto control = controlCharacter(text)) {
        return "text holds the control character " + *control + "; lines break at \"[r]\"";
    }
    // A step with an empty message accepts only an empty text, in either language, and skips the
    // cutting altogether.
    if (shape.cut == LineCut::empty) {
        if (text.empty()) return std::nullopt;
        return "text must be empty: the step shows an empty message";
    }
    // A translation leaves here: it may use marks or not and may fill another number of lines than
    // the row, so the checks below would refuse good texts.
    if (translation) return translatedMessageFault(text, portraitShownFor(shape.portrait));
    const bool portraitShown = portraitShownFor(shape.portrait);
    const MessageLines cut = cutMessage(text, portraitShown);
    // The way of cutting is checked before the line count, because a count reached the wrong way
    // would still not match the row.
    if (shape.cut == LineCut::marks && !cut.marked) return "text must break its lines with \"[r]\" marks";
    if (shape.cut == LineCut::bytes && cut.marked) return "text must not use \"[r]\" marks: it is cut by length";
    if (cut.overflow && cut.marked) return "text has more than two \"[r]\" marks";
    if (cut.overflow) return "text does not fit in three lines (" + howCut(text, cut, portraitShown) + ")";
    // Too few lines are a fault as well as too many. For a row of two lines, a text that is cut
    // into one is reported as "text fills 1 line(s), the step has 2".
    if (cut.count == shape.lines) return std::nullopt;
    return "text fills " + std::to_string(cut.count) + " line(s), the step has " + std::to_string(shape.lines) + " (" +
           howCut(text, cut, portraitShown) + ")";
}

}  // namespace

// Reads one script and is then spent, as read() moves the script and the errors out of it. It
// stands outside the unnamed namespace because StoryScript's friend declaration names
// story::ScriptReader; a class of that name inside would be another type, without access to the
// tables.
class ScriptReader {
public:
    ScriptReader(std::string_view fileName, bool translation) : file_(fileName), translation_(translation) {}

    StoryScriptLoad read(std::string_view content) {
        if (content.starts_with(kUtf8ByteOrderMark)) content.remove_prefix(kUtf8ByteOrderMark.size());
        int lineNumber = 0;
        while (!content.empty()) {
            const std::size_t end = content.find('\n');
            std::string_view line = content.substr(0, end);
            // The last line may lack a newline. The case is needed because npos + 1 wraps to 0,
            // which would remove nothing and keep the loop on the same line for ever.
            content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
            // Counted before blank lines are skipped, so the numbers in the errors agree with
            // those of an editor.
            ++lineNumber;
            // Files with Windows line ends leave a carriage return at the end of each line.
            if (line.ends_with('\r')) line.remove_suffix(1);
            readLine(line, lineNumber);
        }
        // A translation returns its sound rows together with its errors and isn't checked for
        // missing rows here; withTranslation lists those.
        if (translation_) return {std::move(script_), std::move(errors_)};
        reportMissing();
        // For the original one fault is enough to drop the whole script, so a caller never shows a
        // partly filled one.
        if (!errors_.empty()) return {StoryScript{}, std::move(errors_)};
        return {std::move(script_), {}};
    }

private:
    using Host = StoryScript::Host;
    using Key = StoryScript::Key;

    void readLine(std::string_view line, int lineNumber) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) return;
        // Set before anything can fail, since both fail() and firstTime() take the line number
        // from here.
        line_ = lineNumber;
        json record;
        try {
            record = eng::parseJson(line);
        } catch (const json::exception& e) {
            fail("bad JSON: " + jsonErrorWhat(e));
            return;
        }
        if (!record.is_object()) return fail("a record must be a JSON object");
        // The host is read before the other fields because it decides which fields are allowed and
        // needed.
        const std::optional<std::string> host = stringField(record, "host");
        if (!host) return;
        if (*host == "page") return readStep(record, Host::page);
        if (*host == "story") return readStep(record, Host::story);
        if (*host == "outline") return readOutline(record);
        if (*host == "ending") return readEnding(record);
        fail("unknown host " + inQuotes(*host) + " (page, story, outline or ending)");
    }

    void readStep(const json& record, Host host) {
        if (!onlyFields(record, {"host", "id", "step", "name", "text", "note"})) return;
        const std::optional<int> id = intField(record, "id");
        const std::optional<int> step = intField(record, "step");
        const std::optional<std::string> text = stringField(record, "text");
        const std::optional<std::string> name = optionalStringField(record, "name");
        // All four fields are read before this test, so a record that lacks both "id" and "text"
        // reports both in one run.
        if (!id || !step || !text || !name) return;
        const std::optional<StepShape> shape = stepShape(host, *id, *step);
        if (!shape) return;
        // Comes after the catalogue check, so a step that doesn't exist is never noted, and before
        // the text checks, so a row with a faulty text counts as seen and isn't reported missing
        // as well.
        if (!firstTime({host, *id, *step}, shape->label)) return;
        // A translated name can't be compared with the catalogue's, so only its presence is
        // checked: it must be there exactly when the step has a speaker.
        if (translation_ && name->empty() != shape->speaker.empty()) {
            return fail(shape->label + (name->empty() ? ": no name, but the step's speaker is " + inQuotes(shape->speaker)
                                                      : ": name " + inQuotes(*name) + " but nobody speaks"));
        }
        // An absent name was read as "", which equals the empty speaker of a step where nobody
        // speaks.
        if (!translation_ && *name != shape->speaker) {
            return fail(shape->label + ": name " + inQuotes(*name) + " but the step's speaker is " +
                        (shape->speaker.empty() ? "nobody" : inQuotes(shape->speaker)));
        }
        if (auto fault = messageFault(*text, *shape, translation_)) return fail(shape->label + ": " + *fault);
        // The text is kept as written, with its "[r]" marks; the text box cuts it again when it is
        // shown.
        script_.steps_[{host, *id, *step}] = {*name, *text};
        script_.given_.insert({host, *id, *step});
    }

    void readOutline(const json& record) {
        if (!onlyFields(record, {"host", "id", "line", "text", "note"})) return;
        const std::optional<int> id = intField(record, "id");
        const std::optional<int> line = intField(record, "line");
        const std::optional<std::string> text = stringField(record, "text");
        if (!id || !line || !text) return;
        const OutlinePage* page = findOutlinePage(*id);
        if (!page) return fail("outline page " + std::to_string(*id) + " does not exist (1 or 2)");
        const std::string label = "outline page " + std::to_string(*id) + " line " + std::to_string(*line);
        // This range also guards the index line - 1 used below.
        if (*line < 1 || *line > page->lines) {
            return fail(label + " does not exist: the page has lines 1 to " + std::to_string(page->lines));
        }
        if (!firstTime({Host::outline, *id, *line}, label)) return;
        if (!singleLine(*text, label, kOutlineLineMaxBytes)) return;
        std::vector<std::string>& lines = script_.outline_[*id];
        lines.resize(page->lines);
        lines[*line - 1] = *text;
        script_.given_.insert({Host::outline, *id, *line});
    }

    void readEnding(const json& record) {
        if (!onlyFields(record, {"host", "part", "text", "note"})) return;
        const std::optional<std::string> part = stringField(record, "part");
        const std::optional<std::string> text = stringField(record, "text");
        if (!part || !text) return;
        if (*part != "teaser") return fail("unknown ending part " + inQuotes(*part) + " (teaser)");
        // The teaser has no numbers of its own, so the key with two zeros stands for it here, in
        // reportMissing() and in withTranslation().
        if (!firstTime({Host::ending, 0, 0}, "the ending's teaser")) return;
        if (!singleLine(*text, "the ending's teaser", kTeaserMaxBytes)) return;
        script_.teaser_ = *text;
        script_.given_.insert({Host::ending, 0, 0});
    }

    // The catalogue row of a page or story step, or nothing (reported) when there is none.
    std::optional<StepShape> stepShape(Host host, int id, int step) {
        const bool page = host == Host::page;
        const std::string name = (page ? "page " : "story ") + std::to_string(id);
        // Only the table of the given host is searched and the other pointer stays null, so both
        // being null means that the id is unknown.
        const CataloguePage* pageRow = page ? findPage(id) : nullptr;
        const CatalogueStory* storyRow = page ? nullptr : findStory(id);
        if (!pageRow && !storyRow) {
            fail(name + " is not in the catalogue");
            return std::nullopt;
        }
        const int messageSteps = pageRow ? pageRow->messageSteps : storyRow->messageSteps;
        const std::string label = name + " step " + std::to_string(step);
        // Steps count from 1: with four message steps, 0 and 5 are refused. The row look-ups below
        // are dereferenced without a test and rely on the catalogue having a row for every step in
        // this range.
        if (step < 1 || step > messageSteps) {
            fail(label + " does not exist: the message steps are 1 to " + std::to_string(messageSteps));
            return std::nullopt;
        }
        if (page) {
            const PageStep& row = *findPageStep(id, step);
            return StepShape{label, row.portrait, row.speaker, row.lines, row.cut};
        }
        const StoryStep& row = *findStoryStep(id, step);
        return StepShape{label, row.portrait, row.speaker, row.lines, row.cut};
    }

    // Checks a text that is shown as one line, reporting the first fault found. The original is
    // measured in bytes and a translation in columns: a limit of 60 bytes stands for 20 full-width
    // characters and so allows 40 columns of Latin text.
    bool singleLine(std::string_view text, const std::string& label, std::size_t maxBytes) {
        if (auto control = controlCharacter(text)) {
            fail(label + ": text holds the control character " + *control);
            return false;
        }
        if (text.find(kLineMark) != std::string_view::npos) {
            fail(label + ": text is one line, without \"[r]\"");
            return false;
        }
        // A full-width character of three bytes takes two columns: the same width in Latin text.
        const std::size_t maxColumns = maxBytes / 3 * 2;
        if (translation_ && columnsOf(text) > maxColumns) {
            fail(label + ": text is " + std::to_string(columnsOf(text)) + " columns, wider than the screen (" +
                 std::to_string(maxColumns) + ")");
            return false;
        }
        if (!translation_ && text.size() > maxBytes) {
            fail(label + ": text is " + std::to_string(text.size()) + " bytes, wider than the screen (" +
                 std::to_string(maxBytes) + ")");
            return false;
        }
        return true;
    }

    bool firstTime(const Key& key, const std::string& label) {
        // emplace leaves an existing entry alone, so a third copy of a row is still reported
        // against the line of the first.
        auto [it, inserted] = seenAt_.emplace(key, line_);
        if (inserted) return true;
        fail(label + " appears again (first at line " + std::to_string(it->second) + ")");
        return false;
    }

    // Stops at the first field that isn't allowed, so a record with several gives one error. The
    // caller then drops the record, which catches a misspelt optional field such as "name" that
    // would otherwise pass as absent.
    bool onlyFields(const json& record, std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : record.items()) {
            if (std::ranges::find(allowed, key) != allowed.end()) continue;
            fail("unknown field " + inQuotes(key));
            return false;
        }
        return true;
    }

    std::optional<int> intField(const json& record, const char* name) {
        auto it = record.find(name);
        if (it == record.end()) {
            fail(std::string("missing field \"") + name + "\"");
            return std::nullopt;
        }
        // A null, a string or a number outside the range of int gets this message, while an absent
        // field gets the one above.
        const std::optional<int> value = asInt(*it);
        if (!value) fail(std::string("field \"") + name + "\" must be a whole number");
        return value;
    }

    std::optional<std::string> stringField(const json& record, const char* name) {
        // Absence is tested here because optionalStringField() would quietly answer "" for it.
        if (!record.contains(name)) {
            fail(std::string("missing field \"") + name + "\"");
            return std::nullopt;
        }
        return optionalStringField(record, name);
    }

    // "" when absent.
    std::optional<std::string> optionalStringField(const json& record, const char* name) {
        auto it = record.find(name);
        if (it == record.end()) return std::string();
        // No value is returned only for a field of the wrong type, so callers can tell that from
        // an absent field.
        if (!it->is_string()) {
            fail(std::string("field \"") + name + "\" must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // Walks the catalogue and names each row no record was seen for. It asks seenAt_ and not the
    // stored rows, so a row refused for its text gives one error. A line of bad JSON gives two:
    // its row was never noted, so it is missing too.
    void reportMissing() {
        for (const PageStep& row : pageSteps()) {
            if (!seenAt_.contains({Host::page, row.page, row.step})) {
                missing("page " + std::to_string(row.page) + " step " + std::to_string(row.step));
            }
        }
        for (const StoryStep& row : storySteps()) {
            if (!seenAt_.contains({Host::story, row.story, row.step})) {
                missing("story " + std::to_string(row.story) + " step " + std::to_string(row.step));
            }
        }
        for (const OutlinePage& page : outlinePages()) {
            for (int line = 1; line <= page.lines; ++line) {
                if (!seenAt_.contains({Host::outline, page.page, line})) {
                    missing("outline page " + std::to_string(page.page) + " line " + std::to_string(line));
                }
            }
        }
        if (!seenAt_.contains({Host::ending, 0, 0})) missing("the ending's teaser");
    }

    void fail(const std::string& what) { errors_.push_back(file_ + ":" + std::to_string(line_) + ": " + what); }
    // Names no line, since a missing row has none.
    void missing(const std::string& what) { errors_.push_back(file_ + ": " + what + " is missing"); }

    std::string file_;
    // Chooses the looser checks for names, widths and line counts, and whether faults discard the
    // script.
    bool translation_;
    int line_ = 0;
    StoryScript script_;
    std::map<Key, int> seenAt_;  // line of each record read, valid or not, to catch a second one
    // In the order of the file, with the missing rows of an original after them.
    std::vector<std::string> errors_;
};

StoryScriptLoad parseStoryScript(std::string_view content, std::string_view fileName) {
    return ScriptReader(fileName, false).read(content);
}

StoryScriptLoad parseTranslatedStoryScript(std::string_view content, std::string_view fileName) {
    return ScriptReader(fileName, true).read(content);
}

StoryScriptLoad loadTranslatedStoryScriptFile(const std::filesystem::path& file) {
    std::string reason;
    std::optional<std::string> content = eng::FileUtils::instance().readAsset(file.string(), &reason);
    // A file that can't be read gives an empty script and this one error, the same form as a parse
    // with faults, so callers need only one test.
    if (!content) return {StoryScript{}, {file.string() + ": cannot open: " + reason}};
    return parseTranslatedStoryScript(*content, file.string());
}

// Starts from a copy of the original and replaces the rows that the translation gives. Rows found
// only in the translation are ignored, and an empty original gives an empty result with nothing
// added to `missing`.
StoryScript withTranslation(const StoryScript& original, const StoryScript& translation,
                            std::vector<std::string>& missing) {
    using Host = StoryScript::Host;
    auto rowName = [](Host host, int id, int step) {
        // Built for every host, though the teaser's name uses no numbers.
        const std::string numbers = std::to_string(id) + (host == Host::outline ? " line " : " step ") + std::to_string(step);
        if (host == Host::ending) return std::string("the ending's teaser");
        if (host == Host::outline) return "outline page " + numbers;
        return (host == Host::page ? "page " : "story ") + numbers;
    };
    StoryScript merged = original;
    // The set is ordered by host, then id, then step, so `missing` lists pages first, then
    // stories, outline lines and the teaser.
    for (const StoryScript::Key& key : original.given_) {
        const auto& [host, id, step] = key;
        // The set of given keys is asked because the texts can't tell: an outline line that was
        // never translated is an "" in the resized vector, just like one translated as empty.
        if (!translation.given_.contains(key)) {
            missing.push_back(rowName(host, id, step));
            continue;
        }
        // Both vectors have the page's full length, because a key enters given_ only after the
        // resize in readOutline(), so step - 1 is in range. The translation is const and has to be
        // read with at().
        if (host == Host::outline) merged.outline_[id][step - 1] = translation.outline_.at(id)[step - 1];
        else if (host == Host::ending) merged.teaser_ = translation.teaser_;
        else merged.steps_[key] = translation.steps_.at(key);
    }
    return merged;
}

StoryScriptLoad loadStoryScriptFile(const std::filesystem::path& file) {
    std::string reason;
    std::optional<std::string> content = eng::FileUtils::instance().readAsset(file.string(), &reason);
    if (!content) return {StoryScript{}, {file.string() + ": cannot open: " + reason}};
    return parseStoryScript(*content, file.string());
}

StoryScriptLoad loadStoryScript(const std::filesystem::path& assetsRoot) {
    // The only place here that names the file under the assets root; the other loaders take a
    // path.
    return loadStoryScriptFile(assetsRoot / kStoryScriptFile);
}

}  // namespace story
