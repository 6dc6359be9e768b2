// The escape1 command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace command_line {

struct Options {
    bool help = false;
    bool headless = false;
    std::string script;        // --script FILE (headless)
    std::string save;          // --save PATH; empty: the user's data folder, or a temporary store headless
    std::string assets;        // --assets DIR; empty: the assets the game was built with
    int width = 854;           // --width, --height: window size in pixels
    int height = 480;
    bool fullscreen = false;   // --fullscreen
    bool hotspots = false;     // --hotspots: the room's touch areas drawn
    std::string record;        // --record FILE: the player's touches as a script
    int apiLevel = 30;         // --api-level N: what the desktop host answers
    bool noApiLevel = false;   // --api-level none: a host without the method
    std::string stateFile;     // --state-file FILE: the state, rewritten after frames where it changed
    std::string adServer;      // --ad-server URL: the own-ad server for this run; empty: the build's
    bool fullScreenAds = false;  // --fullscreen-ads: the window presents the full-screen ads
};

// Parses argv (without the program name); nullopt with `error` for an unknown option or a bad value.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);

std::string usage();

// Where the windowed game keeps its save: $XDG_DATA_HOME/escape1/save.db, else ~/.local/share/escape1/save.db.
std::string defaultSavePath();

}  // namespace command_line
