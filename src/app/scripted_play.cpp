/*
 * Turns the text of a play script into commands and carries them out on a headless game. parse
 * cuts the comment off each line, splits the rest into words and has checkArgs judge them, so a
 * script with a syntax error is refused before anything runs and the Runner can index arguments
 * without testing them again. The Runner takes the commands in order and stops at the first that
 * fails. Taps and waiting go through the platform, while checks read the game's state as JSON and
 * compare it with the VALUE written in the script.
 */
#include "app/scripted_play.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/game_state.h"
#include "engine/core/json_text.h"
#include "engine/core/plain_text.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/headless/headless_platform.h"

namespace scripted_play {
namespace {

using nlohmann::json;

constexpr double kDefaultUntilSeconds = 60;
// Each tap is followed by 0.4 seconds, so skip-story gives up after about 200 seconds of virtual
// time.
constexpr int kSkipStoryTaps = 500;
// No script means more than a day of virtual time in one command (5,184,000 frames).
constexpr double kMaxSeconds = 24 * 60 * 60;
// Deeper than any state field; printing a value nests once per bracket.
constexpr int kMaxValueDepth = 16;

// Decimal only: no hexadecimal, no sign '+', no infinities.
bool isNumber(const std::string& word, double* value = nullptr) {
    if (word.empty()) return false;
    const char first = word[0];
    // Turns away "+5", "inf" and "nan" by their first character. A word such as "-" or ".5" passes
    // on to decimalNumber, which judges the whole of it. `value` is written only on success.
    if (!std::isdigit(static_cast<unsigned char>(first)) && first != '-' && first != '.') return false;
    const std::optional<double> v = eng::decimalNumber(word);
    if (v && value) *value = *v;
    return v.has_value();
}

// Gives 0 for a word that is no number, so callers test with isNumber first.
double number(const std::string& word) {
    double v = 0;
    isNumber(word, &v);
    return v;
}

// A VALUE that begins as a quoted string or an array must be whole JSON text; any other word that
// is no JSON is a bare string.
bool beginsAsJson(const std::string& word) { return !word.empty() && (word[0] == '"' || word[0] == '['); }

// VALUE as JSON text of a scalar or array; a bare word that is no JSON is a string.
json parseValue(const std::string& word) {
    json v = eng::parseJson(word, false);
    // `7` becomes a number, `true` a boolean and `start` a string. To mean the string "7", a
    // script has to write it in quotes. An object is not parsed into fields but kept as the text
    // of the word.
    if (v.is_discarded() || v.is_object()) return json(word);
    return v;
}

// How deep brackets and braces nest outside quoted strings.
int nesting(const std::string& word) {
    // Counts without parsing: `[[1],[2]]` gives 2. Both kinds of bracket share one depth and are
    // not matched against each other.
    int depth = 0, deepest = 0;
    bool quoted = false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char ch = word[i];
        // Steps over the escaped character, so that `\"` does not end the string.
        if (quoted && ch == '\\') ++i;
        else if (ch == '"') quoted = !quoted;
        else if (!quoted && (ch == '[' || ch == '{')) deepest = std::max(deepest, ++depth);
        else if (!quoted && (ch == ']' || ch == '}') && depth > 0) --depth;
    }
    return deepest;
}

std::string checkValue(const std::string& word) {
    // Depth is tested before the word is parsed, so an overly nested value never reaches the
    // parser from here.
    if (nesting(word) > kMaxValueDepth)
        return "VALUE nests deeper than " + std::to_string(kMaxValueDepth) + " brackets";
    // `[1,2` is refused as an unfinished array, while `12abc` passes, since parseValue will take
    // it as a bare string.
    if (beginsAsJson(word) && eng::parseJson(word, false).is_discarded())
        return "VALUE " + word + " is not complete JSON (a string needs its closing quote, an array its ']')";
    return {};
}

// Store strings and script words need not be valid UTF-8; they are shown with U+FFFD, never refused.
std::string text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string seconds(double s) { return eng::shortDecimal(s) + " s"; }

std::string checkSeconds(const std::string& word) {
    if (number(word) <= kMaxSeconds) return {};
    return word + " seconds is more than a day of virtual time (at most " + seconds(kMaxSeconds) + ")";
}

// Returns what is wrong, or an empty string when the command is good. A verb accepted here needs
// its own branch in Runner::step, which would otherwise pass over it and report success.
std::string checkArgs(const Command& c) {
    const auto& a = c.args;
    auto count = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (c.verb == "tap") {
        if (a.size() != 2 || !isNumber(a[0]) || !isNumber(a[1])) return "tap needs two numbers: tap FX FY";
    } else if (c.verb == "press") {
        if (a.size() != 1) return "press needs one button name";
    } else if (c.verb == "wait") {
        if (a.size() != 1 || !isNumber(a[0]) || number(a[0]) < 0) return "wait needs a number of seconds";
        return checkSeconds(a[0]);
    } else if (c.verb == "until") {
        // The count is tested first, so a[2] is read only when there are three arguments.
        if (!count(2, 3) || (a.size() == 3 && (!isNumber(a[2]) || number(a[2]) < 0)))
            return "until needs FIELD VALUE [SECONDS]";
        if (a.size() == 3) {
            if (std::string problem = checkSeconds(a[2]); !problem.empty()) return problem;
        }
        return checkValue(a[1]);
    } else if (c.verb == "expect") {
        if (a.size() != 2) return "expect needs FIELD VALUE";
        return checkValue(a[1]);
    } else if (c.verb == "state" || c.verb == "skip-story") {
        if (!a.empty()) return c.verb + " takes no arguments";
    } else if (c.verb == "shot") {
        if (a.size() != 1) return "shot needs a file name";
    } else if (c.verb == "key") {
        if (a.size() != 1 || a[0] != "back") return "key takes only: key back";
    } else if (c.verb == "app") {
        if (a.size() != 1 || (a[0] != "background" && a[0] != "foreground"))
            return "app takes: app background, app foreground";
    } else {
        return "unknown command \"" + c.verb + "\"";
    }
    return {};
}

// Where a '#' outside a quoted string starts a comment (the line's length when none does).
size_t commentStart(std::string_view line) {
    // `tap 0.5 0.5 # middle` is cut before the '#', and `expect name "a#b"` is left whole. Outside
    // quotes a '#' cuts even inside a word: `press a#b` becomes `press a`.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (quoted && line[i] == '\\') ++i;
        else if (line[i] == '"') quoted = !quoted;
        else if (line[i] == '#' && !quoted) return i;
    }
    return line.size();
}

// Inside the window and not cut off by a clipping parent (a scroll view's strip).
bool touchable(const eng::Node* button, eng::Vec2 at) {
    eng::Size design = eng::Director::instance().designSize();
    bool inWindow = at.x >= 0 && at.y >= 0 && at.x <= design.width && at.y <= design.height;
    return inWindow && eng::TouchDispatcher::canReach(button, at);
}

// Carries out one script. It holds references only, so the script, platform, hooks and outputs
// must outlive it; the free run function uses it within a single expression.
class Runner {
public:
    Runner(const Script& s, eng::HeadlessPlatform& p, const Hooks& h, const Output& out, const Output& err)
        : script_(s), platform_(p), hooks_(h), out_(out), err_(err) {}

    ExitStatus run() {
        try {
            for (const Command& c : script_.commands) {
                // Set before the step, because fail takes the line number from here, also when an
                // exception ends the run.
                line_ = c.line;
                if (!step(c)) return kFailed;
                if (hooks_.completed) hooks_.completed(c);
            }
        } catch (const std::exception& e) {
            // Reported like a failed check, so the caller still closes the store.
            fail(std::string("the game stopped: ") + e.what());
            return kFailed;
        }
        return kPassed;
    }

private:
    // The result is false without exception, so that a caller can report and fail in one `return
    // fail(...)`.
    bool fail(const std::string& message) {
        err_(script_.file + ":" + std::to_string(line_) + ": " + message + "\n");
        return false;
    }

    static std::string show(const std::optional<json>& v) { return v ? text(*v) : "null (absent)"; }

    // An absent field equals null, so `expect FIELD null` holds both for a missing field and for
    // one that is null. Numbers compare by value: 1 equals 1.0.
    static bool equal(const std::optional<json>& actual, const json& expected) {
        if (!actual) return expected.is_null();
        return *actual == expected;
    }

    void tap(eng::Vec2 design) { platform_.tap(design); }

    // Null means either that the name is not listed or that it is listed without a button; press
    // reports both alike.
    static eng::Node* buttonNamed(ScriptedScreen* screen, const std::string& name) {
        for (auto& [n, button] : screen->scriptButtons())
            if (n == name) return button;
        return nullptr;
    }

    // The buttons a screen shows, for messages: " (it shows: start, continue)".
    static std::string offered(ScriptedScreen* screen) {
        std::string names;
        for (auto& [n, button] : screen->scriptButtons())
            if (button && button->isVisibleInTree()) names += (names.empty() ? "" : ", ") + n;
        return " (it shows: " + (names.empty() ? std::string("none") : names) + ")";
    }

    // Checks run from the general to the particular (screen, name, visibility, fade, reach), so
    // the message names the first thing in the way. The press itself is an ordinary tap on the
    // button's centre, not a call of its callback.
    bool press(const std::string& name) {
        ScriptedScreen* screen = game_state::frontScreen();
        if (!screen) return fail("press " + name + ": no screen is showing");
        auto* node = dynamic_cast<eng::Node*>(screen);
        std::string where = node ? node->className() : "the screen";
        eng::Node* button = buttonNamed(screen, name);
        if (!button) return fail("press " + name + ": " + where + " has no button \"" + name + "\"" + offered(screen));
        if (!button->isVisibleInTree())
            return fail("press " + name + ": the button \"" + name + "\" is hidden on " + where + offered(screen));
        // During a fade no touch reaches any scene: a tap now would be lost without a trace.
        if (eng::Director::instance().isTransitioning())
            return fail("press " + name + ": the screen is still changing (a fade runs); wait for it to end");
        eng::Vec2 centre = button->worldBoundingBox().center();
        if (!touchable(button, centre)) {
            const std::string at = "(" + eng::shortDecimal(centre.x) + ", " + eng::shortDecimal(centre.y) + ")";
            return fail("press " + name + ": the button's centre " + at + " cannot be touched on " + where);
        }
        tap(centre);
        return true;
    }

    // The field is read before any frame runs, so a condition that already holds costs no time.
    // When framesFor gives 120, up to 120 frames run and 121 checks are made.
    bool until(const std::string& path, const json& expected, double limit) {
        int frames = eng::HeadlessPlatform::framesFor(limit);
        for (int i = 0;; ++i) {
            std::optional<json> actual = game_state::field(game_state::snapshotFor(path), path);
            if (equal(actual, expected)) return true;
            // Tested between the check and the next frame, so the outcome of the last frame is
            // still looked at before giving up.
            if (i >= frames)
                return fail("until " + path + " " + text(expected) + ": still " + show(actual) + " after " +
                            seconds(limit));
            platform_.runFrame();
        }
    }

    // Succeeds without a tap when no story is showing. Otherwise it taps the middle, (427, 240),
    // and lets the game run on before looking again.
    bool skipStory() {
        for (int i = 0; i < kSkipStoryTaps; ++i) {
            if (game_state::snapshotFor("story")["story"].is_null()) return true;
            tap(eng::Vec2(0.5f * 854, 0.5f * 480));
            platform_.runSeconds(0.4);
        }
        // The last tap may have ended the story, and the loop has not looked since.
        if (game_state::snapshotFor("story")["story"].is_null()) return true;
        return fail("skip-story: the story is still showing after " + std::to_string(kSkipStoryTaps) + " taps");
    }

    // Relies on checkArgs for the number and form of the arguments. Branches that do not return a
    // result of their own count as passed.
    bool step(const Command& c) {
        const auto& a = c.args;
        if (c.verb == "tap") {
            eng::Size d = eng::Director::instance().designSize();
            // The arguments are fractions of the design area: on 854 × 480, `tap 0.5 0.25` lands
            // at (427, 120). They are not clamped to the window.
            tap(eng::Vec2(static_cast<float>(number(a[0]) * d.width), static_cast<float>(number(a[1]) * d.height)));
        } else if (c.verb == "press") {
            return press(a[0]);
        } else if (c.verb == "wait") {
            platform_.runSeconds(number(a[0]));
        } else if (c.verb == "until") {
            return until(a[0], parseValue(a[1]), a.size() == 3 ? number(a[2]) : kDefaultUntilSeconds);
        } else if (c.verb == "expect") {
            json expected = parseValue(a[1]);
            std::optional<json> actual = game_state::field(game_state::snapshotFor(a[0]), a[0]);
            if (!equal(actual, expected))
                return fail("expect " + a[0] + ": expected " + text(expected) + ", found " + show(actual));
        } else if (c.verb == "state") {
            out_(text(game_state::snapshot()) + "\n");
        } else if (c.verb == "shot") {
            // This message stands when there is no shot hook; a hook gets the same string to write
            // its own reason into.
            std::string error = "screenshots need the desktop renderer, which this run does not have";
            if (!hooks_.shot || !hooks_.shot(a[0], error)) return fail("shot " + a[0] + ": " + error);
        } else if (c.verb == "key") {
            platform_.backKey();
        } else if (c.verb == "app") {
            if (a[0] == "background") platform_.enterBackground();
            else platform_.enterForeground();
        } else if (c.verb == "skip-story") {
            return skipStory();
        }
        return true;
    }

    const Script& script_;
    eng::HeadlessPlatform& platform_;
    const Hooks& hooks_;
    const Output& out_;
    const Output& err_;
    int line_ = 0;
};

}  // namespace

// Applies the same conditions as Runner::press. The two must change together, or a tool would
// choose a button that press then refuses.
std::vector<std::string> pressableButtons() {
    std::vector<std::string> names;
    ScriptedScreen* screen = game_state::frontScreen();
    if (!screen || eng::Director::instance().isTransitioning()) return names;
    for (auto& [name, button] : screen->scriptButtons())
        if (button && button->isVisibleInTree() && touchable(button, button->worldBoundingBox().center()))
            names.push_back(name);
    return names;
}

// Quotes and brackets stay in the word, because parseValue needs them: `expect items ["a b", 2]`
// gives three words, the last being `["a b", 2]`.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Without this, spaces at the end of a line would yield an empty word.
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        int depth = 0;
        for (; i < line.size(); ++i) {
            char ch = line[i];
            // A space ends the word only outside quotes and brackets. An unclosed one therefore
            // takes in the rest of the line.
            if (!quoted && depth == 0 && std::isspace(static_cast<unsigned char>(ch))) break;
            word += ch;
            // Copies the escaped character along with its backslash, so that an escaped quote does
            // not close the string.
            if (quoted && ch == '\\' && i + 1 < line.size()) {
                word += line[++i];
                continue;
            }
            if (ch == '"') quoted = !quoted;
            else if (!quoted && ch == '[') ++depth;
            else if (!quoted && ch == ']' && depth > 0) --depth;
        }
        words.push_back(word);
    }
    return words;
}

std::optional<Script> parse(const std::string& file, const std::string& text, std::string& error) {
    Script script;
    script.file = file;
    int number = 0;
    for (std::string_view whole : eng::textLines(text)) {
        // Counted before blank lines are skipped, so that messages name the line as it stands in
        // the file.
        ++number;
        const std::string line(whole.substr(0, commentStart(whole)));
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        Command c{number, words[0], {words.begin() + 1, words.end()}};
        std::string problem = checkArgs(c);
        if (!problem.empty()) {
            // The first faulty line ends the reading, and the commands gathered so far are
            // dropped.
            error = file + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

ExitStatus run(const Script& script, eng::HeadlessPlatform& platform, const Hooks& hooks, const Output& out,
               const Output& err) {
    return Runner(script, platform, hooks, out, err).run();
}

}  // namespace scripted_play
