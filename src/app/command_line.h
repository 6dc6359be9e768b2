// The escape1 command line, read with CLI11.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace command_line {

struct Options {
    bool help = false;
    bool version = false;      // --version
    bool headless = false;
    std::string script;        // --script FILE (headless)
    std::string progress;      // --progress FILE: each completed command's line, one a line (headless)
    std::string save;          // --save PATH; empty: the user's data folder, or a temporary store headless
    std::string assets;        // --assets DIR; empty: the assets the game was built with
    int width = 854;           // --width, --height: window size in pixels
    int height = 480;
    bool sizeGiven = false;    // --width or --height given: the window's remembered place is not used
    bool fullscreen = false;   // --fullscreen
    bool hotspots = false;     // --hotspots: the room's touch areas drawn
    std::string record;        // --record FILE: the player's touches as a script
    int apiLevel = 30;         // --api-level N: what the desktop host answers
    bool noApiLevel = false;   // --api-level none: a host without the method
    std::string stateFile;     // --state-file FILE: the state, rewritten after frames where it changed
    std::string adServer;      // --ad-server URL: the own-ad server for this run; empty: the build's
    bool fullScreenAds = false;  // --fullscreen-ads: the window presents the full-screen ads
    std::string lang;          // --lang zh|en: the language of this run; empty: the setting, else the locale
};

// Parses argv (without the program name); nullopt with `error` for an unknown option or a bad value.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);

// The --help text: the options, the window's keys, the environment variables, and where the
// scripted-play guide is.
std::string usage();

// "escape1 1.0.0": what --version prints, without the line's end.
std::string versionLine();

// The game's folder in the user's data: $XDG_DATA_HOME/escape1, else ~/.local/share/escape1.
std::filesystem::path dataFolder();
// Where the windowed game keeps its save: save.db in the data folder.
std::string defaultSavePath();
// Where F12 writes its screenshots: screenshots/ in the data folder, beside the save.
std::string screenshotFolder();

}  // namespace command_line
