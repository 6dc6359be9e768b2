#include "monkey/monkey.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/app_delegate.h"
#include "app/game_setup.h"
#include "app/game_state.h"
#include "app/scripted_play.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/store/save_store.h"
#include "host/ad_config.h"
#include "inventory/item_status_layer.h"
#include "inventory/menu_game2_layer.h"
#include "room/escape1_game_scene.h"
#include "room/touch_rules.h"
#include "state/game_service.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"
#include "support/file_bytes.h"
#include "support/game_session.h"
#include "support/script_halves.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_ASAN 1
#endif
#ifdef MONKEY_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace monkey {
namespace {

using nlohmann::json;

constexpr double kWidth = 854, kHeight = 480;
constexpr int kClosingStoryProgress = 2;
constexpr double kGuidedChance = 0.1;
constexpr size_t kLongestBurst = 60;
constexpr double kNoPauseChance = 0.3;
// Each hotspot of the view weighs this, against 25 for all the room's buttons together and 10 for
// a tap anywhere: a view's eight hotspots draw about half of the taps.
constexpr double kHotspotWeight = 45.0 / 8;

// Where in the game a seed begins: the walkthrough played up to one of these of its lines, by
// seed % the count: from launch; with the scissors; half-way, back from the title (the walkthrough's
// restart); with the harmonica; at the last counter before the way out.
constexpr int kStartLines[] = {1, 244, 477, 639, 751};

// The script played so far, for a crash: written out by the signal handler or the sanitizer.
const std::string* gScript = nullptr;

// Once: the sanitizer's report ends in an abort, whose handler would write it again.
void writeScript() {
    if (!gScript) return;
    const std::string* script = gScript;
    gScript = nullptr;
    static const char kHead[] = "\n== monkey: the script played up to the crash ==\n";
    ssize_t ignored = ::write(2, kHead, sizeof kHead - 1);
    ignored = ::write(2, script->data(), script->size());
    (void)ignored;
}

void onCrash(int signal) {
    writeScript();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Seeded choices that come out the same on every machine: the engine's sequence is fixed by the
// standard, and the reductions are written here rather than left to a library's distributions.
class Dice {
public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(engine_() % n); }
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }

private:
    std::mt19937_64 engine_;
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string tapAt(double x, double y) {
    x = std::clamp(x, 0.0, kWidth);
    y = std::clamp(y, 0.0, kHeight);
    return "tap " + fixed(x / kWidth, 4) + " " + fixed(y / kHeight, 4);
}

std::string waitFor(double seconds) { return "wait " + fixed(seconds, 2); }

enum class Act { TapArea, Press, TapAnywhere, Wait, LongWait, Back, Away };

struct Choice {
    double weight;
    Act act;
    std::string button;  // Press
    eng::Rect area;      // TapArea
};

// How much more often a player presses some buttons than others: arrows and the item menu are
// the way round the room; leaving a game for the title, or starting it over, is rarer.
double buttonWeight(const std::string& name) {
    static const std::map<std::string, double> kWeights = {
        {"left", 3},     {"right", 3},    {"back", 4},      {"itemmenu", 2}, {"submenu", 0.4},
        {"close", 2},    {"page", 1},     {"title", 0.3},   {"help", 0.5},   {"hint", 0.3},
        {"start", 0.5},  {"continue", 3}, {"promotion", 0.2}, {"ok", 0.5},   {"no", 1.5},
        {"next", 1},     {"prev", 0.7},
    };
    auto it = kWeights.find(name);
    return it == kWeights.end() ? 1.5 : it->second;  // the item menu's items
}

using Session = GameSession;

// Runs one command as line `line` of the script `file`; the failure message in `error`.
bool runLine(eng::HeadlessPlatform& platform, const std::string& file, int line, const std::string& text,
             std::string& error) {
    std::optional<scripted_play::Script> script = scripted_play::parse(file, text, error);
    if (!script) return false;
    std::ostringstream out, err;
    scripted_play::Hooks hooks;
    for (scripted_play::Command& command : script->commands) command.line = line;
    if (scripted_play::run(*script, platform, hooks, out, err) == scripted_play::kPassed) return true;
    error = err.str();
    return false;
}

// Where the player is, as far as the legal moves go: the room's view, the front screen and the item
// in hand ("bg3-3-5a.png|MenuGame2Layer|item3_7").
std::string situation() {
    json state = game_state::snapshotFor("view");
    eng::Node* front = dynamic_cast<eng::Node*>(game_state::frontScreen());
    return (state["view"].is_string() ? state["view"].get<std::string>() : "") + "|" +
           (front ? front->className() : "") + "|" +
           eng::saveStore().getString(state::kSelectItem, state::kNoItemSelected);
}

// The legal moves: every tap and press of the whole-game walkthrough, by the situation it was made
// in, in walkthrough order. Played once per process, in its two runs on one save as the flow test
// plays it.
class Guide {
public:
    static const Guide& instance() {
        static const Guide kGuide;
        return kGuide;
    }
    const std::vector<std::string>* movesFor(const std::string& where) const {
        auto it = moves_.find(where);
        return it == moves_.end() ? nullptr : &it->second;
    }
    const std::string& problem() const { return problem_; }

    // The walkthrough's play before its line `line`, as one run: its checks left out, and its
    // restart (where the player quits and the next run continues) played as a return to the title
    // through the sub menu.
    std::vector<std::string> playBefore(int line) const {
        std::vector<std::string> lines;
        std::istringstream in(text_);
        std::string text;
        for (int number = 1; number < line && std::getline(in, text); ++number) {
            if (text.starts_with(kRestartLine)) {
                lines.insert(lines.end(), {"wait 1", "press submenu", "wait 0.5", "press title", "wait 1.2"});
                continue;
            }
            std::vector<std::string> words = scripted_play::splitWords(text.substr(0, text.find('#')));
            if (words.empty() || words[0] == "expect" || words[0] == "state" || words[0] == "shot") continue;
            lines.push_back(text);
        }
        return lines;
    }

private:
    Guide() {
        const std::string file = std::string(ESCAPE1_SOURCE_DIR) + "/tests/flow/scripts/whole_game.script";
        text_ = readFile(file);
        const ScriptHalves halves = splitAtRestart(text_);
        eng::setSaveStore(eng::openMemoryStore());
        for (const std::string* half : {&halves.first, &halves.second}) {
            Session session;
            if (!record(session.platform, file, *half)) break;
        }
        eng::setSaveStore(eng::openMemoryStore());
    }

    bool record(eng::HeadlessPlatform& platform, const std::string& file, const std::string& text) {
        std::istringstream in(text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::vector<std::string> words = scripted_play::splitWords(line.substr(0, line.find('#')));
            if (words.empty()) continue;
            if (words[0] == "tap" || words[0] == "press") moves_[situation()].push_back(line);
            if (!runLine(platform, file, number, line, problem_)) return false;
        }
        return true;
    }

    std::map<std::string, std::vector<std::string>> moves_;
    std::string text_;
    std::string problem_;
};

class Player {
public:
    Player(uint64_t seed, eng::HeadlessPlatform& platform) : dice_(seed), platform_(platform) { run_.seed = seed; }

    Run play(double virtualSeconds, const std::function<void()>& meddle) {
        gScript = &run_.script;
        eng::Director& director = eng::Director::instance();
        run_.startLine = kStartLines[run_.seed % std::size(kStartLines)];
        if (!perform(Guide::instance().playBefore(run_.startLine))) run_.fault = "the walkthrough up to its line " +
            std::to_string(run_.startLine) + " did not play: " + run_.fault;
        const double start = director.totalTime();
        while (run_.fault.empty() && director.totalTime() - start < virtualSeconds) {
            if (director.isEnded()) {
                fault("the game's loop ended");
                break;
            }
            if (!act()) break;
            ++run_.actions;
            if (meddle) meddle();
            check();
            observe();
        }
        run_.virtualSeconds = director.totalTime() - start;
        run_.finalState = game_state::snapshot().dump(-1, ' ', false, json::error_handler_t::replace);
        gScript = nullptr;
        return std::move(run_);
    }

private:
    // --- what the player sees ---

    static eng::Node* frontNode() { return dynamic_cast<eng::Node*>(game_state::frontScreen()); }

    static std::string frontName() {
        eng::Node* front = frontNode();
        return front ? front->className() : std::string();
    }

    static bool fading() { return eng::Director::instance().isTransitioning(); }

    static json story() { return game_state::snapshotFor("story")["story"]; }

    // The room, when it is the front screen itself.
    static Escape1GameScene* roomInFront() {
        if (fading()) return nullptr;
        return dynamic_cast<Escape1GameScene*>(frontNode());
    }

    // The current view's hotspots that have touch rules, as they lie on the screen now.
    static std::vector<eng::Rect> hotspots(const Escape1GameScene& room) {
        std::vector<eng::Rect> areas;
        for (const room::TagRule& rule : room::rulesOf(room.currentBackground())) {
            eng::Node* node = room.getChildByTag(rule.tag);
            if (node && node->isVisible()) areas.push_back(node->worldBoundingBox());
        }
        return areas;
    }

    // A picture of `layer` under `tag` that takes taps while it shows.
    static void addArea(std::vector<Choice>& choices, double weight, eng::Node* layer, int tag) {
        eng::Node* node = layer ? layer->getChildByTag(tag) : nullptr;
        if (node && node->isVisibleInTree()) choices.push_back({weight, Act::TapArea, {}, node->worldBoundingBox()});
    }

    std::vector<Choice> choices() {
        std::vector<Choice> options;
        const bool storyShows = !story().is_null();
        const std::string front = frontName();
        double buttons = 40;
        if (storyShows) {
            options.push_back({70, Act::TapAnywhere, {}, {}});
            buttons = 0;
        } else if (Escape1GameScene* room = roomInFront()) {
            for (const eng::Rect& area : hotspots(*room)) options.push_back({kHotspotWeight, Act::TapArea, {}, area});
            buttons = 25;
        } else if (front == "ItemStatusLayer") {
            addArea(options, 60, frontNode(), ItemStatusLayer::kFrameTag);
            buttons = 0;
        } else if (front == "MenuGame2Layer") {
            addArea(options, 12, frontNode(), MenuGame2Layer::kEnlargedTag);
            buttons = 55;
        }
        std::vector<std::string> pressable = scripted_play::pressableButtons();
        double total = 0;
        for (const std::string& name : pressable) total += buttonWeight(name);
        for (const std::string& name : pressable)
            options.push_back({buttons * buttonWeight(name) / total, Act::Press, name, {}});
        options.push_back({10, Act::TapAnywhere, {}, {}});
        options.push_back({9, Act::Wait, {}, {}});
        options.push_back({1, Act::LongWait, {}, {}});
        options.push_back({3, Act::Back, {}, {}});
        options.push_back({2, Act::Away, {}, {}});
        return options;
    }

    const Choice& pick(const std::vector<Choice>& options) {
        double total = 0;
        for (const Choice& c : options) total += c.weight;
        double at = dice_.unit() * total;
        for (const Choice& c : options) {
            if (at < c.weight) return c;
            at -= c.weight;
        }
        return options.back();
    }

    // A player's pause after a touch; often none, the next touch two frames later, so that taps
    // land inside the short windows of the game's timed steps.
    std::string pause() { return dice_.chance(kNoPauseChance) ? "wait 0" : waitFor(dice_.between(0.2, 1.2)); }

    std::vector<std::string> linesFor(const Choice& c) {
        switch (c.act) {
            case Act::TapArea:
                return {tapAt(c.area.minX() + dice_.unit() * c.area.size.width,
                              c.area.minY() + dice_.unit() * c.area.size.height),
                        pause()};
            case Act::Press: return {"press " + c.button, pause()};
            case Act::TapAnywhere: return {tapAt(dice_.unit() * kWidth, dice_.unit() * kHeight), pause()};
            case Act::Wait: return {waitFor(dice_.between(0.1, 5))};
            case Act::LongWait: return {waitFor(dice_.between(5, 60))};
            case Act::Back: return {"key back", pause()};
            // No touch reaches a phone's game in the background: it comes back before the next.
            case Act::Away: return {"app background", waitFor(dice_.between(0, 2)), "app foreground"};
        }
        return {};
    }

    // Now and then a burst of legal moves from the walkthrough for the situation the player is in,
    // taken in walkthrough order (a puzzle's taps come in their order); else a random action.
    bool act() {
        if (std::optional<std::string> move = guidedMove()) return perform({*move, pause()});
        const std::vector<Choice> options = choices();
        const Choice& choice = pick(options);
        Escape1GameScene* room = roomInFront();
        const bool turns = room && room->isWallView() && (choice.button == "left" || choice.button == "right");
        const std::string wall = room ? room->currentBackground() : std::string();
        if (!perform(linesFor(choice))) return false;
        // A side arrow always leads to the next wall: a room that takes no notice hears no touch.
        if (turns && roomInFront() == room && room->currentBackground() == wall)
            return fault(where() + ": press " + choice.button + " left the room on " + wall);
        return true;
    }

    std::optional<std::string> guidedMove() {
        const std::string where = situation();
        const std::vector<std::string>* moves = Guide::instance().movesFor(where);
        if (!moves || fading()) {
            burst_ = 0;
            return std::nullopt;
        }
        // A burst may take a puzzle from its first move (a counter's taps from where the walkthrough
        // found it), and is then long enough to play it through.
        if (burst_ == 0) {
            if (!dice_.chance(kGuidedChance)) return std::nullopt;
            burst_ = 1 + static_cast<int>(dice_.below(kLongestBurst));
            if (dice_.chance(0.5)) cursors_[where] = 0;
        }
        --burst_;
        size_t& next = cursors_[where];
        const std::string move = (*moves)[next++ % moves->size()];
        if (move.starts_with("press ")) {
            const std::vector<std::string> pressable = scripted_play::pressableButtons();
            if (std::find(pressable.begin(), pressable.end(), move.substr(6)) == pressable.end()) return std::nullopt;
        }
        ++run_.guided;
        return move;
    }


    // Runs each line as a command of the one script, numbered as it is in that script.
    bool perform(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            run_.script += line + "\n";
            std::string error;
            if (!runLine(platform_, kFile, ++line_, line, error)) return fault(error);
        }
        return true;
    }

    bool fault(const std::string& what) {
        if (run_.fault.empty()) run_.fault = what;
        return false;
    }

    // --- the soft-lock checks ---

    void check() {
        checkTouch();
        if (!run_.fault.empty()) return;
        checkStory();
        if (!run_.fault.empty()) return;
        checkOverlay();
    }

    void checkTouch() {
        Escape1GameScene* room = roomInFront();
        if (!room || room->isTouchEnabled()) {
            touchOffSince_ = -1;
            return;
        }
        const double now = eng::Director::instance().totalTime();
        if (room->pendingCalls().empty()) {
            fault(where() + ": the room's touch is off on " + room->currentBackground() +
                  " with nothing in front of it and no call of its own pending");
            return;
        }
        if (touchOffSince_ < 0) touchOffSince_ = now;
        if (now - touchOffSince_ > kTouchOffLimit)
            fault(where() + ": the room's touch has been off on " + room->currentBackground() + " for " +
                  fixed(now - touchOffSince_, 1) + " s with nothing in front of it");
    }

    void checkStory() {
        json now = story();
        if (now.is_null() || now != lastStory_) {
            lastStory_ = now;
            storyStay_ = 0;
            return;
        }
        if (++storyStay_ < kStoryStayLimit) return;
        storyStay_ = 0;
        if (fading() && !perform({waitFor(1.1)})) return;
        for (int i = 0; i < kStoryProbeTaps; ++i) {
            if (!perform({"tap 0.5 0.5", "wait 0.4"})) return;
            json after = story();
            if (after != now) {
                lastStory_ = after;
                return;
            }
        }
        fault(where() + ": the story " + now.dump() + " did not change after " + std::to_string(kStoryProbeTaps) +
              " taps");
    }

    void checkOverlay() {
        const std::string front = frontName();
        const bool leavable = front != "EscapeTitleScene" && !roomInFront() && story().is_null() &&
                              (isOverlay(frontNode()) || front.starts_with("Escape1Riddle"));
        if (!leavable || front != stayName_) {
            stayName_ = leavable ? front : std::string();
            stay_ = 0;
            return;
        }
        if (++stay_ < kStayLimit) return;
        stay_ = 0;
        if (fading() && !perform({waitFor(1.1)})) return;
        if (!leave(front)) return;
        if (frontName() == front && !fading())
            fault(where() + ": " + front + " is still in front after its way out");
    }

    static bool isOverlay(eng::Node* node) {
        auto* screen = dynamic_cast<ScriptedScreen*>(node);
        return screen && screen->isOverlay();
    }

    // The way a player leaves the front screen: a tap on the got-item frame, else its close or no.
    bool leave(const std::string& front) {
        if (front == "ItemStatusLayer") {
            eng::Node* frame = frontNode()->getChildByTag(ItemStatusLayer::kFrameTag);
            if (!frame || !frame->isVisibleInTree()) return fault(where() + ": the got-item picture shows no frame");
            eng::Vec2 centre = frame->worldBoundingBox().center();
            return perform({tapAt(centre.x, centre.y)});
        }
        std::vector<std::string> pressable = scripted_play::pressableButtons();
        for (const char* way : {"close", "no"})
            if (std::find(pressable.begin(), pressable.end(), way) != pressable.end())
                return perform({std::string("press ") + way});
        return fault(where() + ": " + front + " offers no way out (no close or no button can be pressed)");
    }

    std::string where() const { return std::string(kFile) + ":" + std::to_string(line_); }

    // --- how deep it got ---

    void observe() {
        Depth& depth = run_.depth;
        eng::Director& director = eng::Director::instance();
        depth.deepestStack = std::max(depth.deepestStack, director.sceneStack().size());
        if (eng::Node* main = game_state::mainLayer(director.runningScene())) {
            depth.scenes.insert(main->className());
            if (std::string(main->className()) == "Escape1EndingScene") depth.ending = true;
        }
        json state = game_state::snapshotFor("view");
        if (state["view"].is_string()) depth.views.insert(state["view"].get<std::string>());
        if (state["story"].is_object() && state["story"]["host"] == "Escape1NovelLayer")
            depth.pages.insert(state["story"]["page"].get<int>());
        for (const std::string& item : state::heldItems()) depth.items.insert(item);
        for (const eng::StoreEntry& entry : eng::saveStore().dump()) {
            const bool* value = std::get_if<bool>(&entry.value);
            if (!value) continue;
            depth.boolKeys.insert(entry.key);
            auto [first, added] = firstValues_.emplace(entry.key, *value);
            if (!added && first->second != *value) depth.flags.insert(entry.key);
        }
        if (eng::saveStore().getInt(state::kStoryProgress, 0) == kClosingStoryProgress) depth.wayOut = true;
    }

    static constexpr const char* kFile = "monkey.script";
    Dice dice_;
    eng::HeadlessPlatform& platform_;
    Run run_;
    int line_ = 0;
    double touchOffSince_ = -1;
    json lastStory_;
    int storyStay_ = 0;
    std::string stayName_;
    int stay_ = 0;
    std::map<std::string, bool> firstValues_;
    int burst_ = 0;                           // legal moves still to come in this burst
    std::map<std::string, size_t> cursors_;   // the next legal move of each situation
};

}  // namespace

Run play(uint64_t seed, double virtualSeconds, const std::function<void()>& meddle) {
    eng::LogLevel oldLevel = eng::log::level();
    std::map<std::string, int> warnings;
    eng::log::setLevel(eng::LogLevel::Warning);
    Guide::instance();
    eng::log::setSink([&warnings](eng::LogLevel, const std::string& line) { ++warnings[line]; });
#ifdef MONKEY_ASAN
    __sanitizer_set_death_callback(writeScript);
#endif
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onCrash);

    Run run;
    eng::setSaveStore(eng::openMemoryStore());
    {
        Session session;
        run = Player(seed, session.platform).play(virtualSeconds, meddle);
    }
    eng::setSaveStore(eng::openMemoryStore());
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
    eng::log::setSink({});
    eng::log::setLevel(oldLevel);
    run.warnings = std::move(warnings);
    return run;
}

std::string guideProblem() {
    eng::LogLevel oldLevel = eng::log::level();
    eng::log::setLevel(eng::LogLevel::Warning);
    const std::string problem = Guide::instance().problem();
    eng::log::setLevel(oldLevel);
    return problem;
}

std::string scriptHeader(const Run& run) {
    std::ostringstream out;
    out << "# Monkey play, seed " << run.seed << " (the walkthrough up to its line " << run.startLine << ", then "
        << run.actions << " random actions), "
        << fixed(run.virtualSeconds, 1) << " s of virtual time.\n";
    if (!run.fault.empty()) out << "# Fault: " << run.fault.substr(0, run.fault.find('\n')) << "\n";
    out << "# Replay: escape1 --headless --lang zh --script THIS_FILE\n";
    return out.str();
}

std::string describeDepth(const Run& run) {
    const Depth& d = run.depth;
    std::ostringstream out;
    out << "seed " << run.seed << " from line " << run.startLine << ": " << run.actions << " actions ("
        << run.guided << " legal moves), " << fixed(run.virtualSeconds / 60, 1) << " min; views " << d.views.size() << "/" << room::allViews().size() << ", items " << d.items.size()
        << "/" << state::kItemCatalogueSize << ", flags changed " << d.flags.size() << "/" << d.boolKeys.size()
        << ", story pages " << d.pages.size() << ", way out " << (d.wayOut ? "yes" : "no") << ", ending "
        << (d.ending ? "yes" : "no") << ", deepest stack " << d.deepestStack;
    return out.str();
}

}  // namespace monkey
