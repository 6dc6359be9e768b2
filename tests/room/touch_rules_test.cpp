// The touch rules: the interpreter's order, guards and single action per tap; the tables held
// against the design's own listings (views without rules, the locks, the one-time pages, the
// openers, the items taken); every name a row uses; and taps on a real room for each action.
#include <algorithm>
#include <map>
#include <set>

#include "inventory/item_status_layer.h"
#include "room/escape_events.h"
#include "room/mechanisms.h"
#include "room/room_play_fixture.h"
#include "room/touch_rules.h"
#include "state/item_catalogue.h"
#include "story/story_catalogue.h"

namespace {

using namespace room;

// Facts from a plain map: unlisted flags read their own default.
class FakeFacts : public RoomFacts {
public:
    // The transparent comparator std::less<> lets flag() search with a std::string_view without
    // building a std::string first. A test writes just the keys it cares about.
    std::map<std::string, bool, std::less<>> flags;
    std::string selected = "NULL";
    bool pieces = false;
    std::string entryWall;

    // A key that was never written goes to flagDefault(): true for "message306Flag", false for
    // "event306a". A test that needs an event still to be done therefore has to write it true
    // itself.
    bool flag(std::string_view key) const override {
        auto it = flags.find(key);
        return it == flags.end() ? flagDefault(key) : it->second;
    }
    std::string selectedItem() const override { return selected; }
    bool allPiecesPlaced() const override { return pieces; }
    std::string_view closeUpEntryWall() const override { return entryWall; }
};

// Takes the place of the geometry of a tap: the tags in the set are the hotspots under the finger.
// Two tags make a point where two hotspots overlap, and an empty set is a tap on nothing. The set
// is captured by value because the returned test outlives this call.
HitTest hitting(std::set<int> tags) {
    return [tags](int tag) { return tags.count(tag) > 0; };
}

// The first step of the case a tap on `tags` runs, as "Op name"; "miss" when none runs.
std::string firstStep(std::string_view view, std::set<int> tags, const FakeFacts& facts) {
    // The result is null when no hotspot answers. The row is just read here and none of its steps
    // is carried out, which is why the tests built on this need no room.
    const RuleRow* row = ruleHit(view, hitting(std::move(tags)), facts);
    if (!row) return "miss";
    // Steps before the first Open or Message, such as a sound or a flag being cleared, are passed
    // over. The first of the two found names the result, so a later one in the same row is not
    // seen.
    for (const Step& step : row->steps) {
        if (step.op == Op::Open) return "Open " + std::string(step.name);
        if (step.op == Op::Message) return "Message " + std::to_string(step.number);
    }
    return "tag " + std::to_string(row->tag);
}

TEST(TouchRuleInterpreterTest, CasesOfOneHotspotAreTriedInOrderAndTheFirstThatHoldsRuns) {
    // Wall 1's tag 67, case by case as the design lists them.
    struct Case {
        std::map<std::string, bool, std::less<>> flags;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "Open bg3-1-8a.png"},  // a new game: "event317a" true
        {{{"event317a", false}}, "Open bg3-1-8e.png"},
        {{{"event317a", false}, {"event323a", false}}, "Open bg3-1-8a.png"},
        {{{"event317a", false}, {"item3_20", true}}, "Open bg3-1-8a.png"},
        {{{"event317a", false}, {"item3_20", true}, {"event323a", false}}, "Open bg3-1-8h.png"},
        {{{"event317a", false}, {"item3_20", true}, {"event323a", false}, {"item3_23", true}}, "Open bg3-1-8a.png"},
    };
    for (const Case& c : cases) {
        FakeFacts facts;
        // The two events get their new-game value first and the case is laid over them; the other
        // way round, true would overwrite what the case sets. The second row thus runs with
        // "event317a" false, "event323a" still true and "item3_20" unwritten, hence false, and
        // opens bg3-1-8e.png.
        facts.flags = {{"event317a", true}, {"event323a", true}};
        for (const auto& [key, value] : c.flags) facts.flags[key] = value;
        EXPECT_EQ(firstStep("bg3-1.png", {67}, facts), c.expected) << c.expected;
    }
}

// Branches of the tables written out again from the design, one case each: the flags set (every
// other key at its new-game value), and what the tap does first.
TEST(TouchRuleInterpreterTest, BranchesSpotCheckedAgainstTheDesign) {
    struct Case {
        const char* view;
        int tag;
        std::map<std::string, bool, std::less<>> flags;
        const char* expected;
    };
    // Message flags are not among the values written below, so they read true unless a row clears
    // them. Rows that look past a one-time page therefore set its flag to false: tag 175 on
    // bg3-1-5a.png tells page 309 with "message309Flag" unwritten and page 305 once it is false.
    // Item keys left out read false.
    const Case cases[] = {
        {"bg3-1.png", 50, {{"event318a", false}, {"item3_21a", true}}, "Open bg3-1-6c.png"},
        {"bg3-1.png", 50, {{"event318a", false}}, "Open bg3-1-6b.png"},
        {"bg3-1.png", 52, {{"event327a", false}}, "Open bg3-1-7b.png"},
        {"bg3-1-1a.png", 27, {{"message306Flag", false}, {"item3_1", true}}, "Open bg3-1-1a-2c.png"},
        {"bg3-1-1a.png", 27, {{"message306Flag", false}}, "Open bg3-1-1a-2a.png"},
        {"bg3-1-2a.png", 30, {{"message307Flag", false}, {"event315b", false}, {"item3_11", true}}, "Open bg3-1-2a-1d.png"},
        {"bg3-1-2a.png", 31, {{"message307Flag", false}}, "Open bg3-1-2a-2a.png"},
        {"bg3-1-2a-2a.png", 32, {}, "Open bg3-1-2a-2a-1a.png"},
        {"bg3-1-2a-2a.png", 33, {}, "Open bg3-1-2a-2a-2a.png"},
        {"bg3-1-7a.png", 53, {}, "Open bg3-1-7a-1a.png"},
        {"bg3-1-7a.png", 54, {}, "Open bg3-1-7a-2a.png"},
        {"bg3-1-7a.png", 66, {}, "Open bg3-1-7a-4a.png"},
        {"bg3-1-7a.png", 55, {{"event307a", false}, {"item3_3", true}}, "Open bg3-1-7a-3c.png"},
        {"bg3-1-7a.png", 55, {{"event307a", false}}, "Open bg3-1-7a-3b.png"},
        {"bg3-1-7a-3b.png", 60, {{"event316a", false}, {"item3_19", true}}, "Open bg3-1-7a-3b-1j.png"},
        {"bg3-1-7a-3b.png", 60, {{"event316a", false}}, "Open bg3-1-7a-3b-1i.png"},
        {"bg3-1-7a-3c.png", 60, {}, "Open bg3-1-7a-3b-1aoff.png"},
        {"bg3-1-8a.png", 180, {{"event317a", false}, {"event310b", false}}, "Message 326"},
        {"bg3-1-8a.png", 180, {{"event310b", false}, {"item3_23", true}}, "Message 314"},
        {"bg3-1-8a.png", 180, {{"event310b", false}}, "Message 338"},
        {"bg3-1-8a.png", 180, {}, "Message 314"},
        {"bg3-1-5a.png", 175, {{"message309Flag", false}}, "Message 305"},
        {"bg3-1-5a.png", 175, {}, "Message 309"},
        {"bg3-3.png", 99, {{"event304a", false}, {"item3_10", true}}, "Open bg3-3-5c.png"},
        {"bg3-3.png", 99, {{"event304a", false}}, "Open bg3-3-5b.png"},
        {"bg3-3.png", 107, {{"item3_2", true}}, "Open bg3-3-7b.png"},
        {"bg3-3.png", 107, {}, "Open bg3-3-7a.png"},
        {"bg3-3-2a.png", 76, {{"message304Flag", false}, {"event315f", false}, {"item3_4", true}}, "Open bg3-3-2a-1d.png"},
        {"bg3-3-2a.png", 85, {{"message304Flag", false}, {"item3_13", true}}, "Open bg3-3-2a-3c.png"},
        {"bg3-3-2a.png", 85, {{"message304Flag", false}}, "Open bg3-3-2a-3a.png"},
        {"bg3-3-2a.png", 83, {{"message304Flag", false}}, "Open bg3-3-2a-2a.png"},
        {"bg3-3-7a.png", 108, {{"event306a", false}, {"item3_9", true}}, "Open bg3-3-7e.png"},
        {"bg3-3-7b.png", 108, {{"event306a", false}}, "Open bg3-3-7d.png"},
        {"bg3-3-7b.png", 108, {}, "Open bg3-3-7c.png"},
        {"bg3-3-8a.png", 122, {{"item3_7", true}}, "Open bg3-3-8a-1b.png"},
        {"bg3-3-8a.png", 123, {{"item3_8", true}}, "Open bg3-3-8a-2c.png"},
        {"bg3-3-8a.png", 123, {}, "Open bg3-3-8a-2a.png"},
        {"bg3-4a.png", 136, {{"event327a", false}}, "Open bg3-5d.png"},
        {"bg3-4a.png", 154, {{"event327a", false}}, "Open bg3-5d.png"},
        {"bg3-4a.png", 154, {}, "Open bg3-4-6a.png"},
        {"bg3-4-2a-2a.png", 135, {{"item3_25a", true}}, "Open bg3-4-2a-2a-1b.png"},
        {"bg3-4-2a-2a.png", 135, {}, "Open bg3-4-2a-2a-1a.png"},
        {"bg3-4-2a-2a.png", 135, {{"event310b", false}, {"item3_25a", true}}, "Open bg3-4-2a-2a-1c.png"},
        {"bg3-4-2a-2a.png", 135, {{"event310b", false}, {"event324aIsOpen", false}, {"item3_25a", true}},
         "Open bg3-4-2a-2a-1b.png"},
        // The book can still be taken after the box has fallen.
        {"bg3-4-2a-2a.png", 135, {{"event310b", false}}, "Open bg3-4-2a-2a-1a.png"},
        {"bg3-4-3a.png", 140, {{"item3_6a", true}}, "Open bg3-4-3a-2c.png"},
        {"bg3-4-3a.png", 140, {}, "Open bg3-4-3a-2a.png"},
        {"bg3-4-4a-2a.png", 147, {{"event310b", false}}, "Open bg3-4-4a-2a-1a.png"},
        {"bg3-4-4a-2a.png", 147, {{"event310b", false}, {"event327a", false}}, "Open bg3-4-4a-2a-1b.png"},
        {"bg3-4-4a-2a.png", 147, {{"event310b", false}, {"event327a", false}, {"event324aIsOpen", false}}, "Open bg3-4-4a-2a-1c.png"},
        {"bg3-4-5a.png", 181, {{"item3_18", true}}, "Open bg3-4-5e.png"},
        {"bg3-4-5a.png", 181, {}, "Message 317"},
        {"bg3-4-5b.png", 181, {{"event313a", false}}, "Open bg3-4-5d.png"},
        {"bg3-5d.png", 159, {{"event330a", false}}, "Open bg3-5-1d.png"},
        {"bg3-5d.png", 159, {}, "Open bg3-5-1a.png"},
        {"bg3-5d.png", 164, {}, "Open bg3-5-2a.png"},
        {"bg3-5d.png", 164, {{"event324aIsOpen", false}}, "Open bg3-5-2b.png"},
        {"bg3-5d.png", 165, {}, "Open bg3-4-3a.png"},
        {"bg3-5d.png", 166, {}, "Open bg3-4-4a.png"},
        {"bg3-5d.png", 167, {}, "Open bg3-4-6a.png"},
    };
    for (const Case& c : cases) {
        FakeFacts facts;
        // New-game values: every event flag true.
        for (const char* key : {"event304a", "event306a", "event307a", "event310a", "event310b", "event310c",
                                "event313a", "event315a", "event315b", "event315f", "event316a", "event317a",
                                "event318a", "event323a", "event324aIsOpen", "event327a", "event330a"})
            facts.flags[key] = true;
        // The row's own flags come last so that they win over the new-game values. In the first
        // row "event318a" ends false and "item3_21a" true, which picks bg3-1-6c.png; without the
        // item the second row gets bg3-1-6b.png.
        for (const auto& [key, value] : c.flags) facts.flags[key] = value;
        EXPECT_EQ(firstStep(c.view, {c.tag}, facts), c.expected) << c.view << " " << c.tag;
    }
}

// Hotspot 149 answers while "event313a" is true and falls silent once it is false. The same
// two-tag tap is made in both states, so the second result shows that a failed guard hands the tap
// on to 181 instead of ending it.
TEST(TouchRuleInterpreterTest, AGuardThatFailsIsAMissAndTheNextHotspotIsTested) {
    FakeFacts facts;
    facts.flags = {{"event313a", true}};
    EXPECT_EQ(firstStep("bg3-4-5a.png", {149, 181}, facts), "Open bg3-4-5a-1a.png");
    facts.flags["event313a"] = false;
    EXPECT_EQ(firstStep("bg3-4-5a.png", {149, 181}, facts), "Open bg3-4-5d.png");
    EXPECT_EQ(firstStep("bg3-4-5a.png", {149}, facts), "miss");
    EXPECT_EQ(firstStep("bg3-4-5b.png", {149}, facts), "miss");
}

TEST(TouchRuleInterpreterTest, HotspotsAreTestedInTheirOrderAndOnlyTheFirstHitActs) {
    FakeFacts facts;
    // Wall 1 lists 24 before 29: a point in both opens the first one's close-up only.
    EXPECT_EQ(firstStep("bg3-1.png", {24, 29}, facts), "Open bg3-1-1a.png");
    EXPECT_EQ(firstStep("bg3-1.png", {29}, facts), "Open bg3-1-2a.png");
    EXPECT_EQ(firstStep("bg3-1.png", {}, facts), "miss");
    // A hotspot of another view does not answer on this one.
    EXPECT_EQ(firstStep("bg3-1.png", {172, 185}, facts), "miss");
    // An unknown background is no error: it has no rules, and the tap misses.
    EXPECT_EQ(firstStep("no-such-view.png", {24}, facts), "miss");
}

TEST(TouchRuleInterpreterTest, SharedPicturesAnswerWithTheRulesOfTheirView) {
    FakeFacts facts;
    for (int tag : {124, 130, 136, 142, 148, 154, 156})
        EXPECT_EQ(firstStep("bg3-4b.png", {tag}, facts), firstStep("bg3-4a.png", {tag}, facts)) << tag;
    // Row pointers are compared here, not what the rows do, so a second table with equal rows
    // would fail. The dial pictures must reach the very rows of bg3-1-7a-3a.png, and a change to
    // the dial's rules then holds for its turned frames too.
    for (std::string_view dial : kDialPictures)
        for (int tag : kDialControlTags)
            EXPECT_EQ(ruleHit(dial, hitting({tag}), facts), ruleHit("bg3-1-7a-3a.png", hitting({tag}), facts));
    EXPECT_EQ(ruleHit("bg3-1-7a-3b-1aoff.png", hitting({183}), facts),
              ruleHit("bg3-1-7a-3b-1a.png", hitting({183}), facts));
}

// The two defaults pull in opposite directions. True on a message flag means that its page is
// still to be shown, so a page is not lost when the key is missing. False on an event means that
// it is done, and false on an item that it was not obtained.
TEST(TouchRuleInterpreterTest, MessageFlagsReadTrueAndEventFlagsFalseWhenUnwritten) {
    EXPECT_TRUE(flagDefault("message306Flag"));
    EXPECT_TRUE(flagDefault("message323Flag"));
    EXPECT_FALSE(flagDefault("event306a"));
    EXPECT_FALSE(flagDefault("item3_7"));
    EXPECT_FALSE(flagDefault("event324aIsOpen"));
    FakeFacts facts;  // nothing written: the one-time page shows first
    EXPECT_EQ(firstStep("bg3-1-1a.png", {27}, facts), "Message 306");
}

TEST(TouchRuleInterpreterTest, TheCabinetRuleChoosesInItsOrder) {
    struct Case {
        bool e310a, e310b, e310c, e323a, open324;
        const char* view;
    };
    // With e310b true, bg3-4-7b.png needs e310a false and both e310c and e323a still true; the
    // other rows of that group give bg3-4-7a.png. With e310b false, e310c and e323a pick between
    // the views 7g, 7h and 7i, and the last row shows 7n once e323a and open324 are both false.
    const Case cases[] = {
        {true, true, true, true, true, "bg3-4-7a.png"},
        {false, true, true, true, true, "bg3-4-7b.png"},
        {false, true, false, true, true, "bg3-4-7a.png"},
        {false, true, true, false, true, "bg3-4-7a.png"},
        {false, false, true, true, true, "bg3-4-7g.png"},
        {false, false, false, true, true, "bg3-4-7h.png"},
        {false, false, false, false, true, "bg3-4-7i.png"},
        {false, false, true, false, false, "bg3-4-7n.png"},
    };
    for (const Case& c : cases) {
        FakeFacts facts;
        facts.flags = {{"event310a", c.e310a}, {"event310b", c.e310b}, {"event310c", c.e310c},
                       {"event323a", c.e323a}, {"event324aIsOpen", c.open324}};
        EXPECT_EQ(cabinetView(facts), c.view);
    }
}

// The design's lists of the views that have no touch rules.
const std::vector<std::string> kViewsWithoutRules = {
    "bg3-1-1a-1b.png", "bg3-1-1a-1c.png", "bg3-1-1a-2c.png", "bg3-1-2a-1b.png", "bg3-1-2a-1d.png",
    "bg3-1-2a-2a-1a.png", "bg3-1-3a-1b.png", "bg3-1-3a-1c.png", "bg3-1-3a-2b.png", "bg3-1-4a-1b.png",
    "bg3-1-4a-1c.png", "bg3-1-4a-2a-1a.png", "bg3-1-6c.png", "bg3-1-7b.png", "bg3-1-7a-3b-1b.png",
    "bg3-1-7a-3b-1c.png", "bg3-1-7a-3b-1d.png", "bg3-1-7a-3b-1e.png", "bg3-1-7a-3b-1f.png",
    "bg3-1-7a-3b-1g.png", "bg3-1-7a-3b-1h.png", "bg3-1-7a-3b-1j.png", "bg3-1-8b.png", "bg3-1-8c.png",
    "bg3-1-8d.png", "bg3-1-8f.png", "bg3-1-8g1.png", "bg3-1-8g2.png", "bg3-1-8g3.png",
    "bg3-3-1a-1b.png", "bg3-3-1a-1c.png", "bg3-3-1a-2b.png", "bg3-3-2a-1b.png", "bg3-3-2a-1d.png",
    "bg3-3-2a-2a-1a.png", "bg3-3-2a-3b.png", "bg3-3-2a-3c.png", "bg3-3-3a-1b.png", "bg3-3-3a-1c.png",
    "bg3-3-3a-2b.png", "bg3-3-4a-1b.png", "bg3-3-4a-1c.png", "bg3-3-4a-2a-1a.png", "bg3-3-8a-1b.png",
    "bg3-3-8a-2b.png",
    "bg3-4-1a-1b.png", "bg3-4-1a-1c.png", "bg3-4-1a-2b.png", "bg3-4-2a-1b.png", "bg3-4-2a-1c.png",
    "bg3-4-2a-2a-1b.png", "bg3-4-2a-2a-1c.png", "bg3-4-3a-1b.png", "bg3-4-3a-1c.png", "bg3-4-3a-2c.png",
    "bg3-4-4a-1b.png", "bg3-4-4a-1c.png", "bg3-4-4a-2a-1a.png", "bg3-4-7c.png", "bg3-4-7d.png",
    "bg3-4-7e.png", "bg3-4-7f.png", "bg3-4-7h1.png", "bg3-4-7h2.png", "bg3-4-7h3.png", "bg3-4-7j.png",
    "bg3-4-7k.png", "bg3-4-7l.png", "bg3-4-7m.png", "bg3-5-1b.png", "bg3-5-1c.png", "bg3-5a.png",
    "bg3-5b.png", "bg3-5c.png", "bg3-6a.png", "bg3-6b.png", "bg3-6c.png",
};

// The list is checked in both directions: a listed view must have no rules, and a catalogued view
// that is not listed must have some. A view added to the catalogue therefore fails here until it
// gets rules or a place in the list.
TEST(TouchRuleTablesTest, EveryViewHasRulesUnlessTheDesignListsItWithout) {
    const std::set<std::string> without(kViewsWithoutRules.begin(), kViewsWithoutRules.end());
    for (const std::string& view : kViewsWithoutRules) EXPECT_TRUE(rulesOf(view).empty()) << view;
    for (const View& view : allViews()) {
        const std::string name(view.background);
        if (without.count(name)) continue;
        EXPECT_FALSE(rulesOf(name).empty()) << name << " has no touch rules";
    }
}

// The names of every row resolve: views, their hotspots, items, flags, pages, steps and mechanisms.
class NameCheck {
public:
    // Both sets are gathered once from the program's own tables. Of the new-game values just the
    // bool ones count as flags, so a rule that uses a number or text key as a flag is reported.
    NameCheck() {
        for (const eng::StoreEntry& entry : state::newGameValues())
            if (std::holds_alternative<bool>(entry.value)) flags_.insert(entry.key);
        for (const ItemStatusLayer::GotItem& item : ItemStatusLayer::gotItems()) pictures_.emplace(item.item);
    }
    // The text in `where` says which view and tag, or which event step, uses the name, and goes
    // into the failure message. The checks are EXPECT and not ASSERT, so a bad name does not stop
    // the check of those after it.
    void view(std::string_view name, const std::string& where) const {
        EXPECT_NE(findView(name), nullptr) << where << ": no view " << name;
    }
    void item(std::string_view name, const std::string& where) const {
        EXPECT_GE(state::itemIndex(name), 0) << where << ": no item " << name;
    }
    // An item's own name is a flag too: picking up item3_7 sets the key "item3_7" to true. Such
    // keys are accepted through the item catalogue even if the new-game values do not list them.
    void flag(std::string_view key, const std::string& where) const {
        EXPECT_TRUE(flags_.count(std::string(key)) || state::itemIndex(key) >= 0) << where << ": no flag " << key;
    }
    void condition(const Condition& c, const std::string& where) const {
        switch (c.fact) {
            case Fact::FlagTrue:
            case Fact::FlagFalse: flag(c.key, where); break;
            case Fact::Obtained:
            case Fact::NotObtained:
            case Fact::Selected: item(c.key, where); break;
            case Fact::EntryWallIs: view(c.key, where); break;
            default: break;
        }
    }
    // A step can carry conditions of its own in guard and choice, apart from those of the row it
    // belongs to, so both are walked before the op is looked at.
    void step(const Step& s, const std::string& where) const {
        for (const When* w : {&s.guard, &s.choice})
            for (const Condition& c : w->all) condition(c, where);
        // The op decides what name, other and number mean. A new op whose name must exist needs a
        // case here, because the default accepts it without a look-up.
        switch (s.op) {
            case Op::Open:
            case Op::SwapTo:
            case Op::RemoveOf:
            case Op::Show:
            case Op::Picture:
            case Op::Build:
            case Op::EntryWall: view(s.name, where); break;
            case Op::ShowEither:
                view(s.name, where);
                view(s.other, where);
                break;
            case Op::GotItem:
                item(s.name, where);
                view(s.other, where);
                break;
            case Op::Lose:
            case Op::Add:
            case Op::Give:
            case Op::Change: item(s.name, where); break;
            case Op::Clear:
            case Op::Set: flag(s.name, where); break;
            case Op::Message: EXPECT_NE(story::findPage(s.number), nullptr) << where << ": no page " << s.number; break;
            // Sound effects and music are checked by the form of the file name, which also keeps
            // the two apart: "se_" for effects, "bgm_" for music.
            case Op::Sound: EXPECT_TRUE(s.name.starts_with("se_") && s.name.ends_with(".mp3")) << where << ": " << s.name; break;
            case Op::MusicOnce:
            case Op::MusicLoop: EXPECT_TRUE(s.name.starts_with("bgm_") && s.name.ends_with(".mp3")) << where; break;
            case Op::Event:
                // An event step and the start of an animation are both valid targets, so the name
                // is looked for in the two tables.
                EXPECT_TRUE(findEventStep(s.name) || findAnimationByStart(s.name)) << where << ": no step " << s.name;
                break;
            case Op::ItemPicture:
                EXPECT_TRUE(pictures_.count(s.name)) << where << ": no got-item picture of " << s.name;
                break;
            case Op::Lock: EXPECT_NE(findLock(s.name), nullptr) << where << ": no lock " << s.name; break;
            case Op::Counter: EXPECT_NE(findCounter(s.name), nullptr) << where << ": no counter " << s.name; break;
            case Op::Piece: EXPECT_NE(findPiece(s.name), nullptr) << where << ": no piece " << s.name; break;
            // Keys are numbered from 1 to 12 and dial steps from 1 to 4, both ends included; zero
            // is out of range.
            case Op::Key: EXPECT_TRUE(s.number >= 1 && s.number <= 12) << where; break;
            case Op::DialLeft:
            case Op::DialRight: EXPECT_TRUE(s.number >= 1 && s.number <= 4) << where; break;
            default: break;
        }
    }

private:
    std::set<std::string> flags_;
    std::set<std::string, std::less<>> pictures_;
};

TEST(TouchRuleTablesTest, EveryNameARuleUsesExists) {
    NameCheck check;
    for (std::string_view view : viewsWithRules()) {
        const View* catalogued = findView(view);
        ASSERT_NE(catalogued, nullptr) << view;
        std::set<int> nodes;
        // A rule on a tag that has no node in its view has no place on the screen to be tapped, so
        // the tags of the nodes are gathered first.
        for (const NodeRow& node : viewNodes(*catalogued)) nodes.insert(node.tag);
        for (const TagRule& rule : rulesOf(view)) {
            const std::string where = std::string(view) + " tag " + std::to_string(rule.tag);
            EXPECT_TRUE(nodes.count(rule.tag)) << where << " is no node of the view";
            for (const RuleRow* row : rule.cases) {
                for (const Condition& c : row->when.all) check.condition(c, where);
                EXPECT_FALSE(std::empty(row->steps)) << where;
                for (const Step& step : row->steps) check.step(step, where);
            }
        }
    }
    // A background that is the same as another view answers with that view's rules, and has none
    // of its own, which would never be read.
    for (std::string_view view : viewsWithRules()) EXPECT_EQ(sameViewAs(view), view) << view;
    for (const View& view : allViews()) {
        if (view.sameAs.empty()) continue;
        EXPECT_FALSE(rulesOf(view.background).empty()) << view.background;
        EXPECT_EQ(rulesOf(view.background).data(), rulesOf(view.sameAs).data()) << view.background;
    }
}

TEST(TouchRuleTablesTest, EveryNameAnEscapeEventUsesExists) {
    NameCheck check;
    for (const EventStep& row : eventSteps()) {
        const std::string where(row.name);
        for (const Step& step : row.steps) check.step(step, where);
        // A step without a follower leaves next empty; a named follower may be another event step
        // or the start of an animation. The two fields go together: after is zero exactly when
        // next is empty.
        if (!row.next.empty()) {
            EXPECT_TRUE(findEventStep(row.next) || findAnimationByStart(row.next)) << where << " -> " << row.next;
        }
        EXPECT_EQ(row.next.empty(), row.after == 0) << where;
    }
    for (const Animation& animation : animations()) {
        const std::string where(animation.start);
        for (const Step& step : animation.startSteps) check.step(step, where);
        for (const Step& step : animation.lastSteps) check.step(step, where);
        // The count in repeat leaves out the first call, so an animation of four frames has repeat
        // 4 and is called five times: four times for a picture and once more to settle.
        EXPECT_EQ(animation.repeat, animation.frames.size()) << where << ": R + 1 calls, the last settles";
        check.view(animation.view, where);
        check.flag(animation.flag, where);
        for (const AnimationFrame& frame : animation.frames) {
            EXPECT_TRUE(frame.picture.starts_with("bg3-") && frame.picture.ends_with(".png")) << where;
            if (!frame.removes.empty()) check.view(frame.removes, where);
        }
    }
    for (const EventObserver& observer : eventObservers()) {
        // The notification is the step's name with its first letter replaced by "M" and
        // "Escape1GameScene" in front: a step "mAb" would answer to "Escape1GameSceneMAb".
        EXPECT_EQ("Escape1GameSceneM" + std::string(observer.step.substr(1)), observer.notification);
        EXPECT_NE(findEventStep(observer.step), nullptr) << observer.step;
    }
}

// Each lock is asked about twice through its parent view: with its event flag true the tap opens
// the view with the lock on it, with the flag false the opened view. Then the lock view itself is
// checked for a row whose first step is Op::Lock.
TEST(TouchRuleTablesTest, EveryLockIsOpenedFromItsParentAndFromNowhereElse) {
    FakeFacts facts;
    for (const LockRow& lock : lockTable()) {
        SCOPED_TRACE(std::string(lock.eventFlag));
        // The assignment replaces the whole map, so the flag of the lock before is gone and reads
        // its default again.
        facts.flags = {{std::string(lock.eventFlag), true}};
        for (const char* key : {"message304Flag", "message306Flag", "message307Flag", "message315Flag",
                                "message316Flag", "message318Flag"})
            facts.flags[key] = false;  // their one-time pages come first
        EXPECT_EQ(firstStep(lock.parentView, {lock.parentTag}, facts), "Open " + std::string(lock.lockView));
        facts.flags[std::string(lock.eventFlag)] = false;
        EXPECT_EQ(firstStep(lock.parentView, {lock.parentTag}, facts), "Open " + std::string(lock.opened));
        const RuleRow* onLock = ruleHit(lock.lockView, hitting({lock.lockTag}), facts);
        ASSERT_NE(onLock, nullptr);
        ASSERT_FALSE(std::empty(onLock->steps));
        EXPECT_EQ(onLock->steps.begin()->op, Op::Lock);
        // The Lock step carries the lock's event flag as its name, which is the key that
        // findLock() takes to reach the row of the lock table.
        EXPECT_EQ(onLock->steps.begin()->name, lock.eventFlag);
    }
}

}  // namespace

namespace {

class TouchRulesPlayTest : public RoomPlayFixture {
protected:
    bool storyShowing() const {
        eng::Node* story = room->getChildByTag(Escape1GameScene::kNovelLayerTag);
        return story && story->isVisible();
    }
    // The number of the page last told, or 0 if none was written. Tests that tap several places
    // set it to 0 before the tap, so that a page left by an earlier tap cannot pass for the new
    // one.
    int page() { return store().getInt(state::kMessageProgress, 0); }
};

TEST_F(TouchRulesPlayTest, OpenLeavesTheWallForTheCloseUpWithTheBackArrow) {
    tapTag(24);
    EXPECT_EQ(room->currentBackground(), "bg3-1-1a.png");
    EXPECT_FALSE(room->isWallView());
    EXPECT_EQ(visibleButtons(*room), (std::vector<std::string>{"submenu", "itemmenu", "back"}));
    expectOnlyNodesOf(*room, "bg3-1-1a.png");
}

TEST_F(TouchRulesPlayTest, ATapEndsAtItsFirstActionEvenOverAHotspotOfTheNewView) {
    goTo("bg3-2.png");
    // Wall 2's cabinet overlaps the close-up's hotspots 172 and 185.
    tapTag(158);
    EXPECT_EQ(room->currentBackground(), "bg3-4-7a.png");
    EXPECT_EQ(room->closeUpEntryWall(), "bg3-2.png");
    // Hotspot 172 of the new view tells page 302. If the same tap went on to be tested against the
    // new view, the story would be showing now.
    EXPECT_FALSE(storyShowing());
    goTo("bg3-3.png");
    tapTag(121);
    EXPECT_EQ(room->currentBackground(), "bg3-3-8a.png");
}

TEST_F(TouchRulesPlayTest, ATapOutsideEveryHotspotOfTheViewChangesNothing) {
    goTo("bg3-3.png");
    goTo("bg3-1.png");  // wall 3's hotspots exist now, hidden
    const std::vector<std::string> before = held();
    // The point is 99 percent of the way across 854 by 480, about (845, 475): a corner that no
    // hotspot of wall 1 reaches.
    platform.tap(eng::Vec2(854 * 0.99f, 480 * 0.99f));
    EXPECT_EQ(room->currentBackground(), "bg3-1.png");
    EXPECT_TRUE(room->isWallView());
    EXPECT_EQ(held(), before);
    EXPECT_FALSE(storyShowing());
}

TEST_F(TouchRulesPlayTest, AOneTimePageShowsOnceAtEveryPlaceThatSharesItsFlag) {
    struct Case {
        const char* flag;
        int page;
        const char* view;
        std::vector<int> tags;
    };
    // One flag can guard several tags and even several views: "message323Flag" belongs to tag 185
    // on both bg3-4-7g.png and bg3-4-7h.png.
    const Case cases[] = {
        {"message306Flag", 306, "bg3-1-1a.png", {25, 27}}, {"message307Flag", 307, "bg3-1-2a.png", {30, 31}},
        {"message304Flag", 304, "bg3-3-2a.png", {76, 83, 85}}, {"message316Flag", 316, "bg3-3-4a.png", {94, 97}},
        {"message318Flag", 318, "bg3-4-1a.png", {125, 128}}, {"message315Flag", 315, "bg3-4-4a.png", {143, 146}},
        {"message323Flag", 323, "bg3-4-7g.png", {185}}, {"message323Flag", 323, "bg3-4-7h.png", {185}},
    };
    for (const Case& c : cases) {
        for (int tag : c.tags) {
            SCOPED_TRACE(std::string(c.view) + " " + std::to_string(tag));
            // The tags of a case share one flag, and the tap on the tag before has cleared it, so
            // it is set again for each.
            store().setBool(c.flag, true);
            goToCloseUp(c.view);
            store().setInt(state::kMessageProgress, 0);
            tapTag(tag);
            EXPECT_EQ(page(), c.page);
            // The default given is true, so a flag that was never written would fail: the tap must
            // have stored false.
            EXPECT_FALSE(flag(c.flag, true));
            EXPECT_EQ(room->currentBackground(), c.view);
            closeStory();
            // Zero again, because the number left by the first tap would otherwise still be read.
            // The second tap may tell another page; just the one-time page is ruled out.
            store().setInt(state::kMessageProgress, 0);
            tapTag(tag);
            EXPECT_NE(page(), c.page) << "the page shows once";
            closeStory();
        }
    }
}

TEST_F(TouchRulesPlayTest, TheKeyOpensEveryLockAndStaysInHandAnythingElseIsRefused) {
    for (const LockRow& lock : lockTable()) {
        SCOPED_TRACE(std::string(lock.eventFlag));
        // The hand is emptied first because the lock before left item3_18 selected.
        store().setString(state::kSelectItem, state::kNoItemSelected);
        goToCloseUp(std::string(lock.lockView));
        // The count of played effects runs on from lock to lock, so the number before the tap is
        // taken and a rise of exactly one is expected.
        const int refusedBefore = effectsPlayed("se_riddle301.mp3");
        tapTag(lock.lockTag);
        EXPECT_EQ(room->currentBackground(), lock.refused);
        EXPECT_EQ(effectsPlayed("se_riddle301.mp3"), refusedBefore + 1);
        EXPECT_TRUE(flag(std::string(lock.eventFlag)));

        hold("item3_18");
        goToCloseUp(std::string(lock.lockView));
        const int opensBefore = effectsPlayed("se_riddle304.mp3");
        tapTag(lock.lockTag);
        EXPECT_EQ(room->currentBackground(), lock.opened);
        EXPECT_EQ(effectsPlayed("se_riddle304.mp3"), opensBefore + 1);
        EXPECT_FALSE(flag(std::string(lock.eventFlag)));
        EXPECT_EQ(store().getString(state::kSelectItem, ""), "item3_18");
        // The key is put in hand once for each lock, so it is required at least once in the held
        // list and not exactly once.
        EXPECT_TRUE(std::ranges::count(held(), "item3_18") >= 1);
    }
}

TEST_F(TouchRulesPlayTest, AnUnwrittenMessageFlagStillShowsItsPageFirst) {
    // An empty store takes the place of the fixture's, so the flag has no value at all and the
    // rule has to fall back on its default.
    eng::setSaveStore(eng::openMemoryStore());  // nothing written at all
    goToCloseUp("bg3-1-2a.png");
    tapTag(31);
    EXPECT_EQ(page(), 307);
    EXPECT_EQ(room->currentBackground(), "bg3-1-2a.png");
    EXPECT_FALSE(store().getBool("message307Flag", true));
}

TEST_F(TouchRulesPlayTest, OpenersOpenWithTheirSoundAndGotItemsGiveTheirItemOnce) {
    const std::pair<int, const char*> openers[] = {
        {28, "bg3-1-1a-2a.png"}, {42, "bg3-1-3a-2a.png"}, {73, "bg3-3-1a-2a.png"},
        {92, "bg3-3-3a-2a.png"}, {129, "bg3-4-1a-2a.png"}, {141, "bg3-4-3a-2a.png"},
    };
    for (const auto& [tag, view] : openers) {
        goToCloseUp(view);
        const int before = effectsPlayed("se_riddle121.mp3");
        tapTag(tag);
        std::string opened(view);
        // In "bg3-1-1a-2a.png" the length is 15, so position 10 is the letter before ".png";
        // replacing it gives "bg3-1-1a-2b.png".
        opened.replace(opened.size() - 5, 1, "b");  // "...-2a.png" opens "...-2b.png"
        EXPECT_EQ(room->currentBackground(), opened);
        EXPECT_EQ(effectsPlayed("se_riddle121.mp3"), before + 1);
    }
    struct GotItem {
        const char* view;
        int tag;
        const char* item;
        const char* then;
    };
    const GotItem items[] = {
        {"bg3-1-1a-2b.png", 195, "item3_1", "bg3-1-1a-2c.png"},
        {"bg3-1-7a-3b-1i.png", 209, "item3_19", "bg3-1-7a-3b-1j.png"},
        {"bg3-1-8e.png", 210, "item3_20", "bg3-1-8f.png"},
        {"bg3-3-8a-1a.png", 201, "item3_7", "bg3-3-8a-1b.png"},
        {"bg3-4-3a-2b.png", 200, "item3_6a", "bg3-4-3a-2c.png"},
    };
    for (const GotItem& got : items) {
        goToCloseUp(got.view);
        tapTag(got.tag);
        EXPECT_EQ(room->currentBackground(), got.then);
        // The flag under the item's name says that it was obtained, the held list that it is in
        // hand. Both must change, and the list by one entry, not two.
        EXPECT_TRUE(flag(got.item));
        EXPECT_EQ(std::ranges::count(held(), got.item), 1) << got.item;
        eng::Node* picture = room->getChildByTag(Escape1GameScene::kItemStatusTag);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible());
        // The item picture is hidden so that it does not stand over the room during the second
        // tap.
        picture->setVisible(false);
        tapTag(got.tag);  // the new view has no hotspot there
        EXPECT_EQ(std::ranges::count(held(), got.item), 1) << got.item;
    }
}

TEST_F(TouchRulesPlayTest, UsingAnItemTakesItAndClearsItsStep) {
    hold("item3_7");
    goToCloseUp("bg3-3-5a.png");
    tapTag(100);
    EXPECT_EQ(room->currentBackground(), "bg3-3-5b.png");
    EXPECT_FALSE(flag("event304a"));
    EXPECT_EQ(std::ranges::count(held(), "item3_7"), 0);
    // Used up but still obtained: the item leaves the held list while its flag stays true. That
    // flag makes tag 122 on bg3-3-8a.png open bg3-3-8a-1b.png, the view without the item, so it
    // cannot be picked up there again.
    EXPECT_TRUE(flag("item3_7"));
    EXPECT_EQ(store().getString(state::kSelectItem, ""), "NULL");

    // With nothing in hand the same place only tells.
    store().setBool("event304a", true);
    goToCloseUp("bg3-3-5a.png");
    const int dull = effectsPlayed("se_riddle105.mp3");
    tapTag(100);
    EXPECT_EQ(page(), 305);
    EXPECT_EQ(effectsPlayed("se_riddle105.mp3"), dull + 1);
    closeStory();
    EXPECT_TRUE(flag("event304a"));
}

// Two conditions meet at hotspot 148: "event310b" must be false and item3_17 not yet obtained. Of
// the three states tried here, just that one opens bg3-4-5a.png; the state before it and the state
// after it both give bg3-4-5b.png.
TEST_F(TouchRulesPlayTest, TheWoodenBoxCanBeReachedOnlyOnceItHasFallenAndOnlyOnce) {
    goTo("bg3-4a.png");
    tapTag(148);  // "event310b" true: not fallen yet
    EXPECT_EQ(room->currentBackground(), "bg3-4-5b.png");
    store().setBool("event310b", false);
    goTo("bg3-4a.png");
    tapTag(148);
    EXPECT_EQ(room->currentBackground(), "bg3-4-5a.png");
    GameService::create()->addItemService("item3_17");
    goTo("bg3-4a.png");
    tapTag(148);
    EXPECT_EQ(room->currentBackground(), "bg3-4-5b.png");
}

TEST_F(TouchRulesPlayTest, PagesAndSoundsOfPlainPlacesSpotChecked) {
    struct Case {
        const char* view;
        int tag;
        int page;
        const char* sound;
    };
    const Case cases[] = {
        {"bg3-1-2a-2a-2a.png", 174, 308, nullptr}, {"bg3-1-7a-1a.png", 177, 312, nullptr},
        {"bg3-1-7a-4a.png", 178, 312, nullptr},    {"bg3-1-7a-3b.png", 184, 322, nullptr},
        {"bg3-3-5c.png", 168, 300, nullptr},        {"bg3-3-6a.png", 182, 319, "se_riddle105.mp3"},
        {"bg3-3-8a-2c.png", 176, 311, nullptr},     {"bg3-4-6b.png", 189, 333, "se_riddle105.mp3"},
        {"bg3-4-7a.png", 172, 302, nullptr},        {"bg3-4-7a.png", 173, 303, nullptr},
        {"bg3-5-2a.png", 192, 337, nullptr},        {"bg3-5-2b.png", 190, 335, nullptr},
        {"bg3-4-4a-2a-1b.png", 193, 337, nullptr},  {"bg3-4-4a-2a-1c.png", 191, 336, nullptr},
        {"bg3-1-7a-2a.png", 179, 313, nullptr},     {"bg3-1-6a.png", 51, 305, "se_riddle105.mp3"},
        {"bg3-5-1a.png", 186, 330, "se_riddle124.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + std::to_string(c.tag));
        goToCloseUp(c.view);
        store().setInt(state::kMessageProgress, 0);
        // A row with a null sound has no name to count, so effectsPlayed() is asked just for the
        // rows that name one.
        const int before = c.sound ? effectsPlayed(c.sound) : 0;
        tapTag(c.tag);
        EXPECT_EQ(page(), c.page);
        if (c.sound) {
            EXPECT_EQ(effectsPlayed(c.sound), before + 1);
        }
        closeStory();
    }
}

}  // namespace
