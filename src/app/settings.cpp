/*
 * Moves the player's settings between the save store, a Settings value and the running game.
 * load() begins with the defaults of Settings and takes over only what it recognises, so its
 * result is within range whatever the store holds. save() and apply() do no checking of numbers:
 * they pass on what they are given. applyStored() chains load() and apply() for the start of a
 * run.
 */
#include "app/settings.h"

#include <algorithm>
#include <array>

#include "app/sound_setting.h"
#include "story/story_pacing.h"

namespace settings {
namespace {

constexpr TextSpeedRow kTextSpeeds[] = {
    {TextSpeed::Slower, "slower", 1.6f, "settings.speed_slower"},
    {TextSpeed::Normal, "normal", 1.0f, "settings.speed_normal"},
    {TextSpeed::Faster, "faster", 0.5f, "settings.speed_faster"},
    {TextSpeed::Instant, "instant", 0.0f, "settings.speed_instant"},
};

constexpr std::array<int, 4> kAutoAdvance{0, 1, 2, 3};

int level(const eng::SaveStore& store, const char* key, int fallback) {
    return std::clamp(store.getInt(key, fallback), 0, eng::Volume::kLoudest);
}

}  // namespace

std::span<const TextSpeedRow> textSpeeds() { return kTextSpeeds; }

const TextSpeedRow& rowOf(TextSpeed speed) {
    for (const TextSpeedRow& row : kTextSpeeds)
        if (row.speed == speed) return row;
    // A speed with no row plays as Normal, which is found by position: keep it second in
    // kTextSpeeds.
    return kTextSpeeds[1];
}

std::span<const int> autoAdvanceChoices() { return kAutoAdvance; }

Settings load(const eng::SaveStore& store) {
    Settings s;
    // The desktop's one volume, from before music and effects had their own, is where both start.
    const int desktop = sound_setting::load(store).level;
    // With no music key and a desktop volume of 4, music starts at 4; once its own key is stored,
    // the desktop's no longer counts.
    s.musicVolume = level(store, kMusicVolumeKey, desktop);
    s.effectsVolume = level(store, kEffectsVolumeKey, desktop);
    const std::string speed = store.getString(kTextSpeedKey, "normal");
    // An unknown name matches no row and leaves the default, Normal.
    for (const TextSpeedRow& row : kTextSpeeds)
        if (row.code == speed) s.textSpeed = row.speed;
    const int autoAdvance = store.getInt(kAutoAdvanceKey, 0);
    // Only a listed choice is taken: a stored 5 leaves auto-advance at 0, off.
    if (std::find(kAutoAdvance.begin(), kAutoAdvance.end(), autoAdvance) != kAutoAdvance.end()) s.autoAdvance = autoAdvance;
    s.skipRead = store.getBool(kSkipReadKey, true);
    return s;
}

void save(eng::SaveStore& store, const Settings& s) {
    store.beginBatch();
    store.setInt(kMusicVolumeKey, s.musicVolume);
    store.setInt(kEffectsVolumeKey, s.effectsVolume);
    store.setString(kTextSpeedKey, std::string(rowOf(s.textSpeed).code));
    store.setInt(kAutoAdvanceKey, s.autoAdvance);
    store.setBool(kSkipReadKey, s.skipRead);
    store.endBatch();
}

void apply(const Settings& s) {
    eng::Volume volume = eng::Audio::instance().volume();
    // load() has already carried the desktop's level into music and effects, so the overall level
    // goes to its top here.
    volume.level = eng::Volume::kLoudest;
    volume.music = s.musicVolume;
    volume.effects = s.effectsVolume;
    eng::Audio::instance().setVolume(volume);
    story::Pacing& pacing = story::pacing();
    pacing.textPace = rowOf(s.textSpeed).pace;
    pacing.autoAdvanceSeconds = static_cast<float>(s.autoAdvance);
    pacing.skipAllowed = s.skipRead;
}

// The language is not among them: the game starts in it when it opens the save, after --lang.
void applyStored() { apply(load(eng::saveStore())); }

}  // namespace settings
