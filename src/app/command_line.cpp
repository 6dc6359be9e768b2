#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>

#include "host/ad_config.h"

namespace command_line {
namespace {

bool parseInt(const std::string& text, int lo, int hi, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string usage() {
    return "usage: escape1 [options]\n"
           "  --headless --script FILE   play FILE on the virtual clock, without a window\n"
           "  --save PATH                the save store (default: the user's data folder; headless: a temporary one)\n"
           "  --assets DIR               where the game's files are (default: the assets it was built with)\n"
           "  --width W --height H       window size in pixels (default 854 x 480)\n"
           "  --fullscreen               start in fullscreen (F11 switches)\n"
           "  --hotspots                 draw the room's touch areas (H switches)\n"
           "  --record FILE              write the player's touches as a script\n"
           "  --api-level N|none         the OS API level the host reports (default 30)\n"
           "  --state-file FILE          keep FILE holding the game's state as JSON\n"
           "  --ad-server URL            the own-ad server for this run, e.g. http://127.0.0.1:8123\n"
           "  --fullscreen-ads           show the full-screen ads in the window (a click or a key closes them)\n"
           "  --help                     this list\n"
           "keys in the window: Escape back, F11 fullscreen, F12 screenshot, H touch areas,\n"
           "  M sound on and off, - and + volume down and up (kept with the save)\n";
}

std::optional<Options> parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--hotspots") o.hotspots = true;
        else if (a == "--fullscreen-ads") o.fullScreenAds = true;
        else if (a == "--ad-server") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!ad_config::isServerAddress(*v)) {
                error = "--ad-server needs http://host[:port], https://host[:port] or a host name, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.adServer = *v;
        }
        else if (a == "--script" || a == "--save" || a == "--assets" || a == "--record" || a == "--state-file") {
            if (!(v = value(i, a))) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a non-empty value";
                return std::nullopt;
            }
            std::string& target = a == "--script" ? o.script : a == "--save" ? o.save : a == "--assets" ? o.assets
                                  : a == "--record" ? o.record : o.stateFile;
            target = *v;
        } else if (a == "--width" || a == "--height") {
            if (!(v = value(i, a))) return std::nullopt;
            if (!parseInt(*v, 64, 16384, a == "--width" ? o.width : o.height)) {
                error = a + " needs a whole number of pixels from 64 to 16384, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--api-level") {
            if (!(v = value(i, a))) return std::nullopt;
            if (*v == "none") o.noApiLevel = true;
            else if (!parseInt(*v, 0, 1000, o.apiLevel)) {
                error = "--api-level needs a number from 0 to 1000 or \"none\", not \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.headless && o.script.empty() && !o.help) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (!o.headless && !o.script.empty()) {
        error = "--script plays only with --headless";
        return std::nullopt;
    }
    return o;
}

std::string defaultSavePath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = xdg && *xdg ? fs::path(xdg) : home && *home ? fs::path(home) / ".local" / "share" : fs::path(".");
    return (base / "escape1" / "save.db").string();
}

}  // namespace command_line
