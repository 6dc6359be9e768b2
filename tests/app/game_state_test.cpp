/*
 * Checks the JSON snapshot that describes the running game and the dot paths that read single
 * fields from it. The first test runs the path lookup on a fixed document without starting the
 * game. The others mostly write the save store, launch to the title and compare parts of the
 * snapshot with expected JSON. The last one ties both halves together: a field read through its
 * own partial snapshot must equal the same field of the whole.
 */
#include "app/game_state.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/title_popup_layer.h"
#include "engine/audio/audio.h"
#include "engine/render/texture_cache.h"
#include "engine/store/save_store.h"
#include "app/launch_test.h"

namespace {

using nlohmann::json;

struct FieldCase {
    const char* path;
    const char* value;  // JSON text; nullptr when the field is absent
};

// Holds what the paths need for their edge cases: nested arrays, a null value, and a store entry
// whose key is the empty string.
const json kState = json::parse(R"({
    "scene": "EscapeTitleScene",
    "store": {"member": true, "itemBoxCount": 2, "ItemBoxNo1": "item3_7", "": 5},
    "inventory": ["item3_7", "item3_18"],
    "grid": [[1, 2], [3]],
    "view": null
})");

// A path is split at its dots. In an object a part must equal a key exactly, including case; in an
// array it must be plain decimal digits within range, so signs, spaces, hex and trailing letters
// find nothing. For example "grid.0.1" takes the first row [1, 2] and then its second entry, 2,
// while "store." ends in an empty part and so finds the empty key's 5.
constexpr FieldCase kFields[] = {
    {"scene", R"("EscapeTitleScene")"},
    {"store.member", "true"},
    {"store.itemBoxCount", "2"},
    {"store.ItemBoxNo1", R"("item3_7")"},
    {"inventory", R"(["item3_7","item3_18"])"},
    {"inventory.0", R"("item3_7")"},
    {"inventory.1", R"("item3_18")"},
    {"grid.0.1", "2"},
    {"grid.1.0", "3"},
    {"view", "null"},
    {"store", R"({"":5,"ItemBoxNo1":"item3_7","itemBoxCount":2,"member":true})"},
    {"store.", "5"},
    // Absent fields.
    {"inventory.2", nullptr},
    {"inventory.-1", nullptr},
    {"inventory.+1", nullptr},
    {"inventory. 1", nullptr},
    {"inventory.0x1", nullptr},
    {"inventory.1a", nullptr},
    {"inventory.", nullptr},
    {"inventory.99999999999999999999", nullptr},
    {"store.Member", nullptr},
    {"store.member.x", nullptr},
    {"scene.0", nullptr},
    {"view.x", nullptr},
    {"story", nullptr},
    {"", nullptr},
    {".scene", nullptr},
    {"grid.2.0", nullptr},
};

TEST(GameStateFieldTest, FollowsDotPathsThroughObjectsAndArrays) {
    for (const FieldCase& row : kFields) {
        SCOPED_TRACE(std::string("path \"") + row.path + "\"");
        std::optional<json> found = game_state::field(kState, row.path);
        // A null pointer means the path must find nothing, whereas the text "null" in the table
        // means a field that is present and holds JSON null, as "view" does.
        if (!row.value) {
            // The message is built only if the check fails, so found holds a value whenever it is
            // read here.
            EXPECT_FALSE(found) << "found " << found->dump();
            continue;
        }
        ASSERT_TRUE(found);
        // Parsing and dumping the expected text brings both sides to one form, without spaces and
        // with sorted keys. Comparing dumps also tells an integer from a float of equal value.
        EXPECT_EQ(found->dump(), json::parse(row.value).dump());
    }
}

using GameStateTest = LaunchTest;

TEST_F(GameStateTest, ListsEachPictureAndSoundAskedForAndNotFoundOnce) {
    launch();
    eng::TextureCache::instance().addImage("no-such-picture.png");
    eng::TextureCache::instance().addImage("no-such-picture.png");
    // Asked for after "no-such-picture.png" but sorting before it, so a list kept in the order of
    // asking would fail the sorted check.
    eng::TextureCache::instance().addImage("a-missing-picture.png");
    // This picture is expected to be found, and so must not appear among the missing ones.
    eng::TextureCache::instance().addImage("bg3-1.png");
    eng::Audio::instance().playEffect("no-such-sound.mp3");
    json missing = game_state::snapshot()["missing"];
    std::vector<std::string> pictures = missing["pictures"];
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), "no-such-picture.png"), 1);
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), "bg3-1.png"), 0);
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
    std::vector<std::string> sounds = missing["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "no-such-sound.mp3"), 1);
    // Pictures and sounds are listed apart: a missing picture must not turn up under the sounds.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "no-such-picture.png"), 0);
}

TEST_F(GameStateTest, BeforeTheFirstFrameTheFirstSceneIsShown) {
    // No frame is stepped after the launch, so the scene must be named before it has run.
    launch();
    json state = game_state::snapshot();
    EXPECT_EQ(state["scene"], "Splash0Scene");
    EXPECT_EQ(state["scenes"], json::array({"Splash0Scene"}));
}

TEST_F(GameStateTest, DescribesTheTitleAndItsPopup) {
    eng::saveStore().setBool("member", true);
    eng::saveStore().setInt("storyProgress", 0);
    eng::saveStore().setString("selectItem", "item3_7");
    launchToTitle();
    json state = game_state::snapshot();
    EXPECT_EQ(state["scene"], "EscapeTitleScene");
    EXPECT_EQ(state["scenes"], json::array({"Splash0Scene", "EscapeTitleScene"}));
    EXPECT_EQ(state["overlays"], json::array());
    EXPECT_EQ(state["bgm"], "bgm_riddle5.mp3");
    EXPECT_EQ(state["selected"], "item3_7");
    // The store is compared as a whole, so an entry written by the title itself would fail here.
    EXPECT_EQ(state["store"], json::parse(R"({"member": true, "selectItem": "item3_7", "storyProgress": 0})"));
    for (const char* roomOnly : {"view", "wall", "touch", "story"}) EXPECT_TRUE(state[roomOnly].is_null()) << roomOnly;
    EXPECT_EQ(state["buttons"], json::array());
    EXPECT_EQ(dynamic_cast<eng::Node*>(game_state::frontScreen())->className(), std::string("EscapeTitleScene"));

    // The popup counts as an overlay and not as a scene: it becomes the front screen while the
    // scene name stays that of the title.
    ASSERT_TRUE(press("start"));
    state = game_state::snapshot();
    EXPECT_EQ(state["overlays"], json::array({"TitlePopupLayer"}));
    EXPECT_EQ(state["scene"], "EscapeTitleScene");
    EXPECT_EQ(dynamic_cast<eng::Node*>(game_state::frontScreen())->className(), std::string("TitlePopupLayer"));

    ASSERT_TRUE(press("no"));
    EXPECT_EQ(game_state::snapshot()["overlays"], json::array());
}

TEST_F(GameStateTest, NamesTheFilesTheGameAskedForAndDidNotFind) {
    launchToTitle();
    // The shipped assets have everything the title asks for; these two they lack.
    eng::TextureCache::instance().addImage("no-such-picture.png");
    eng::Audio::instance().playEffect("se_no_such_sound.mp3");
    eng::TextureCache::instance().addImage("no-such-picture.png");
    json missing = game_state::snapshot()["missing"];
    // Compares the whole list, so the picture asked for twice may stand there only once.
    EXPECT_EQ(missing["pictures"], json::array({"no-such-picture.png"}));
    EXPECT_EQ(missing["sounds"], json::array({"se_no_such_sound.mp3"}));
}

TEST_F(GameStateTest, ShowsTheMusicAsNoneOnceItStops) {
    launchToTitle();
    ASSERT_TRUE(press("start"));
    // Start leaves the music playing at the moment of the press; it stops within these steps as
    // the game moves on.
    step(10);
    EXPECT_TRUE(game_state::snapshot()["bgm"].is_null());
}

// The inventory as the state shows it, for counts and slots the game never writes itself.
struct InventoryCase {
    const char* name;
    // Prepares the save store before the launch, so a case can hold values of the wrong type or
    // out of range.
    std::function<void(eng::SaveStore&)> write;
    const char* inventory;  // JSON text
};

void PrintTo(const InventoryCase& c, std::ostream* os) { *os << c.name; }

class InventoryFieldTest : public GameStateTest, public ::testing::WithParamInterface<InventoryCase> {};

// Slots are numbered from 1, so fillSlots(s, 2) writes item3_1 to ItemBoxNo1 and item3_2 to
// ItemBoxNo2. It leaves the count alone, which lets a case make the two disagree.
void fillSlots(eng::SaveStore& store, int slots) {
    for (int i = 1; i <= slots; ++i) store.setString("ItemBoxNo" + std::to_string(i), "item3_" + std::to_string(i));
}

// The count decides how many slots are shown, within 0 to 18. A slot inside the count that is
// unwritten or holds no string still takes its place, as the string "null" and not as JSON null.
TEST_P(InventoryFieldTest, ReadsOnlyTheSlotsUpToTheCount) {
    GetParam().write(eng::saveStore());
    launchToTitle();
    json state = game_state::snapshot();
    EXPECT_EQ(state["inventory"], json::parse(GetParam().inventory));
}

INSTANTIATE_TEST_SUITE_P(
    , InventoryFieldTest,
    ::testing::Values(
        InventoryCase{"Empty", [](eng::SaveStore&) {}, "[]"},
        InventoryCase{"TwoOfThreeSlots",
                      [](eng::SaveStore& s) {
                          fillSlots(s, 3);
                          // Three slots are filled but only two are counted, so item3_3 must be
                          // left out.
                          s.setInt("itemBoxCount", 2);
                      },
                      R"(["item3_1","item3_2"])"},
        InventoryCase{"UnwrittenSlotReadsNull", [](eng::SaveStore& s) { s.setInt("itemBoxCount", 1); }, R"(["null"])"},
        InventoryCase{"SlotOfTheWrongType",
                      [](eng::SaveStore& s) {
                          // A number where a string belongs reads like an unwritten slot.
                          s.setInt("ItemBoxNo1", 7);
                          s.setInt("itemBoxCount", 1);
                      },
                      R"(["null"])"},
        InventoryCase{"CountAboveEighteen",
                      [](eng::SaveStore& s) {
                          // Twenty slots are filled and nineteen counted, yet the list ends at
                          // item3_18. Filling more than the count shows that the limit, and not a
                          // lack of items, ends it.
                          fillSlots(s, 20);
                          s.setInt("itemBoxCount", 19);
                      },
                      R"(["item3_1","item3_2","item3_3","item3_4","item3_5","item3_6","item3_7","item3_8","item3_9",
                          "item3_10","item3_11","item3_12","item3_13","item3_14","item3_15","item3_16","item3_17",
                          "item3_18"])"},
        InventoryCase{"NegativeCount",
                      [](eng::SaveStore& s) {
                          fillSlots(s, 2);
                          // A negative count gives an empty list, although two slots are filled.
                          s.setInt("itemBoxCount", -3);
                      },
                      "[]"},
        InventoryCase{"CountOfTheWrongType",
                      [](eng::SaveStore& s) {
                          fillSlots(s, 2);
                          // The string "2" is not converted to a number: a count of the wrong type
                          // reads as zero.
                          s.setString("itemBoxCount", "2");
                      },
                      "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The values are chosen for where a conversion could go wrong: a false that must not become 0, a
// negative number, the largest 32-bit integer, and a key and text outside ASCII with a line break
// and quotes.
TEST_F(GameStateTest, ShowsEachStoreValueWithItsType) {
    eng::saveStore().setBool("member", false);
    eng::saveStore().setInt("messageProgress", -7);
    eng::saveStore().setString("selectItem", "NULL");
    eng::saveStore().setString("說明", "日本語\n\"引用\"");
    eng::saveStore().setInt("selectItemNumber", 2147483647);
    launchToTitle();
    json store = game_state::snapshot()["store"];
    EXPECT_EQ(store, json::parse(R"({"member": false, "messageProgress": -7, "selectItem": "NULL",
                                     "selectItemNumber": 2147483647, "說明": "日本語\n\"引用\""})"));
    EXPECT_TRUE(game_state::snapshot()["selected"] == "NULL");
}

TEST_F(GameStateTest, AnItemInHandOfTheWrongTypeShowsAsNone) {
    eng::saveStore().setInt("selectItem", 3);
    launchToTitle();
    // The string "NULL" is what the snapshot shows for no item in hand, and a number stored under
    // that key falls back to it.
    EXPECT_EQ(game_state::snapshot()["selected"], "NULL");
}

// Reading one field alone gives what the whole state holds there: every field of the contract, and
// paths into the store and the inventory.
TEST_F(GameStateTest, AFieldReadAloneIsThatFieldOfTheWholeState) {
    // Fills the store and the inventory so that the deeper paths below have something to find.
    fillSlots(eng::saveStore(), 2);
    eng::saveStore().setInt("itemBoxCount", 2);
    eng::saveStore().setString("selectItem", "item3_7");
    launchToTitle();
    const json whole = game_state::snapshot();
    // The last path exists nowhere: both ways of reading must agree on finding nothing too.
    std::vector<std::string> paths{"store.itemBoxCount", "store.ItemBoxNo2", "inventory.1", "store.missing"};
    for (const auto& [name, value] : whole.items()) paths.push_back(name);
    // Four paths are fixed, so sixteen means at least twelve top-level fields. Without this check
    // a nearly empty snapshot would pass the loop with little compared.
    ASSERT_GE(paths.size(), 16u) << whole.dump();
    for (const std::string& path : paths)
        EXPECT_EQ(game_state::field(game_state::snapshotFor(path), path), game_state::field(whole, path)) << path;
}

}  // namespace
