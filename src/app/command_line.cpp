/*
 * Turns the argument list into an Options value or a one-line refusal, and builds the help text
 * from the same parser so that the two agree. makeParser() binds each option to a field and
 * attaches the checks on single values; parse() runs it, rewords the errors through describe(),
 * and then tests the rules that span several options. The tables at the top feed only the help
 * footer. The path functions at the end share dataFolder(), which reads the environment on each
 * call.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "host/ad_config.h"

namespace command_line {
namespace {

// What `--help` says after the options: the window's keys, the environment, the guide.
struct HelpRow {
    const char* name;
    const char* meaning;
};

constexpr HelpRow kWindowKeys[] = {
    {"Escape", "closes what is open over the screen (a menu, help, settings, a hint, a found item); else the back key"},
    {"F11", "fullscreen on and off"},
    {"F12", "a screenshot into $XDG_DATA_HOME/escape1/screenshots/ (its path is printed)"},
    {"H", "the room's touch areas on and off, for every room until pressed again"},
    {"M", "sound off and on again (kept with the save)"},
    {"- and +", "the volume a step down and up (kept with the save)"},
    {"Ctrl (held)", "runs quickly through story text read before, to the first unread line"},
    {"Ctrl+Q", "save and quit (as does closing the window)"},
};

constexpr HelpRow kFiles[] = {
    {"$XDG_DATA_HOME/escape1/save.db", "the save (default ~/.local/share/escape1/save.db; --save uses another)"},
    {"PREFIX/share/escape1", "the game's pictures, sound and story, for PREFIX/bin/escape1 (--assets uses others)"},
};

constexpr HelpRow kEnvironment[] = {
    {"ESCAPE1_LOG", "debug: the game's development log too; off: nothing"},
    {"SDL_RENDER_DRIVER", "software (with SDL_FRAMEBUFFER_ACCELERATION=0): a faster start without a GPU"},
    {"SDL_AUDIODRIVER", "dummy: no sound device is opened"},
    {"XDG_DATA_HOME", "where the save and the screenshots go (default ~/.local/share)"},
    {"LC_ALL, LC_MESSAGES, LANG", "the language on a first start: a zh locale gives Chinese, any other English"},
};

// Formats one titled table from the half-open range begin to end.
std::string rows(const char* title, const HelpRow* begin, const HelpRow* end) {
    std::string out = std::string(title) + ":\n";
    for (const HelpRow* row = begin; row != end; ++row) {
        std::string name = row->name;
        // Pads to a column of 20, or two past a longer name: "F11" fills 20 characters, while the
        // 25 of "LC_ALL, LC_MESSAGES, LANG" become 27, so name and meaning never touch.
        name.resize(std::max<size_t>(name.size() + 2, 20), ' ');
        out += "  " + name + row->meaning + "\n";
    }
    return out;
}

std::string footer() {
    return rows("Keys in the window", std::begin(kWindowKeys), std::end(kWindowKeys)) + "\n" +
           rows("Environment", std::begin(kEnvironment), std::end(kEnvironment)) + "\n" +
           rows("Files", std::begin(kFiles), std::end(kFiles)) +
           "\nScripted play (commands, state fields, button names, exit statuses, examples): docs/scripted-play.md\n";
}

// A whole number from lo to hi; `what` completes the refusal ("a whole number of pixels").
CLI::Validator wholeNumber(int lo, int hi, const std::string& what, bool allowNone = false) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            // Tested ahead of the number, since "none" would fail the conversion below.
            if (allowNone && text == "none") return "";
            char* end = nullptr;
            // An empty text skips strtol and leaves end null, so the test below must look at
            // text.empty() before it reads *end. "12px" stops at the p and is refused. A number
            // too large for long comes back as the largest or smallest long, which the range test
            // then refuses.
            long v = text.empty() ? lo - 1L : std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || v < lo || v > hi)
                return "needs " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
                       (allowNone ? " or \"none\"" : "") + ", not \"" + text + "\"";
            return "";
        },
        "", "");
}

// For a CLI11 validator an empty result means accepted; other text is the reason for the refusal.
const CLI::Validator kNonEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "needs a non-empty value" : ""; }, "", "");

const CLI::Validator kAdServer(
    [](std::string& text) -> std::string {
        return ad_config::isServerAddress(text)
                   ? ""
                   : "needs http://host[:port], https://host[:port] or a host name, not \"" + text + "\"";
    },
    "", "");

const CLI::Validator kLanguage(
    [](std::string& text) -> std::string {
        return text == "zh" || text == "en" ? "" : "needs a language of the game, zh or en, not \"" + text + "\"";
    },
    "", "");

// The parser, writing into `o`; the same one parses and prints the help.
std::unique_ptr<CLI::App> makeParser(Options& o, std::string& apiLevel) {
    // The parser keeps references to o and apiLevel, so both must outlive every use of it.
    auto app = std::make_unique<CLI::App>("escape1: a single-room escape game, in a window or playing a script headless.",
                                          "escape1");
    app->set_help_flag("-h,--help", "this list");
    app->add_flag("--version", o.version, "print the version and quit");
    app->footer(footer());
    app->get_formatter()->column_width(30);
    // Unknown arguments are collected instead of thrown, which lets parse() word that refusal
    // itself.
    app->allow_extras();
    // Shared by the options that take a path. An empty value is refused, because an empty string
    // in Options means the option was not given. When an option is repeated the last one wins:
    // --save a --save b keeps b. CLI11 would otherwise reject the repetition.
    auto path = [&](const char* name, std::string& target, const char* kind, const char* text) {
        app->add_option(name, target, text)->type_name(kind)->check(kNonEmpty)->multi_option_policy(
            CLI::MultiOptionPolicy::TakeLast);
    };
    app->add_flag("--headless", o.headless, "play a script on the virtual clock, without a window (with --script)");
    path("--script", o.script, "FILE", "the script that --headless plays");
    path("--progress", o.progress, "FILE",
         "write the line number of each command that completed to FILE, one a line, at once (headless)");
    path("--save", o.save, "PATH", "the save store (default: the user's data folder; headless: one kept in memory)");
    path("--assets", o.assets, "DIR", "where the game's files are (default: PREFIX/share/escape1 beside an installed binary, else the assets it was built with)");
    // The pairs hold pointers so that one loop body can bind both fields. Both limits are
    // included: 64 is accepted and 63 refused.
    for (auto [name, target] : {std::pair{"--width", &o.width}, std::pair{"--height", &o.height}})
        app->add_option(name, *target, "window size in pixels (default 854 x 480)")
            ->type_name("PIXELS")
            ->transform(wholeNumber(64, 16384, "a whole number of pixels"))
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app->add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 switches)");
    app->add_flag("--hotspots", o.hotspots, "draw the room's touch areas (H switches)");
    path("--record", o.record, "FILE", "write the player's touches as a script (windowed)");
    // Read as text because "none" does not fit an int; parse() converts it afterwards.
    app->add_option("--api-level", apiLevel, "the OS API level the host reports (default 30)")
        ->type_name("N|none")
        ->transform(wholeNumber(0, 1000, "a number", true))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    path("--state-file", o.stateFile, "FILE", "keep FILE holding the game's state as JSON (windowed)");
    app->add_option("--ad-server", o.adServer, "the own-ad server for this run, e.g. http://127.0.0.1:8123")
        ->type_name("URL")
        ->check(kAdServer)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app->add_flag("--fullscreen-ads", o.fullScreenAds,
                  "show the full-screen ads in the window (a click or a key closes them)");
    app->add_option("--lang", o.lang, "the language of this run, zh or en (default: the setting, else the locale)")
        ->type_name("zh|en")
        ->check(kLanguage)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return app;
}

// The parser's messages in the game's words where it has its own.
std::string describe(const CLI::ParseError& e) {
    // CLI11 puts the option's name before the first ": " in these messages; one without that
    // separator is passed on unchanged.
    std::string what = e.what();
    const size_t at = what.find(": ");
    if (at == std::string::npos) return what;
    // Drops the colon, so "--width: needs a whole number" reads "--width needs a whole number".
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return what.substr(0, at) + " " + what.substr(at + 2);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return what.substr(0, at) + " needs a value";
    return what;
}

}  // namespace

std::string usage() {
    // Both are throwaway targets: the parser needs something to bind to, though nothing is parsed
    // here.
    Options o;
    std::string apiLevel;
    return makeParser(o, apiLevel)->help();
}

std::optional<Options> parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::string apiLevel;
    std::unique_ptr<CLI::App> app = makeParser(o, apiLevel);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the arguments last first
    try {
        app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // This handler must stand before the ParseError one, which is its base class and would
        // report help as an error. The fresh Options drops whatever else was on the line, and
        // returning here skips the checks below, so --headless --help works without a script.
        Options help;
        help.help = true;
        return help;
    } catch (const CLI::ParseError& e) {
        error = describe(e);
        return std::nullopt;
    }
    // Stray words end up here too, since the parser declares no positional arguments.
    if (!app->remaining().empty()) {
        error = "unknown option \"" + app->remaining().front() + "\"";
        return std::nullopt;
    }
    // Counts occurrences instead of comparing with the defaults, so --width 854 is still a size
    // the player asked for.
    o.sizeGiven = app->count("--width") + app->count("--height") > 0;
    // Left empty, the text keeps the default of 30. The validator has already limited it to "none"
    // or 0 to 1000, so atoi needs no error check.
    if (apiLevel == "none") o.noApiLevel = true;
    else if (!apiLevel.empty()) o.apiLevel = std::atoi(apiLevel.c_str());
    // Together these tests let --headless and --script appear only as a pair. --progress is tested
    // before --script, so a windowed run given both is told about --progress.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (!o.headless && !o.progress.empty()) {
        error = "--progress reports only a --headless script";
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty()) {
        error = "--script plays only with --headless";
        return std::nullopt;
    }
    return o;
}

std::string versionLine() { return std::string("escape1 ") + ESCAPE1_VERSION; }

std::string defaultSavePath() { return (dataFolder() / "save.db").string(); }

std::string screenshotFolder() { return (dataFolder() / "screenshots").string(); }

std::filesystem::path dataFolder() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/escape1; with neither variable it is escape1 under the current
    // directory.
    fs::path base = xdg && *xdg ? fs::path(xdg) : home && *home ? fs::path(home) / ".local" / "share" : fs::path(".");
    return base / "escape1";
}

}  // namespace command_line
