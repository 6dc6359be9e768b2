// The player's settings, kept in the save store under keys of their own, apart from the game's:
// "settings:musicVolume", "settings:effectsVolume" (ints, 0 to 10), "settings:textSpeed" ("slower",
// "normal", "faster", "instant"), "settings:autoAdvance" (int, seconds a completed page waits before
// it turns by itself; 0 off), "settings:skipRead" (bool: read story text may be skipped), with the
// language ("settings:language", game_text) and the window's full screen ("settings:fullscreen",
// window_setting). A setting missing from the store plays as the game was designed: full volume (or
// the desktop's "desktop:soundVolume", which carries over), normal speed, no auto-advance.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/store/save_store.h"

namespace settings {

inline constexpr const char* kMusicVolumeKey = "settings:musicVolume";
inline constexpr const char* kEffectsVolumeKey = "settings:effectsVolume";
inline constexpr const char* kTextSpeedKey = "settings:textSpeed";
inline constexpr const char* kAutoAdvanceKey = "settings:autoAdvance";
inline constexpr const char* kSkipReadKey = "settings:skipRead";

enum class TextSpeed { Slower, Normal, Faster, Instant };

struct TextSpeedRow {
    TextSpeed speed;
    std::string_view code;     // as stored
    float pace;                // the factor on the story's reveal and completion times; 0 shows a message whole
    std::string_view textKey;  // its name on the settings screen
};
// Slowest first.
std::span<const TextSpeedRow> textSpeeds();
const TextSpeedRow& rowOf(TextSpeed speed);

// The choices of auto-advance, in seconds; 0 is off.
std::span<const int> autoAdvanceChoices();

struct Settings {
    int musicVolume = eng::Volume::kLoudest;
    int effectsVolume = eng::Volume::kLoudest;
    TextSpeed textSpeed = TextSpeed::Normal;
    int autoAdvance = 0;
    bool skipRead = true;
    bool operator==(const Settings&) const = default;
};

// A value out of range, or of an unknown name, is the designed one.
Settings load(const eng::SaveStore& store);
void save(eng::SaveStore& store, const Settings& settings);

// Makes the game play by `settings`: the audio's volume (keeping its mute) and the story's pace.
void apply(const Settings& settings);
// load() and apply(), and the language kept, at launch.
void applyStored();

}  // namespace settings
