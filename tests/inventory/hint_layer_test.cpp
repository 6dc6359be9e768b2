// The hints: the goal table's rows against the save's keys and the text tables, the goal chosen
// from a save, and the hint layer's three steps, "more" and close.
#include "inventory/hint_layer.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "app/game_state.h"
#include "app/game_text.h"
#include "engine/scene/label.h"
#include "inventory/hint_goals.h"
#include "state/init_user_service.h"
#include "state/save_keys.h"
#include "support/screen_fixture.h"
#include "support/store_value.h"

namespace {

using hint_goals::Done;

nlohmann::json textTable(const char* language) {
    std::ifstream in(game_setup::defaultAssetDir() + "/text/" + language + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(HintGoalsTable, EveryRowNamesANewGameKeyItsTextsAndOnlyEarlierGoals) {
    std::map<std::string, eng::StoreValue> newGame;
    for (const eng::StoreEntry& entry : state::newGameValues()) newGame.emplace(entry.key, entry.value);
    const nlohmann::json zh = textTable("zh"), en = textTable("en");
    ASSERT_TRUE(zh.is_object() && en.is_object());
    std::set<std::string_view> before;
    for (const hint_goals::Goal& goal : hint_goals::goals()) {
        SCOPED_TRACE(std::string(goal.key));
        EXPECT_TRUE(before.insert(goal.key).second) << "twice in the table";
        const std::string key(goal.key);
        // A new game leaves every goal to do: an item not yet obtained, a flag still set; the way
        // out is the one goal read from "storyProgress".
        if (goal.done == Done::LeftRoom) {
            EXPECT_EQ(key, state::kStoryProgress);
        } else {
            auto value = newGame.find(key);
            ASSERT_NE(value, newGame.end()) << "not a key that a new game writes";
            EXPECT_EQ(value->second, eng::StoreValue(goal.done == Done::Cleared));
        }
        for (std::string_view need : goal.needs) {
            if (need.empty()) continue;
            EXPECT_TRUE(before.count(need) && need != goal.key) << "needs " << need << ", no goal before it";
        }
        for (const char* part : {"goal", "1", "2", "3"})
            for (const nlohmann::json* table : {&zh, &en}) {
                const std::string text = "hint." + key + "." + part;
                EXPECT_TRUE(table->contains(text) && !(*table)[text].get<std::string>().empty()) << text;
            }
    }
    EXPECT_EQ(hint_goals::goals().front().key, "item3_7") << "from the first drawer";
    EXPECT_EQ(hint_goals::goals().back().key, "storyProgress") << "to the way out";
}

// Whether `goal` needs `need`, directly or through the goals it needs.
bool needsTransitively(std::string_view goal, std::string_view need) {
    const hint_goals::Goal* row = hint_goals::findGoal(goal);
    if (!row) return false;
    for (std::string_view n : row->needs)
        if (!n.empty() && (n == need || needsTransitively(n, need))) return true;
    return false;
}

// Spot checks from the room's rules and the item menu's combinations: what each goal uses up.
TEST(HintGoalsTable, AGoalNeedsWhatItsSolutionUses) {
    const struct {
        const char* goal;
        std::vector<const char*> uses;
    } cases[] = {
        {"item3_10", {"item3_7"}},                                        // the brass key in the lower drawer's lock
        {"item3_17", {"item3_13"}},                                       // the lock and hasp on the skylight's bolt
        {"item3_12", {"item3_17"}},                                       // the wooden case opened
        {"item3_4", {"item3_18"}},                                        // the scissors
        {"item3_11", {"item3_18"}},
        {"item3_19", {"item3_8", "item3_12", "item3_9", "item3_10", "item3_11", "event307a"}},  // the figure's pieces
        {"item3_20", {"item3_19"}},                                       // the sweet for the bird
        {"item3_21a", {"item3_20"}},                                      // the black key
        {"item3_21b", {"item3_21a", "item3_17"}},                         // the case fills the chest's corner
        {"item3_16a_2", {"item3_16a", "item3_1", "item3_2", "item3_3", "item3_4"}},  // four films in the lamp
        {"item3_22", {"item3_21b"}},
        {"item3_23", {"item3_22"}},                                       // the harmonica for the bird
        {"item3_6b", {"item3_6a", "item3_23"}},                           // the butterfly in the glass-lidded box
        {"item3_6c", {"item3_6b", "item3_15"}},                           // the needle through it
        {"event327a", {"item3_6c"}},
        {"storyProgress", {"event330a"}},
    };
    for (const auto& c : cases)
        for (const char* use : c.uses) {
            // The needle comes with the eye, from the same box: its goal is the eye's.
            const std::string_view need = std::string_view(use) == "item3_15" ? "item3_9" : use;
            EXPECT_TRUE(needsTransitively(c.goal, need)) << c.goal << " does not need " << use;
        }
}

class HintLayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        game_text::load(game_setup::defaultAssetDir());
        game_text::set(game_text::Language::En);
        for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(store(), entry.key, entry.value);
    }
    void TearDown() override {
        game_text::set(game_text::Language::Zh);
        ScreenFixture::TearDown();
    }
    // Marks every goal before `key` in the table done, as the play through would have.
    void doneUpTo(std::string_view key) {
        for (const hint_goals::Goal& goal : hint_goals::goals()) {
            if (goal.key == key) return;
            markDone(goal);
        }
    }
    void markDone(const hint_goals::Goal& goal) {
        const std::string key(goal.key);
        if (goal.done == Done::Obtained) store().setBool(key, true);
        if (goal.done == Done::Cleared) store().setBool(key, false);
        if (goal.done == Done::LeftRoom) store().setInt(key, 2);
    }
    HintLayer* open() {
        HintLayer* layer = HintLayer::create();
        runWithLayer(layer);
        return layer;
    }
    // The layer's texts, their lines joined again by spaces (English is broken at spaces).
    static std::string shown(HintLayer* layer) {
        std::string text;
        for (const auto& child : layer->children())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) text += label->text() + " ";
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
};

TEST_F(HintLayerTest, TheGoalIsTheFirstNotDoneThatCanBeStartedNow) {
    const struct {
        const char* doneUpTo;                // every goal before it done
        std::vector<const char*> alsoDone;   // and these
        std::vector<const char*> undone;     // and these not
        const char* goal;
    } cases[] = {
        {"item3_7", {}, {}, "item3_7"},
        {"item3_10", {}, {}, "item3_10"},
        // The brass key not yet found: its drawer waits, the next free goal comes first.
        {"item3_10", {}, {"item3_7"}, "item3_7"},
        {"item3_13", {}, {"item3_7"}, "item3_7"},
        // The card is still to find: the four dials wait for it, the skylight's box does not.
        {"item3_18", {}, {"item3_24"}, "item3_24"},
        {"item3_19", {}, {"item3_11"}, "item3_11"},
        // Done out of the table's order: the dial solved before anything else.
        {"item3_7", {"event307a"}, {}, "item3_7"},
        {"event330a", {}, {}, "event330a"},
        {"storyProgress", {}, {}, "storyProgress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doneUpTo);
        for (const eng::StoreEntry& entry : state::newGameValues()) setStoreValue(store(), entry.key, entry.value);
        store().setInt(state::kStoryProgress, 0);
        doneUpTo(c.doneUpTo);
        for (const char* key : c.alsoDone) markDone(*hint_goals::findGoal(key));
        for (const char* key : c.undone) {
            const hint_goals::Goal* goal = hint_goals::findGoal(key);
            store().setBool(key, goal->done == Done::Cleared);
        }
        HintLayer* layer = open();
        ASSERT_NE(layer->goal(), nullptr);
        EXPECT_EQ(layer->goal()->key, c.goal);
        EXPECT_NE(shown(layer).find(game_text::get(std::string("hint.") + c.goal + ".goal")), std::string::npos);
        layer->removeFromParent(true);
    }
}

TEST_F(HintLayerTest, MoreShowsTheStepsOneAtATimeAndCloseLeavesNoHint) {
    doneUpTo("item3_10");
    HintLayer* layer = open();
    nlohmann::json state = game_state::snapshot();
    EXPECT_EQ(state["hint"], (nlohmann::json{{"goal", "item3_10"}, {"step", 1}}));
    EXPECT_NE(shown(layer).find("Where to look"), std::string::npos);
    EXPECT_EQ(shown(layer).find("What it needs"), std::string::npos) << "one step at a time";
    press(*layer, "more");
    EXPECT_EQ(game_state::snapshot()["hint"]["step"], 2);
    EXPECT_NE(shown(layer).find("brass key"), std::string::npos) << "what the drawer needs";
    EXPECT_EQ(shown(layer).find("Where to look"), std::string::npos) << "in place of the first step";
    press(*layer, "more");
    EXPECT_EQ(game_state::snapshot()["hint"]["step"], 3);
    EXPECT_NE(shown(layer).find("The answer"), std::string::npos);
    EXPECT_FALSE(scriptButton(*layer, "more")->isVisibleInTree()) << "nothing more after the answer";
    press(*layer, "close");
    EXPECT_TRUE(game_state::snapshot()["hint"].is_null());
}

TEST_F(HintLayerTest, WithEverythingDoneItSaysSoAndHasNoMore) {
    doneUpTo("");
    HintLayer* layer = open();
    EXPECT_EQ(layer->goal(), nullptr);
    EXPECT_TRUE(game_state::snapshot()["hint"]["goal"].is_null());
    EXPECT_NE(shown(layer).find(game_text::get("hint.none")), std::string::npos);
    EXPECT_FALSE(scriptButton(*layer, "more")->isVisibleInTree());
}

}  // namespace
