// The game started on a platform's pieces: the one start-up that the window, headless play and the
// browser share. The platform makes the pieces, makes a Game, launches game.app() its own way and
// ends the Game once it has let go of every scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"

namespace eng {
class AssetReader;
class Host;
class HttpClient;
class ImageCodec;
class SaveStore;
class TextBackend;
}  // namespace eng

namespace game_start {

// Each piece is the platform's and outlives the Game; a null one leaves the engine's default.
struct Pieces {
    std::string assetDir;                       // the assets the game was built with when empty
    std::string adServer;                       // the own-ad server of this run; the build's when empty
    eng::TextBackend* text = nullptr;           // the fixed metrics, or the backend the platform sets itself
    eng::Host* host = nullptr;                  // the engine's recording host
    eng::HttpClient* http = nullptr;            // every request fails
    eng::ImageCodec* codec = nullptr;           // nothing decodes: pictures draw as placeholders
    const eng::AssetReader* assetReader = nullptr;  // files on disk
    std::string language;                       // --lang: "zh" or "en" for this run; empty: not given
    std::vector<std::string> locales;           // the system's locales or language tags, most wanted first
};

class Game {
public:
    // Registers the pieces and loads the game's data files (the story script, the placeholder table,
    // the font map); a fault of those is logged and the game goes on.
    explicit Game(const Pieces& pieces);
    ~Game();  // end()
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What the platform launches.
    eng::Application& app() { return app_; }

    // The platform hands the game its save store (until then it is a memory store); the store
    // keeps its promise: a write is durable when the call returns, as far as the platform allows.
    // The language is chosen then: --lang, else the stored setting, else the locales.
    void useStore(std::unique_ptr<eng::SaveStore> store);

    // Shuts HTTP down (no callback runs after), closes the store and takes the pieces back from the
    // engine; the second call does nothing.
    void end();

private:
    Pieces pieces_;
    AppDelegate app_;
    bool ended_ = false;
};

}  // namespace game_start
