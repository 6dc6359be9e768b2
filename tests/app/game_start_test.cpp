/*
 * Checks that game_start::Game installs the pieces it is given as the engine's global services and
 * takes them out again when it ends. end() also shuts the HTTP client down and closes the save
 * store, and the destructor that follows must not repeat either step. A second test launches a
 * game on the headless platform with just a host supplied.
 */
#include "app/game_start.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/core/file_utils.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/net_curl/curl_http_client.h"
#include "engine/render/image_codec.h"
#include "engine/render/text.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "host/ad_config.h"
#include "support/store_file.h"
#include "support/temp_dir.h"

namespace {

// Counts the shutdowns the game asks for; answers nothing.
class QuietClient final : public eng::HttpClient {
public:
    // Drops the callback and hands out the same id each time, which is enough here because the
    // tests compare the client's address and count its shutdowns.
    uint64_t get(eng::HttpRequest, Callback) override { return 1; }
    void cancel(uint64_t) override {}
    void poll() override {}
    std::size_t pending() const override { return 0; }
    bool waitForAnswers() override { return true; }
    void shutdown() override { ++shutdowns; }
    int shutdowns = 0;
};

class StubCodec final : public eng::ImageCodec {
public:
    bool decode(const std::string&, eng::Image&, std::string&) override { return false; }
    bool writePng(const eng::Image&, const std::string&, std::string&) override { return false; }
};

class WideText final : public eng::TextBackend {
public:
    eng::Size measure(const std::string&, const eng::TextStyle&) override { return eng::Size(1000, 10); }
};

class DiskReader final : public eng::AssetReader {
public:
    bool exists(const std::string& path) const override { return eng::readWholeFile(path).has_value(); }
    std::optional<std::string> read(const std::string& path, std::string* error) const override {
        return eng::readWholeFile(path, error);
    }
};

class GameStartTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so no global is left pointing at http or
    // codec. Putting a memory store in also lets go of a store whose file lies in the temporary
    // directory before that directory object is destroyed.
    void TearDown() override {
        eng::setHttpClient(&eng::curlHttpClient());
        eng::setImageCodec(&eng::sdlImageCodec());
        ad_config::resetServer();
        eng::setSaveStore(eng::openMemoryStore());
    }

    QuietClient http;
    StubCodec codec;
    WideText text;
    DiskReader reader;
    eng::RecordingHost host;
    TempDir dir;
};

TEST_F(GameStartTest, ThePiecesServeTheGameUntilItEnds) {
    game_start::Pieces pieces;
    pieces.http = &http;
    pieces.codec = &codec;
    pieces.text = &text;
    pieces.host = &host;
    pieces.assetReader = &reader;
    pieces.adServer = "http://127.0.0.1:9";
    {
        // The inner scope makes the destructor run after the explicit end(), so both ways of
        // ending are exercised on one game.
        game_start::Game game(pieces);
        EXPECT_EQ(&eng::httpClient(), &http);
        EXPECT_EQ(&eng::imageCodec(), &codec);
        EXPECT_EQ(&eng::textBackend(), &text);
        EXPECT_EQ(&eng::host(), &host);
        EXPECT_EQ(ad_config::server(), "http://127.0.0.1:9");
        const std::string file = dir.file("save.db");
        auto store = eng::openSaveStore(file);
        // Ownership moves into the game two lines on, so the raw address is kept for the
        // comparison. It must not be used after end().
        eng::SaveStore* handed = store.get();
        game.useStore(std::move(store));
        EXPECT_EQ(&eng::saveStore(), handed);
        eng::saveStore().setBool("member", true);
        game.end();
        EXPECT_EQ(http.shutdowns, 1);
        // The fallback false comes back although true was just written, so the global store no
        // longer reads that file.
        EXPECT_FALSE(eng::saveStore().getBool("member", false)) << "the store is closed";
        // Opens the file afresh, which proves that the value reached the disk and not just the
        // closed store's memory.
        EXPECT_TRUE(eng::openSaveStore(file)->getBool("member", false)) << "what it wrote is kept";
        EXPECT_NE(&eng::httpClient(), &http);
        EXPECT_NE(&eng::imageCodec(), &codec);
        EXPECT_NE(&eng::textBackend(), &text);
        EXPECT_NE(&eng::host(), &host);
        // A store the next game is handed is not the ended one's to close.
        eng::setSaveStore(eng::openSaveStore(dir.file("next.db")));
    }
    // The destructor has run by now. This write reaches next.db only if the destructor left the
    // newly installed store alone.
    eng::saveStore().setBool("later", true);
    EXPECT_EQ(storeRows(dir.file("next.db"))["later"], eng::StoreValue(true)) << "ending twice closes once";
    // Still one: end() shut the client down and the destructor did not do so again.
    EXPECT_EQ(http.shutdowns, 1);
}

TEST_F(GameStartTest, TheGameLaunchesOnTheHeadlessPlatform) {
    game_start::Pieces pieces;
    pieces.host = &host;
    game_start::Game game(pieces);
    game.useStore(eng::openMemoryStore());
    // Declared after the game, so it is destroyed first and the game ends with the platform
    // already gone.
    eng::HeadlessPlatform platform;
    ASSERT_TRUE(platform.launch(game.app()));
    platform.runFrames(2);
    EXPECT_FALSE(eng::Director::instance().sceneStack().empty());
}

}  // namespace
