// Scripted play of the advertisements: the game binary with --ad-server pointing at a server that
// the test runs on 127.0.0.1, from the title into the room, its sub menu and back.
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/game_binary.h"
#include "support/image_bytes.h"
#include "support/local_http_server.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Parses with exceptions off, so a malformed line becomes a discarded value that still counts as a
// state; the count check in the test therefore sees it.
std::vector<json> stateLines(const std::string& out) {
    std::vector<json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) states.push_back(json::parse(line, nullptr, false));
    return states;
}

TEST(AdsScriptTest, TitleRoomSubMenuAndBackShowEachAdWhereItBelongs) {
    ASSERT_TRUE(escape1Built());
    ::setenv("no_proxy", "*", 1);
    eng::test::LocalHttpServer server({
        {"/originalad/img/brindlecad1.png", eng::test::answer(200, image_bytes::png(150, 75))},
        {"/originalad/img/brindlecad2.png", eng::test::answer(200, image_bytes::png(90, 60))},
    });
    TempDir dir;
    const std::string save = (dir.path() / "save.db").string();
    {
        // The save is written and closed before the game starts, so the child process finds a
        // finished store that the title can continue from.
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save);
        store->setBool("member", true);
        store->setInt("storyProgress", 0);
        store->close();
    }
    const std::string base = server.url("");
    const std::string script = std::string(ESCAPE1_SOURCE_DIR) + "/tests/app/scripts/ads_title_room_submenu.txt";
    ProgramRun run = runEscape1({"--headless", "--script", script, "--save", save, "--ad-server", base}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> states = stateLines(run.out);
    // The loop below uses the same index for the states and the expected rows, so the count has to
    // be settled first.
    ASSERT_EQ(states.size(), 5u) << run.out;

    const json title = json::parse(R"({"banner":true,"icons":false,"fullscreen":"title","own":[18,19]})");
    const std::string ad2 = base + "/originalad/brindlec/android/ad2/";
    const std::string hint = base + "/originalad/brindlec/help/";
    struct Expected {
        const char* step;
        json ads;
        json host;
    };
    // The host values pile up over the run: links grow from [] to [ad2] to [ad2, hint], and
    // promotion goes from 0 to 1 and stays there. The empty list is written as json::array()
    // because empty braces would not make an array.
    const Expected expected[] = {
        {"title", title, {{"links", json::array()}, {"promotion", 0}}},
        {"own ad 2 and the promotion tapped", title, {{"links", {ad2}}, {"promotion", 1}}},
        {"room", json::parse(R"({"banner":false,"icons":true,"fullscreen":null,"own":[]})"),
         {{"links", {ad2}}, {"promotion", 1}}},
        {"sub menu, hint tapped", json::parse(R"({"banner":false,"icons":false,"fullscreen":"submenu","own":[]})"),
         {{"links", {ad2, hint}}, {"promotion", 1}}},
        {"title again", title, {{"links", {ad2, hint}}, {"promotion", 1}}},
    };
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(expected[i].step);
        EXPECT_EQ(states[i]["ads"], expected[i].ads);
        EXPECT_EQ(states[i]["host"], expected[i].host);
    }
    // Two images for each of two visits to the title make 4. The second state is still the first
    // visit, and a fetch from the room or the sub menu would raise the number.
    EXPECT_EQ(server.answered(), 4) << "two images for each title";
    // The address is expected in the links on stdout, so just stderr is searched for it.
    EXPECT_EQ(run.err.find(base), std::string::npos) << "the server is not logged: " << run.err;
}

}  // namespace
