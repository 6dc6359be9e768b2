#include "app/scripted_play.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/headless/headless_platform.h"

namespace scripted_play {
namespace {

using nlohmann::json;

constexpr double kDefaultUntilSeconds = 60;
constexpr int kSkipStoryTaps = 500;

bool isNumber(const std::string& word, double* value = nullptr) {
    if (word.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

double number(const std::string& word) {
    double v = 0;
    isNumber(word, &v);
    return v;
}

// VALUE as JSON text of a scalar or array; a bare word that is no JSON is a string.
json parseValue(const std::string& word) {
    json v = json::parse(word, nullptr, false);
    if (v.is_discarded() || v.is_object()) return json(word);
    return v;
}

std::string checkArgs(const Command& c) {
    const auto& a = c.args;
    auto count = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (c.verb == "tap") {
        if (a.size() != 2 || !isNumber(a[0]) || !isNumber(a[1])) return "tap needs two numbers: tap FX FY";
    } else if (c.verb == "press") {
        if (a.size() != 1) return "press needs one button name";
    } else if (c.verb == "wait") {
        if (a.size() != 1 || !isNumber(a[0]) || number(a[0]) < 0) return "wait needs a number of seconds";
    } else if (c.verb == "until") {
        if (!count(2, 3) || (a.size() == 3 && (!isNumber(a[2]) || number(a[2]) < 0)))
            return "until needs FIELD VALUE [SECONDS]";
    } else if (c.verb == "expect") {
        if (a.size() != 2) return "expect needs FIELD VALUE";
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

class Runner {
public:
    Runner(const Script& s, eng::HeadlessPlatform& p, const Hooks& h, std::ostream& out, std::ostream& err)
        : script_(s), platform_(p), hooks_(h), out_(out), err_(err) {}

    ExitStatus run() {
        for (const Command& c : script_.commands) {
            line_ = c.line;
            if (!step(c)) return kFailed;
        }
        return kPassed;
    }

private:
    bool fail(const std::string& message) {
        err_ << script_.file << ":" << line_ << ": " << message << "\n";
        return false;
    }

    static std::string show(const std::optional<json>& v) { return v ? v->dump() : "null (absent)"; }

    static bool equal(const std::optional<json>& actual, const json& expected) {
        if (!actual) return expected.is_null();
        return *actual == expected;
    }

    void tap(eng::Vec2 design) { platform_.tap(design); }

    bool press(const std::string& name) {
        ScriptedScreen* screen = game_state::frontScreen();
        auto* node = dynamic_cast<eng::Node*>(screen);
        if (!screen) return fail("press " + name + ": no screen is showing");
        eng::Node* button = nullptr;
        for (auto& [n, b] : screen->scriptButtons())
            if (n == name) button = b;
        std::string where = node ? node->className() : "the screen";
        if (!button || !button->isVisibleInTree())
            return fail("press " + name + ": no visible button \"" + name + "\" on " + where);
        eng::Vec2 centre = button->worldBoundingBox().center();
        eng::Size design = eng::Director::instance().designSize();
        bool inWindow = centre.x >= 0 && centre.y >= 0 && centre.x <= design.width && centre.y <= design.height;
        if (!inWindow || !eng::TouchDispatcher::canReach(button, centre))
            return fail("press " + name + ": the button's centre (" + std::to_string(centre.x) + ", " +
                        std::to_string(centre.y) + ") cannot be touched on " + where);
        tap(centre);
        return true;
    }

    bool until(const std::string& path, const json& expected, double seconds) {
        int frames = eng::HeadlessPlatform::framesFor(seconds);
        for (int i = 0;; ++i) {
            std::optional<json> actual = game_state::field(game_state::snapshot(), path);
            if (equal(actual, expected)) return true;
            if (i >= frames)
                return fail("until " + path + " " + expected.dump() + ": still " + show(actual) + " after " +
                            std::to_string(seconds) + " s");
            platform_.runFrame();
        }
    }

    bool skipStory() {
        for (int i = 0; i < kSkipStoryTaps; ++i) {
            if (game_state::snapshot()["story"].is_null()) return true;
            tap(eng::Vec2(0.5f * 854, 0.5f * 480));
            platform_.runSeconds(0.4);
        }
        if (game_state::snapshot()["story"].is_null()) return true;
        return fail("skip-story: the story is still showing after " + std::to_string(kSkipStoryTaps) + " taps");
    }

    bool step(const Command& c) {
        const auto& a = c.args;
        if (c.verb == "tap") {
            eng::Size d = eng::Director::instance().designSize();
            tap(eng::Vec2(static_cast<float>(number(a[0]) * d.width), static_cast<float>(number(a[1]) * d.height)));
        } else if (c.verb == "press") {
            return press(a[0]);
        } else if (c.verb == "wait") {
            platform_.runSeconds(number(a[0]));
        } else if (c.verb == "until") {
            return until(a[0], parseValue(a[1]), a.size() == 3 ? number(a[2]) : kDefaultUntilSeconds);
        } else if (c.verb == "expect") {
            json expected = parseValue(a[1]);
            std::optional<json> actual = game_state::field(game_state::snapshot(), a[0]);
            if (!equal(actual, expected)) return fail("expect " + a[0] + ": expected " + expected.dump() + ", found " + show(actual));
        } else if (c.verb == "state") {
            out_ << game_state::snapshot().dump() << std::endl;
        } else if (c.verb == "shot") {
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
    std::ostream& out_;
    std::ostream& err_;
    int line_ = 0;
};

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        int depth = 0;
        for (; i < line.size(); ++i) {
            char ch = line[i];
            if (!quoted && depth == 0 && std::isspace(static_cast<unsigned char>(ch))) break;
            word += ch;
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
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' outside a quoted string starts a comment.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        Command c{number, words[0], {words.begin() + 1, words.end()}};
        std::string problem = checkArgs(c);
        if (!problem.empty()) {
            error = file + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

ExitStatus run(const Script& script, eng::HeadlessPlatform& platform, const Hooks& hooks, std::ostream& out,
               std::ostream& err) {
    return Runner(script, platform, hooks, out, err).run();
}

}  // namespace scripted_play
