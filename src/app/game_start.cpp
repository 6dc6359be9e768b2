/*
 * Installs the platform's pieces in the engine's global slots, loads the game data, and undoes the
 * installation in end(). Construction, useStore(), play and end() are meant to follow in that
 * order, and the destructor calls end() for a caller that did not.
 */
#include "app/game_start.h"

#include <utility>

#include "app/game_setup.h"
#include "engine/core/file_utils.h"
#include "engine/host/host.h"
#include "engine/net/http_client.h"
#include "engine/render/image_codec.h"
#include "engine/render/text.h"
#include "engine/store/save_store.h"
#include "host/ad_config.h"

namespace game_start {

// The member app_ is constructed before this body runs, so its constructor cannot count on any
// piece being registered.
Game::Game(const Pieces& pieces) : pieces_(pieces) {
    if (pieces_.http) eng::setHttpClient(pieces_.http);
    if (pieces_.codec) eng::setImageCodec(pieces_.codec);
    if (pieces_.assetReader) eng::FileUtils::instance().setAssetReader(pieces_.assetReader);
    if (!pieces_.adServer.empty()) ad_config::setServer(pieces_.adServer);
    // The asset reader is set above, before the data files are loaded.
    game_setup::useAssets(pieces_.assetDir.empty() ? game_setup::defaultAssetDir() : pieces_.assetDir);
    if (pieces_.text) eng::setTextBackend(pieces_.text);
    if (pieces_.host) eng::setHost(pieces_.host);
}

Game::~Game() { end(); }

void Game::useStore(std::unique_ptr<eng::SaveStore> store) { eng::setSaveStore(std::move(store)); }

void Game::end() {
    // An explicit end() followed by the destructor tears down once.
    if (ended_) return;
    ended_ = true;
    eng::httpClient().shutdown();
    eng::saveStore().close();
    // Only slots this Game filled are reset; a piece that was null at the start is left alone here
    // too.
    if (pieces_.host) eng::setHost(nullptr);
    if (pieces_.text) eng::setTextBackend(nullptr);
    if (pieces_.assetReader) eng::FileUtils::instance().setAssetReader(nullptr);
    if (pieces_.codec) eng::setImageCodec(nullptr);
    if (pieces_.http) eng::setHttpClient(nullptr);
}

}  // namespace game_start
