// The save under power cuts: the game plays on its SQLite store over a file system that keeps every
// write since a file's last sync apart (support/power_loss.h). At chosen moments the disk as a cut would
// leave it is written aside (the unsynced writes all lost, some lost, or one torn), and after the
// command under way the store is opened on it as a restart would. Each store so opened passes the
// integrity check and holds exactly a state that this kill-free run passed through, never one older
// than the last write the game was told is durable (a write that had returned): the state after it,
// or the next one when the cut came inside the next write.
//
// The new game is cut at every sync, three ways each. The whole-game script is cut at random writes
// and syncs: ESCAPE1_POWER_CUTS=N cuts N times (default 40; 1000 for the long form), and
// ESCAPE1_POWER_SEED=N replays seed N.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/scripted_play.h"
#include "engine/store_sqlite/store_open.h"
#include "support/headless_game.h"
#include "support/power_loss.h"
#include "support/recording_store.h"
#include "support/script_halves.h"
#include "support/store_file.h"
#include "support/store_value.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = PowerLoss::Cut;

constexpr int kDefaultCuts = 40;
// Writes and syncs of the whole-game script, about: cuts are spread over them, several to one where
// they outnumber them.
constexpr long kWholeGameOperations = 460;

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::DropAll: return "all unsynced writes lost";
        case Kind::Some: return "some unsynced writes lost";
        case Kind::Torn: return "some lost, one torn";
    }
    return "";
}


// The keys in which `found` differs from `expected`, with both values.
std::string difference(const StoreRows& found, const StoreRows& expected) {
    std::set<std::string> keys;
    for (const StoreRows* rows : {&found, &expected})
        for (const auto& [key, value] : *rows) keys.insert(key);
    auto value = [](const StoreRows& rows, const std::string& key) {
        auto it = rows.find(key);
        return it == rows.end() ? std::string("(none)") : showStoreValue(it->second);
    };
    std::string out;
    for (const std::string& key : keys) {
        if (value(found, key) != value(expected, key))
            out += " " + key + ": " + value(found, key) + " (expected " + value(expected, key) + ")";
    }
    return out.empty() ? " none" : out;
}

class PowerLossTest : public HeadlessGameTest {
protected:
    struct CutMade {
        fs::path folder;
        size_t durable;  // commits that had returned
        bool inFlight;   // a commit was under way
        long operation;
        Kind kind;
    };

    void TearDown() override {
        PowerLoss::beforeOperation() = {};
        eng::setSaveStore(eng::openMemoryStore());
        PowerLoss::stop();
        HeadlessGameTest::TearDown();
    }

    // Opens the store at the save as the game does, writing through a recorder of its commits.
    void openStore() {
        if (!recorder_) {
            auto recorder = std::make_unique<RecordingStore>(commits_, eng::openSaveStore(save_, room_));
            recorder_ = recorder.get();
            eng::setSaveStore(std::move(recorder));
        } else {
            recorder_->reopenInner([this] { return eng::openSaveStore(save_, room_); });
        }
    }

    // From now on, cuts are made before each operation (its number, whether it is a sync) in the ways
    // that `kindsAt` gives for it, if any.
    void watch(std::function<std::vector<Kind>(long, bool)> kindsAt) {
        PowerLoss::watch(game_.path().string());
        PowerLoss::beforeOperation() = [this, kindsAt = std::move(kindsAt)](long n, bool isSync) {
            for (Kind kind : kindsAt(n, isSync)) {
                const fs::path folder = cuts_.path() / ("cut-" + std::to_string(made_++));
                PowerLoss::cut(kind, random_, folder);
                pending_.push_back({folder, commits_.size(), recorder_ && recorder_->committing(), n, kind});
            }
        };
    }

    StoreRows stateAt(size_t commits) const { return commits == 0 ? before_ : commits_[commits - 1]; }

    // Opens the store on each cut made so far, as a restart would, and holds it to the states allowed.
    void checkCuts() {
        for (const CutMade& cut : pending_) check(cut);
        pending_.clear();
    }

    void check(const CutMade& cut) {
        ++checked_;
        const std::string path = (cut.folder / "save.db").string();
        const std::string where = "seed " + std::to_string(seed_) + ", cut before write operation " +
                                  std::to_string(cut.operation) + " (" + nameOf(cut.kind) + ")";
        std::vector<StoreRows> allowed = {stateAt(cut.durable)};
        if (cut.inFlight && cut.durable < commits_.size()) allowed.push_back(stateAt(cut.durable + 1));
        StoreRows found;
        {
            LogCapture log;
            std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(path);
            for (eng::StoreEntry& entry : store->dump()) found[entry.key] = std::move(entry.value);
            EXPECT_TRUE(store->canSave()) << where;
            store->close();
            // A first launch cut before its first sync leaves the file it made, empty: the game says it
            // starts afresh in it, which loses nothing.
            const bool emptyFile = log.warnings.size() == 1 && found.empty() && allowed[0].empty() &&
                                   log.warnings[0].find("is an empty file (0 bytes)") != std::string::npos;
            EXPECT_TRUE(log.warnings.empty() || emptyFile) << where << ": " << log.warnings[0];
        }
        EXPECT_EQ(integrityCheck(path), "ok") << where;
        if (std::find(allowed.begin(), allowed.end(), found) == allowed.end()) {
            ADD_FAILURE() << where << ": the store holds no state the game passed through there; against the last "
                          << "durable one:" << difference(found, allowed[0]);
        }
        std::error_code ec;
        fs::remove_all(cut.folder, ec);
    }

    // Plays `text` on the game as it runs, checking the cuts after every command.
    void play(const std::string& text) {
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse("play.script", text, error);
        ASSERT_TRUE(script) << error;
        scripted_play::Hooks hooks;
        hooks.completed = [this](const scripted_play::Command&) { checkCuts(); };
        std::ostringstream out, err;
        ASSERT_EQ(scripted_play::run(*script, *platform_, hooks, out, err), scripted_play::kPassed) << err.str();
    }

    // Launches the game anew on the same save, as its restart would.
    void launch() {
        if (!apps_.empty()) platform_ = std::make_unique<eng::HeadlessPlatform>();
        openStore();
        apps_.push_back(std::make_unique<AppDelegate>());
        platform_->launch(*apps_.back());
        // As the window does: the log's room once the first frame is shown.
        if (room_ == eng::LogRoom::Later) {
            platform_->runFrames(1);
            eng::saveStore().reserveRoom();
        }
    }

    TempDir game_, cuts_;
    std::string save_ = game_.file("save.db");
    std::vector<StoreRows> commits_;
    StoreRows before_;  // the save before the first launch
    RecordingStore* recorder_ = nullptr;
    eng::LogRoom room_ = eng::LogRoom::Now;
    std::vector<std::unique_ptr<AppDelegate>> apps_;
    std::vector<CutMade> pending_;
    unsigned seed_ = 0;
    std::mt19937 random_;
    int made_ = 0, checked_ = 0;
};

// A game past its opening, with two items.
const StoreRows kSavedGame = {{"member", true},           {"storyProgress", 0},          {"messageProgress", 304},
                              {"itemBoxCount", 2},        {"ItemBoxNo1", std::string("item3_8")},
                              {"ItemBoxNo2", std::string("item3_10")}, {"item3_8", true}, {"event304a", false}};

struct NewGameCase {
    const char* name;
    StoreRows old;       // the save before the launch; empty: a first launch
    const char* before;  // played before the new game is started
    const char* start;   // starts it
    eng::LogRoom room;   // when the store writes its log's room: the window's way is Later
};

void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kToTitle = "until scene EscapeTitleScene 2\nwait 0.2\n";

const NewGameCase kNewGames[] = {
    {"over_a_saved_game", kSavedGame, "press start\nexpect overlays [\"TitlePopupLayer\"]\n", "press ok\n", eng::LogRoom::Now},
    {"on_a_first_launch", {}, "", "press start\n", eng::LogRoom::Now},
    {"over_a_saved_game_room_later", kSavedGame, "press start\nexpect overlays [\"TitlePopupLayer\"]\n", "press ok\n",
     eng::LogRoom::Later},
    {"on_a_first_launch_room_later", {}, "", "press start\n", eng::LogRoom::Later},
};

class NewGamePowerLossTest : public PowerLossTest, public testing::WithParamInterface<NewGameCase> {};

// From the launch through the new game's first writes into its opening, cut at every sync, each way.
TEST_P(NewGamePowerLossTest, EveryCutAtASyncLeavesASoundStoreOnAStateOfPlay) {
    before_ = GetParam().old;
    room_ = GetParam().room;
    if (!before_.empty()) {
        auto store = eng::openSaveStore(save_);
        eng::SaveStore::Batch batch(*store);
        for (const auto& [key, value] : before_) setStoreValue(*store, key, value);
    }
    watch([](long, bool isSync) {
        return isSync ? std::vector<Kind>{Kind::DropAll, Kind::Some, Kind::Torn} : std::vector<Kind>{};
    });
    launch();
    checkCuts();
    play(std::string(kToTitle) + GetParam().before + GetParam().start + "until scene Escape1OutlineScene 3\n");
    eng::setSaveStore(eng::openMemoryStore());
    recorder_ = nullptr;
    checkCuts();
    EXPECT_GT(checked_, 10) << "cuts at every sync of a new game";
    EXPECT_NE(commits_.back(), before_) << "the new game wrote";
    std::cout << "[ cuts     ] " << checked_ << " cuts at syncs\n";
}

INSTANTIATE_TEST_SUITE_P(Saves, NewGamePowerLossTest, testing::ValuesIn(kNewGames),
                         [](const testing::TestParamInfo<NewGameCase>& info) { return std::string(info.param.name); });

unsigned seedFromEnvironment() {
    if (const char* given = std::getenv("ESCAPE1_POWER_SEED"); given && *given)
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

int cutsFromEnvironment() {
    const char* given = std::getenv("ESCAPE1_POWER_CUTS");
    return std::max(given && *given ? std::atoi(given) : kDefaultCuts, 1);
}

// The whole game from a first launch, restarted where its script restarts, cut at random writes and
// syncs in a random way each.
TEST_F(PowerLossTest, CutsAcrossTheWholeGameLeaveSoundStoresOnStatesOfPlay) {
    seed_ = seedFromEnvironment();
    random_.seed(seed_);
    const double chance = static_cast<double>(cutsFromEnvironment()) / kWholeGameOperations;
    std::mt19937 choosing(seed_ + 1);
    watch([chance, &choosing](long, bool) {
        std::vector<Kind> kinds;
        const double count = std::floor(chance) + (std::uniform_real_distribution<double>(0, 1)(choosing) < chance - std::floor(chance));
        for (int i = 0; i < static_cast<int>(count); ++i) kinds.push_back(static_cast<Kind>(choosing() % 3));
        return kinds;
    });
    const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
    const ScriptHalves halves = splitAtRestart(readFile(source.string()));
    for (const std::string* half : {&halves.first, &halves.second}) {
        launch();
        checkCuts();
        play(*half);
        if (HasFailure()) break;
    }
    eng::setSaveStore(eng::openMemoryStore());
    recorder_ = nullptr;
    checkCuts();
    RecordProperty("seed", std::to_string(seed_));
    std::cout << "[ cuts     ] seed " << seed_ << ": " << checked_ << " cuts across " << PowerLoss::operations()
              << " writes and syncs, " << commits_.size() << " commits of the whole game\n";
    EXPECT_GT(checked_, 0) << "seed " << seed_;
}

}  // namespace
