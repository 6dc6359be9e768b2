// The whole game killed (SIGKILL) at random moments and restarted on the same save each time: the
// file passes SQLite's integrity check, holds exactly what a run without kills held at that moment of
// play, and the game continues it from the title to the ending.
//
// A kill-free run played in this process gives every state the store passes through (one per commit)
// and what the screen shows after each command. The killed runs are the escape1 binary, which reports
// each command it completed through --progress on a pipe; a run is killed as soon as it reports the
// command chosen for it, so the kill lands while a later command is under way. A restarted run
// continues from the title, goes back to where the saved progress was made (the room starts at wall 1)
// and plays the rest of the script.
//
// ESCAPE1_CRASH_SEED=N replays the kills of seed N; ESCAPE1_CRASH_KILLS=N kills N times (default 50;
// the script has about 700 commands, and a number above that kills after every one of them).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_delegate.h"
#include "app/game_state.h"
#include "app/scripted_play.h"
#include "support/game_binary.h"
#include "support/headless_game.h"
#include "support/recording_store.h"
#include "support/script_halves.h"
#include "support/store_file.h"
#include "support/store_value.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kDefaultKills = 50;

// One command of the whole script as the kill-free run played it.
struct Step {
    int half = 0;  // 0 before the script's restart line, 1 after it
    int line = 0;
    std::string text;
    std::vector<StoreRows> during;  // the store after each commit while it ran
    StoreRows after;                // the store when it completed
    json state;                     // the screen when it completed
    std::vector<std::vector<std::string>> routes;  // ways from wall 1 to its view, tried in turn
};

std::string commandText(const scripted_play::Command& c) {
    std::string text = c.verb;
    for (const std::string& a : c.args) text += " " + a;
    return text;
}

// "bg3-1-7a-3a315.png" -> {"bg3", "1", "7", "3"}: the place of a view, whatever state it shows.
std::vector<std::string> level(const std::string& view) {
    std::vector<std::string> parts;
    std::istringstream in(view.substr(0, view.rfind(".png")));
    for (std::string part; std::getline(in, part, '-');) {
        if (parts.empty()) parts.push_back(part);
        else parts.push_back(part.substr(0, part.find_first_not_of("0123456789")));
    }
    return parts;
}

bool startsWith(const std::vector<std::string>& whole, const std::vector<std::string>& start) {
    return start.size() <= whole.size() && std::equal(start.begin(), start.end(), whole.begin());
}

// The walls by the presses that reach them from wall 1, where a continued game starts.
const std::map<std::string, std::vector<std::string>> kWallRoutes = {
    {"bg3-1.png", {}},
    {"bg3-2.png", {"press right"}},
    {"bg3-3.png", {"press right", "press right"}},
    {"bg3-4a.png", {"press left"}},
    {"bg3-4b.png", {"press left"}},
};

// Two guesses at the way to a view, followed through the script; a restart tries them in turn.
// By place: a wall starts the way, a tap into a deeper place adds to it, the back button and a change
// of state within a place keep it; a place entered other than by a tap (a timed change) takes the tap
// that first entered it, and has no way without one.
class PlaceRoutes {
public:
    std::vector<std::string> update(const Step& step) {
        const json& view = step.state["view"];
        if (!view.is_string()) {
            places_.clear();
            return {};
        }
        const std::string name = view;
        if (kWallRoutes.count(name)) {
            places_ = {{level(name), kWallRoutes.at(name), true}};
        } else if (name != lastView_) {
            enter(name, step.text);
        }
        lastView_ = name;
        return route();
    }

private:
    struct Place {
        std::vector<std::string> level;
        std::vector<std::string> commands;  // from the place before
        bool known;
    };

    void enter(const std::string& view, const std::string& command) {
        const std::vector<std::string> at = level(view);
        while (!places_.empty() && !startsWith(at, places_.back().level)) places_.pop_back();
        if (places_.empty()) {
            places_.push_back({at, {}, false});
            return;
        }
        if (places_.back().level == at) return;
        // A place that a timed change showed is entered as a tap entered it before.
        const bool tapped = command.rfind("tap ", 0) == 0;
        if (tapped) entries_.emplace(at, command);
        auto entry = entries_.find(at);
        if (entry == entries_.end()) places_.push_back({at, {}, false});
        else places_.push_back({at, {entry->second}, true});
    }

    std::vector<std::string> route() const {
        std::vector<std::string> out;
        for (const Place& place : places_) {
            if (!place.known) return {};
            out.insert(out.end(), place.commands.begin(), place.commands.end());
        }
        out.push_back("expect view " + lastView_);
        return out;
    }

    std::vector<Place> places_;
    std::string lastView_;
    std::map<std::vector<std::string>, std::string> entries_;  // the first tap that entered each place
};

// By taps: every tap since the wall that changed the view, less those the back button undid.
class TapRoutes {
public:
    std::vector<std::string> update(const Step& step) {
        const json& view = step.state["view"];
        if (!view.is_string()) {
            ways_.clear();
            return {};
        }
        const std::string name = view;
        if (kWallRoutes.count(name)) ways_ = {{name, ""}};
        else if (ways_.empty()) return {};
        else if (name == ways_.back().view) return route();
        else if (step.text == "press back") back(name);
        else if (step.text.rfind("tap ", 0) == 0) ways_.push_back({name, step.text});
        else ways_.back().view = name;
        return route();
    }

private:
    struct Way {
        std::string view;
        std::string tap;  // that led here
    };

    void back(const std::string& view) {
        while (!ways_.empty() && ways_.back().view != view) ways_.pop_back();
    }

    std::vector<std::string> route() const {
        if (ways_.empty()) return {};
        std::vector<std::string> out = kWallRoutes.at(ways_.front().view);
        for (size_t i = 1; i < ways_.size(); ++i) out.push_back(ways_[i].tap);
        out.push_back("expect view " + ways_.back().view);
        return out;
    }

    std::vector<Way> ways_;
};

// The kill-free run, played in this process on a store that records every commit.
class ReferencePlay : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        auto store = std::make_unique<RecordingStore>(commits_);
        store_ = store.get();
        eng::setSaveStore(std::move(store));
    }

    // Plays both halves of the script, restarting the game between them as the binary's runs do.
    std::vector<Step> play(const ScriptHalves& halves) {
        std::vector<Step> steps;
        PlaceRoutes places;
        TapRoutes taps;
        for (int half = 0; half < 2; ++half) {
            std::string error;
            std::optional<scripted_play::Script> script =
                scripted_play::parse("whole_game.script", half ? halves.second : halves.first, error);
            EXPECT_TRUE(script) << error;
            if (!script) return {};
            if (half) platform_ = std::make_unique<eng::HeadlessPlatform>();
            apps_.push_back(std::make_unique<AppDelegate>());
            platform_->launch(*apps_.back());
            scripted_play::Hooks hooks;
            hooks.completed = [&](const scripted_play::Command& c) {
                Step step{half, c.line, commandText(c), std::move(commits_), store_->rows(), game_state::snapshot(), {}};
                commits_.clear();
                for (std::vector<std::string> way : {places.update(step), taps.update(step)}) {
                    if (!way.empty() && std::find(step.routes.begin(), step.routes.end(), way) == step.routes.end())
                        step.routes.push_back(std::move(way));
                }
                steps.push_back(std::move(step));
            };
            std::ostringstream out, err;
            EXPECT_EQ(scripted_play::run(*script, *platform_, hooks, out, err), scripted_play::kPassed) << err.str();
        }
        return steps;
    }

    std::vector<Step> playWholeGame() {
        const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
        return play(splitAtRestart(readFile(source.string())));
    }

    std::function<bool(const StoreRows&, const std::string&)> trial() {
        return [this](const StoreRows& rows, const std::string& text) { return continues(rows, text); };
    }

    // Whether `text` passes on a game launched anew over a store holding `rows`.
    bool continues(const StoreRows& rows, const std::string& text) {
        platform_ = std::make_unique<eng::HeadlessPlatform>();
        std::unique_ptr<eng::SaveStore> store = eng::openMemoryStore();
        for (const auto& [key, value] : rows) setStoreValue(*store, key, value);
        eng::setSaveStore(std::move(store));
        apps_.push_back(std::make_unique<AppDelegate>());
        platform_->launch(*apps_.back());
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse("way-back.script", text, error);
        std::ostringstream out, err;
        return script && scripted_play::run(*script, *platform_, {}, out, err) == scripted_play::kPassed;
    }

    std::vector<StoreRows> commits_;
    RecordingStore* store_ = nullptr;
    std::vector<std::unique_ptr<AppDelegate>> apps_;
};

std::optional<eng::StoreValue> valueOf(const StoreRows& rows, const std::string& key) {
    auto it = rows.find(key);
    return it == rows.end() ? std::nullopt : std::optional(it->second);
}

std::set<std::string> keysOf(const StoreRows& a, const StoreRows& b) {
    std::set<std::string> keys;
    for (const StoreRows* rows : {&a, &b})
        for (const auto& [key, v] : *rows) keys.insert(key);
    return keys;
}

std::string show(const StoreRows& rows) {
    std::string out;
    for (const auto& [key, value] : rows) out += " " + key + "=" + showStoreValue(value);
    return out;
}

// The keys in which two stores differ, with both values.
std::string difference(const StoreRows& found, const StoreRows& expected) {
    std::string out;
    auto value = [](const StoreRows& rows, const std::string& key) {
        std::optional<eng::StoreValue> v = valueOf(rows, key);
        return v ? showStoreValue(*v) : std::string("(none)");
    };
    for (const std::string& key : keysOf(found, expected)) {
        if (value(found, key) != value(expected, key))
            out += " " + key + ": " + value(found, key) + " (expected " + value(expected, key) + ")";
    }
    return out.empty() ? " none" : out;
}

// The store without what is no progress: the item in hand, which a continued game resets, and the
// page the story layer opens on next, written as it opens (a kill before it opens skips the page).
StoreRows progressOf(StoreRows rows) {
    rows.erase("selectItem");
    rows.erase("messageProgress");
    // The story steps read are the player's, not the game's progress.
    rows.erase("read:story");
    return rows;
}

// The room with nothing over it and its touch on; an item may be in hand.
bool atRest(const Step& step) {
    const json& s = step.state;
    return s["scene"] == "Escape1GameScene" && s["overlays"] == json::array() && s["touch"] == true &&
           s["story"].is_null();
}

// The item menu's strip shows items 1 to 5 on its first page, 6 to 11 on the second, 12 to 17 on the third.
int menuPageOf(const json& inventory, const std::string& item) {
    const auto at = std::find(inventory.begin(), inventory.end(), item) - inventory.begin();
    return at < 5 ? 0 : at < 11 ? 1 : 2;
}

// Takes `item` in hand again, as a continued game starts with none.
std::vector<std::string> selecting(const json& inventory, const std::string& item) {
    std::vector<std::string> lines = {"press itemmenu", "until overlays [\"MenuGame2Layer\"] 1"};
    for (int page = menuPageOf(inventory, item); page > 0; --page) {
        lines.push_back("press page");
        lines.push_back("wait 0.3");
    }
    for (const std::string& line : {"press " + item, std::string("press close"), "expect selected " + item})
        lines.push_back(line);
    return lines;
}

// What a run plays: for a restart, a short way back to where the saved progress was made, then the
// rest of the script's half. The lines of the file it writes are mapped to the steps they belong to.
struct Resume {
    int done = -1;  // the step it continues after
    std::vector<std::string> lines;
    std::vector<int> stepOfLine;  // by line number - 1; -1 for the way back
};

// From the title back to the view of step `done`, through `way`, checking that the continued game holds
// the items of step `holding`.
std::vector<std::string> wayBack(const std::vector<Step>& steps, int done, const std::vector<std::string>& way,
                                 int holding) {
    std::vector<std::string> lines = {"until scene EscapeTitleScene 2", "wait 0.2", "press continue",
                                      "until scene Escape1GameScene 3", "wait 1.1", "expect view bg3-1.png",
                                      "expect inventory " + steps[holding].state["inventory"].dump()};
    lines.insert(lines.end(), way.begin(), way.end());
    const json& state = steps[done].state;
    if (state["selected"] != "NULL") {
        for (const std::string& line : selecting(state["inventory"], state["selected"])) lines.push_back(line);
    }
    lines.push_back("expect overlays []");
    lines.push_back("expect touch true");
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The steps of `half` after `done`, with `back` (the way back to its view) first, leaving out the checks
// of the menu buttons before step `buttonsFrom`.
Resume resumeScript(const std::vector<Step>& steps, int done, int half, const std::vector<std::string>& back = {},
                    int buttonsFrom = 0) {
    Resume r{done, {}, {}};
    auto add = [&r](const std::string& line, int step) {
        r.lines.push_back(line);
        r.stepOfLine.push_back(step);
    };
    for (const std::string& line : back) add(line, -1);
    for (int i = done + 1; i < static_cast<int>(steps.size()); ++i) {
        if (steps[i].half != half) continue;
        if (i < buttonsFrom && steps[i].text.rfind("expect buttons ", 0) == 0) continue;
        add(steps[i].text, i);
    }
    return r;
}

// Progress that a restart could not replay: keys where the restarted game's store differs from the
// kill-free run's, kept until the game writes them again.
struct Patch {
    std::string key;
    std::optional<eng::StoreValue> was;  // in the kill-free run at the resume
    std::optional<eng::StoreValue> is;   // in the restarted game
};

StoreRows patched(StoreRows rows, const std::vector<Patch>& patches) {
    for (const Patch& p : patches) {
        if (valueOf(rows, p.key) != p.was) continue;
        if (p.is) rows[p.key] = *p.is;
        else rows.erase(p.key);
    }
    return rows;
}

// Kills fall anywhere up to the last step from which a restart can still continue: the closing story,
// the ending and the title after it are not continued.
int lastToContinueFrom(const std::vector<Step>& steps) {
    int last = static_cast<int>(steps.size()) - 1;
    while (last > 0 && !(atRest(steps[last]) && !steps[last].routes.empty())) --last;
    return last;
}

class CrashSafety {
public:
    // `trial` plays a script on a game launched in this process over a store holding the rows given.
    using Trial = std::function<bool(const StoreRows& rows, const std::string& script)>;
    CrashSafety(const std::vector<Step>& steps, const fs::path& dir, unsigned seed, Trial trial)
        : steps_(steps), dir_(dir), save_(dir / "save.db"), seed_(seed), trial_(std::move(trial)) {}

    // What a restart plays to continue from `rows`: back to a step at rest, as soon after the moment
    // those rows were made as possible and before the progress changes again, then on. A trial in
    // this process confirms the way back and the steps up to the next change of progress. A wall is
    // taken first where there is one. An event that the kill cut short may have hidden the menu
    // buttons, which the continued game shows: where no step passes with its checks of the buttons,
    // those up to the next change are left out.
    std::optional<Resume> resumeFrom(const StoreRows& rows, int done) const {
        const StoreRows progress = progressOf(rows);
        // The first step with this progress: the kill's own step when none before it had made it.
        int made = done;
        while (made >= 0 && progressOf(expected(made)) == progress) --made;
        ++made;
        int changes = made + 1;
        while (changes < static_cast<int>(steps_.size()) && progressOf(expected(changes)) == progressOf(expected(made)))
            ++changes;
        std::vector<int> candidates;
        for (int i = made; i < changes; ++i) {
            if (atRest(steps_[i]) && !steps_[i].routes.empty()) candidates.push_back(i);
        }
        std::stable_partition(candidates.begin(), candidates.end(), [this](int i) {
            return kWallRoutes.count(steps_[i].state["view"].get<std::string>()) > 0;
        });
        for (int buttonsFrom : {0, changes}) {
            for (int i : candidates) {
                for (const std::vector<std::string>& way : steps_[i].routes) {
                    std::vector<std::string> back = wayBack(steps_, i, way, i);
                    if (buttonsFrom == 0) back.push_back("expect buttons " + steps_[i].state["buttons"].dump());
                    Resume resume = resumeScript(steps_, i, steps_[i].half, back, buttonsFrom);
                    if (passesTrial(rows, resume, changes)) return resume;
                }
            }
        }
        for (int i = made; i < changes; ++i) {
            if (std::optional<Resume> inMenu = resumeInMenu(rows, i, changes)) return inMenu;
        }
        return std::nullopt;
    }

    // Whether the game over `rows` plays `resume` in this process up to and with step `changes`, the
    // next change of progress.
    bool passesTrial(const StoreRows& rows, const Resume& resume, int changes) const {
        std::vector<std::string> trial;
        for (size_t line = 0; line < resume.lines.size() && resume.stepOfLine[line] <= changes; ++line)
            trial.push_back(resume.lines[line]);
        return trial_(rows, joinLines(trial));
    }

    // Progress made with the item menu open (films set into the lamp one by one) is continued in the
    // menu: the way back opens it as the script did, turns its pages and looks at the item last looked
    // at, then the steps after `done` follow; where the kill cut short an event that a tap on that item
    // started (the lamp lighting up), the tap is made again.
    std::optional<Resume> resumeInMenu(const StoreRows& rows, int done, int changes) const {
        if (steps_[done].state["overlays"] != json::array({"MenuGame2Layer"})) return std::nullopt;
        int opened = done;
        while (opened >= 0 && steps_[opened].text != "press itemmenu") --opened;
        if (opened < 1 || !atRest(steps_[opened - 1])) return std::nullopt;
        std::vector<std::string> menu;
        int lookedAt = -1;
        for (int i = done - 1; i >= opened && lookedAt < 0; --i) {
            const std::string& text = steps_[i].text;
            if (text.rfind("press ", 0) == 0 && text == steps_[i + 1].text && text != "press page") lookedAt = i;
        }
        if (lookedAt < 0) return std::nullopt;
        // The tap on the item looked at that started an event which the kill may have cut short.
        int lastTap = done;
        while (lastTap > lookedAt && steps_[lastTap].text.rfind("tap ", 0) != 0) --lastTap;
        if (lastTap == lookedAt) lastTap = -1;
        for (int i = opened; i <= lookedAt + 1; ++i) {
            const std::string& text = steps_[i].text;
            const bool paging = text == "press page" || (steps_[i - 1].text == "press page" && text.rfind("wait ", 0) == 0);
            if (i <= opened + 1 || i >= lookedAt || paging) menu.push_back(text);
        }
        for (const std::vector<std::string>& way : steps_[opened - 1].routes) {
            std::vector<std::string> back = wayBack(steps_, opened - 1, way, done);
            back.insert(back.end(), menu.begin(), menu.end());
            for (bool again : {false, true}) {
                std::vector<std::string> lines = back;
                if (again && lastTap >= 0) lines.push_back(steps_[lastTap].text);
                Resume resume = resumeScript(steps_, done, steps_[done].half, lines);
                if (passesTrial(rows, resume, changes)) return resume;
            }
        }
        return std::nullopt;
    }

    // Plays the kill-free run's script with kills after the steps in `targets` (ascending), then on to
    // the end. Failures carry the seed.
    void run(const std::vector<int>& targets) {
        Resume resume = resumeScript(steps_, -1, 0);
        for (size_t k = 0; k <= targets.size(); ++k) {
            const int target = k < targets.size() ? targets[k] : -1;
            for (;;) {
                const int done = play(resume, target, k);
                if (testing::Test::HasFailure()) return;
                if (done != kFinished) break;
                if (lastHalf(resume) == 1) return;  // the ending reached
                // The script's own restart: the second half continues from the title.
                resume = resumeScript(steps_, lastStep(resume), 1);
            }
            ++kills_;
            if (!checkKilledStore(k)) return;
            std::optional<Resume> next = nextResume(k);
            if (!next) return;
            resume = std::move(*next);
        }
    }

    int kills() const { return kills_; }

private:
    static constexpr int kFinished = -2;

    static int lastStep(const Resume& r) {
        int last = r.done;
        for (int s : r.stepOfLine) last = std::max(last, s);
        return last;
    }
    int lastHalf(const Resume& r) const { return lastStep(r) < 0 ? 0 : steps_[lastStep(r)].half; }

    // The kill-free run's store after step `i`, with what restarts could not replay.
    StoreRows expected(int i) const { return patched(i < 0 ? StoreRows{} : steps_[i].after, patches_); }

    std::string where(size_t killNumber, int done) const {
        std::ostringstream out;
        out << "seed " << seed_ << " (ESCAPE1_CRASH_SEED=" << seed_ << "), kill " << killNumber + 1 << ", after line "
            << (done >= 0 ? steps_[done].line : 0) << " of whole_game.script"
            << (done >= 0 ? " (" + steps_[done].text + ")" : std::string());
        return out.str();
    }

    // Runs the game on `resume`, killing it once it reports a step at or after `target` (never when
    // -1). The last step it completed when killed, or kFinished when it ran to its end (and passed).
    //
    // A run to be killed ends its script at the last step a restart continues from: the game runs on
    // while the test reads its progress, and on a loaded machine a kill can land several steps late.
    // Ending there is then as good as the kill.
    int play(const Resume& resume, int target, size_t killNumber) {
        const fs::path script = dir_ / ("run" + std::to_string(runs_++) + ".script");
        const bool cut = target >= 0;
        const int last = lastToContinueFrom(steps_);
        std::vector<std::string> lines;
        for (size_t i = 0; i < resume.lines.size(); ++i) {
            if (!cut || resume.stepOfLine[i] <= last) lines.push_back(resume.lines[i]);
        }
        writeFile(script.string(), joinLines(lines));
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return kFinished;
        }
        const pid_t pid = spawn(script, pipeEnds[1]);
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            ADD_FAILURE() << "cannot start " << escape1Binary();
            return kFinished;
        }
        int done = resume.done;
        bool killed = false;
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const int line = std::atoi(pending.substr(0, end).c_str());
                const int step = line >= 1 && line <= static_cast<int>(resume.stepOfLine.size())
                                     ? resume.stepOfLine[static_cast<size_t>(line - 1)]
                                     : -1;
                done = std::max(done, step);
                if (!killed && target >= 0 && step >= target) {
                    kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (killed && (WIFSIGNALED(status) || (cut && passed))) {
            done_ = done;
            return done;
        }
        // A run of the first half ends at the script's restart line, before a kill in the second half.
        if (!passed || (target >= 0 && !killed && lastHalf(resume) == 1)) {
            ADD_FAILURE() << where(killNumber, done) << ": the run did not " << (passed ? "reach the kill" : "pass")
                          << "\n" << readFile((script.string() + ".err")) << "\nits script:\n" << joinLines(resume.lines);
        }
        return kFinished;
    }

    pid_t spawn(const fs::path& script, int progressEnd) const {
        std::vector<std::string> argv = {escape1Binary().string(), "--headless", "--script", script.string(),
                                         "--save", save_.string(), "--progress", "/dev/fd/3"};
        std::vector<std::string> env = game_binary::childEnvironment(dir_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string err = script.string() + ".err";
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, progressEnd, 3);
        pid_t pid = -1;
        std::vector<char*> argp = game_binary::pointers(argv), envp = game_binary::pointers(env);
        const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // The file as the killed run left it, checked on a copy so that the restart finds it untouched.
    bool checkKilledStore(size_t killNumber) {
        const int done = done_;
        const fs::path copy = dir_ / "killed.db";
        for (const char* suffix : {"", "-wal"}) {
            std::error_code ec;
            fs::remove(copy.string() + suffix, ec);
            if (fs::exists(save_.string() + suffix)) fs::copy_file(save_.string() + suffix, copy.string() + suffix, ec);
        }
        fs::remove(copy.string() + "-shm");
        found_ = fs::exists(copy) ? storeRows(copy.string()) : StoreRows{};
        // The item in hand is not compared: a continued game resets it, and the way back takes one.
        // A kill may lose the marks of steps read at that moment, which a restart does not read again.
        auto comparable = [](StoreRows rows) {
            rows.erase("selectItem");
            rows.erase("read:story");
            return rows;
        };
        if (fs::exists(copy)) {
            const std::string check = integrityCheck(copy.string());
            if (check != "ok") {
                ADD_FAILURE() << where(killNumber, done) << ": the integrity check found " << check;
                return false;
            }
        }
        // What completed is there; of the step under way, any of the states its commits made.
        std::vector<StoreRows> allowed = {comparable(expected(done))};
        if (done + 1 < static_cast<int>(steps_.size())) {
            for (const StoreRows& rows : steps_[done + 1].during) allowed.push_back(comparable(patched(rows, patches_)));
        }
        if (std::find(allowed.begin(), allowed.end(), comparable(found_)) != allowed.end()) return true;
        ADD_FAILURE() << where(killNumber, done) << ": the save holds what no moment of play made; against the store after"
                      << " that line:" << difference(found_, expected(done));
        return false;
    }

    // What the restarted run plays; notes what it will lack of the kill-free run's store.
    std::optional<Resume> nextResume(size_t killNumber) {
        const int done = done_;
        auto member = found_.find("member");
        if (member == found_.end() || member->second != eng::StoreValue(true)) {
            patches_.clear();  // a new game again: it writes every key anew
            return resumeScript(steps_, -1, 0);
        }
        std::optional<Resume> resume = resumeFrom(found_, done);
        if (!resume) {
            ADD_FAILURE() << where(killNumber, done) << ": no step to continue from with the store" << show(found_)
                          << "; against the store after that line:" << difference(found_, expected(done));
            return std::nullopt;
        }
        const StoreRows there = expected(resume->done);
        const StoreRows& continued = found_;
        for (const std::string& key : keysOf(there, continued)) {
            if (key == "selectItem") continue;
            if (valueOf(there, key) != valueOf(continued, key))
                patches_.push_back({key, valueOf(there, key), valueOf(continued, key)});
        }
        return resume;
    }

    const std::vector<Step>& steps_;
    fs::path dir_, save_;
    unsigned seed_;
    Trial trial_;
    int runs_ = 0;
    int kills_ = 0;
    int done_ = -1;  // the last step the killed run completed
    StoreRows found_;
    std::vector<Patch> patches_;
};

unsigned seedFromEnvironment() {
    if (const char* given = std::getenv("ESCAPE1_CRASH_SEED"); given && *given)
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

int killsFromEnvironment() {
    const char* given = std::getenv("ESCAPE1_CRASH_KILLS");
    const int kills = given && *given ? std::atoi(given) : kDefaultKills;
    return std::max(kills, 1);
}


TEST_F(ReferencePlay, AGameKilledAtAnyMomentContinuesWithAllItsCompletedProgress) {
    ASSERT_TRUE(escape1Built());
    const std::vector<Step> steps = playWholeGame();
    ASSERT_FALSE(HasFailure()) << "the kill-free run must pass first";
    ASSERT_FALSE(steps.empty());

    const int last = lastToContinueFrom(steps);
    const unsigned seed = seedFromEnvironment();
    std::vector<int> candidates(static_cast<size_t>(last));
    for (int i = 0; i < last; ++i) candidates[static_cast<size_t>(i)] = i;
    const size_t kills = std::min(static_cast<size_t>(killsFromEnvironment()), candidates.size());
    std::vector<int> targets;
    std::sample(candidates.begin(), candidates.end(), std::back_inserter(targets), kills, std::mt19937(seed));

    TempDir dir;
    CrashSafety crashes(steps, dir.path(), seed, trial());
    const auto started = std::chrono::steady_clock::now();
    crashes.run(targets);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seed", std::to_string(seed));
    std::cout << "[ crashes  ] seed " << seed << ": " << crashes.kills() << " kills across " << steps.size()
              << " commands in " << seconds << " s\n";
    EXPECT_EQ(crashes.kills(), static_cast<int>(targets.size())) << "seed " << seed;
}

// What a kill may leave, taken state by state rather than where kills happen to land: the store after
// each step and after each commit within it. A restart continues from every one of them (a kill that
// leaves no save marker starts a new game, which the title's start button always does).
TEST_F(ReferencePlay, EveryStateTheStorePassesThroughCanBeContinuedFromTheTitle) {
    const std::vector<Step> steps = playWholeGame();
    ASSERT_FALSE(HasFailure()) << "the kill-free run must pass first";
    TempDir dir;
    const CrashSafety crashes(steps, dir.path(), 0, trial());
    std::set<std::string> tried;
    int states = 0;
    for (int done = 0; done < lastToContinueFrom(steps); ++done) {
        std::vector<StoreRows> left = steps[done + 1].during;
        left.push_back(steps[done].after);
        for (const StoreRows& rows : left) {
            if (valueOf(rows, "member") != eng::StoreValue(true) || !tried.insert(show(rows)).second) continue;
            ++states;
            EXPECT_TRUE(crashes.resumeFrom(rows, done))
                << "no way to continue a game killed after line " << steps[done].line << " (" << steps[done].text
                << ") with the store" << show(rows);
        }
    }
    std::cout << "[ states   ] " << states << " states of the store continued from the title\n";
}

}  // namespace
