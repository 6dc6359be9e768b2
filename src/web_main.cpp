// escape1 in the browser: the game in the page's canvas (web/index.html loads it). The page may
// also hand it a script of scripted play (docs/scripted-play.md), which plays at once on the
// virtual clock; its screenshots are kept in the page.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/game_start.h"
#include "app/game_text.h"
#include "app/game_state.h"
#include "app/scripted_play.h"
#include "app/scripted_screen.h"
#include "engine/core/bundle_reader.h"
#include "engine/core/notification_center.h"
#include "engine/core/plain_text.h"
#include "app/sound_setting.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/web/fetch_http_client.h"
#include "engine/web/page_bundle.h"
#include "engine/web/page_image_codec.h"
#include "engine/web/web_host.h"
#include "engine/web/web_js.h"
#include "engine/web/web_platform.h"
#include "engine/web/web_renderer.h"
#include "engine/web/web_store.h"

namespace {

// Where the page's bundle puts the assets the game reads (tools/web/asset_index.py).
constexpr const char* kAssetDir = "/assets";

// Scripted play's frames run on the virtual clock of a headless platform, made before the game
// starts since making one resets the engine; the game is launched through it, so that a script's
// `app background` reaches the game.
eng::HeadlessPlatform* scriptClock = nullptr;

char* copyOut(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The own-ad server the page was given (?ad-server=, of its own site), else "" for the build's.
std::string pageAdServer() {
    char* given = escape1_page_ad_server();
    std::string server = given ? given : "";
    std::free(given);
    return server;
}

// The browser's languages (navigator.languages), most wanted first, one a line; malloc'd.
EM_JS(char*, escape1_page_languages, (), {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    var text = Array.prototype.join.call(tags, "\n");
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

// The page's lang attribute follows the game's language: the page's style sets each language's text
// in its own face.
EM_JS(void, escape1_page_set_language, (const char* code), {
    document.documentElement.lang = UTF8ToString(code);
    // A canvas asks for no font itself: the Latin face is loaded here, before the first English text.
    if (document.fonts) document.fonts.load('20px "Escape1 Latin"');
    // The page's own words follow; after this call, since they ask the game for its texts.
    if (Module.escape1LanguageShown) Promise.resolve().then(Module.escape1LanguageShown);
});

std::vector<std::string> pageLanguages() {
    char* given = escape1_page_languages();
    std::vector<std::string> tags;
    for (std::string_view tag : eng::textLines(given ? given : "")) tags.emplace_back(tag);
    std::free(given);
    return tags;
}

void showLanguageOnPage() { escape1_page_set_language(std::string(game_text::code(game_text::current())).c_str()); }

}  // namespace

extern "C" {

// Plays a script on the running game; the result as JSON text {"status", "out", "err"}, malloc'd.
EMSCRIPTEN_KEEPALIVE char* escape1_web_play(const char* name, const char* text) {
    std::string out, err;
    int status = scripted_play::kUsageError;
    std::string error;
    std::optional<scripted_play::Script> script = scripted_play::parse(name, text, error);
    if (!script) err = error + "\n";
    if (script && scriptClock) {
        eng::Director& director = eng::Director::instance();
        eng::Renderer& page = director.renderer();
        // Frames the script runs are not shown; a shot draws the screen as it stands.
        eng::NullRenderer none;
        director.setRenderer(&none);
        scripted_play::Hooks hooks;
        hooks.shot = [&page, &director, &none](const std::string& file, std::string&) {
            director.setRenderer(&page);
            director.redraw();
            escape1_shot(file.c_str());
            director.setRenderer(&none);
            return true;
        };
        status = scripted_play::run(*script, *scriptClock, hooks, [&out](std::string_view text) { out += text; },
                                    [&err](std::string_view text) { err += text; });
        director.setRenderer(&page);
        director.redraw();
    }
    nlohmann::json result = {{"status", status}, {"out", out}, {"err", err}};
    return copyOut(result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Where the front screen's button `name` (as scripted play's `press` names it) has its centre, in
// CSS pixels of the canvas, as JSON text {"x", "y", "changing"} (null when the screen has no such
// button), malloc'd; "changing" while a fade runs, when no touch reaches any scene. Tests touch it
// there, through the letter-box.
EMSCRIPTEN_KEEPALIVE char* escape1_web_button(const char* name) {
    nlohmann::json at = nullptr;
    if (ScriptedScreen* screen = game_state::frontScreen()) {
        for (auto& [n, button] : screen->scriptButtons()) {
            if (n != name || !button) continue;
            const eng::Director& director = eng::Director::instance();
            const eng::Vec2 centre = button->worldBoundingBox().center();
            const eng::Rect box = director.viewport();
            const float scale = director.viewportScale();
            at = {{"x", box.minX() + centre.x * scale},
                  {"y", box.minY() + (director.designSize().height - centre.y) * scale},
                  {"changing", director.isTransitioning()}};
        }
    }
    return copyOut(at.dump());
}

// Runs `frames` frames of the game at once, each drawn into the canvas to the last pixel even when
// it is the same as the last; the mean milliseconds a frame took (benchmarks).
EMSCRIPTEN_KEEPALIVE double escape1_web_time_frames(int frames) {
    eng::Director& director = eng::Director::instance();
    eng::WebPlatform* platform = eng::WebPlatform::current();
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        if (platform) platform->renderer().invalidate();
        director.mainLoop(director.frameInterval());
        escape1_canvas_flush();
    }
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

// Fetches `url` through the game's HTTP client (the page's fetch); the answer goes to the page's
// Module.escape1Answered(token, ok, status, error, body length) once a frame's poll hands it over.
// A test hook: what the game's own requests go through, without an ad server.
EMSCRIPTEN_KEEPALIVE void escape1_web_get(int token, const char* url, int totalTimeoutMs, int maxBodyBytes) {
    eng::HttpRequest request;
    request.url = url;
    request.totalTimeoutMs = totalTimeoutMs;
    request.maxBodyBytes = static_cast<size_t>(maxBodyBytes);
    eng::httpClient().get(std::move(request), [token](const eng::HttpResponse& r) {
        EM_ASM({ Module.escape1Answered($0, !!$1, $2, UTF8ToString($3), $4); }, token, r.ok ? 1 : 0,
               static_cast<int>(r.status), r.error.c_str(), static_cast<int>(r.body.size()));
    });
}

// The game's text `key` in the language it speaks (the page's own notices are among its texts),
// malloc'd.
EMSCRIPTEN_KEEPALIVE char* escape1_web_text(const char* key) { return copyOut(game_text::get(key)); }

// The state that scripted play's `state` prints, as JSON text, malloc'd.
EMSCRIPTEN_KEEPALIVE char* escape1_web_state() {
    return copyOut(game_state::snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
}

int main() {
    static eng::HeadlessPlatform clock;
    scriptClock = &clock;
    static eng::WebHost host;
    game_start::Pieces pieces;
    pieces.assetDir = kAssetDir;
    // The page's bundle holds the data files, its pictures' headers and its sounds (tools/web/asset_index.py).
    static eng::BundleReader bundle(kAssetDir, eng::pageBundle(), "escape1.data");
    // The story's scripts and the text tables come after the first frame (escape1-later.data): a story
    // reads its script when it first starts, and a text's table is read when a text of it is first shown.
    bundle.setLater({"story", "text"}, eng::pageLaterBundle, "escape1-later.data");
    pieces.assetReader = &bundle;
    pieces.http = &eng::fetchHttpClient();
    pieces.host = &host;
    pieces.codec = &eng::pageImageCodec();
    pieces.adServer = pageAdServer();
    pieces.locales = pageLanguages();
    // The page lives until it is closed: the game is never ended, and each write is saved as it comes.
    static game_start::Game game(pieces);
    game.useStore(std::make_unique<eng::WebStore>());
    static eng::Ref languageObserver;
    showLanguageOnPage();
    eng::NotificationCenter::instance().addObserver(&languageObserver, game_text::kLanguageChanged, showLanguageOnPage);
    eng::Audio::instance().setVolume(sound_setting::load(eng::saveStore()));
    static eng::WebPlatform platform;
    platform.setOnVolumeChanged([](const eng::Volume& v) { sound_setting::save(eng::saveStore(), v); });
    return platform.run(game.app(), [](eng::Application& app) { return scriptClock->launch(app); }) ? 0 : 1;
}
