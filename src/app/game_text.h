// The texts the player reads, per language: flat tables of "dotted.key" -> text, one file a language
// (assets/text/zh.json, assets/text/en.json). Chinese is the game's own language; English is ours.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game_text {

enum class Language { Zh, En };

// Posted when the language in use changes, so that what shows can take its new texts.
inline constexpr const char* kLanguageChanged = "GameTextLanguageChanged";

// The save-store key of the player's choice of language ("zh" or "en"); apart from every game key.
inline constexpr const char* kLanguageKey = "settings:language";

// "zh" / "en", and back; an unknown code gives nothing.
std::string_view code(Language language);
std::optional<Language> fromCode(std::string_view code);

// The language of a locale or language tag ("zh_CN.UTF-8", "zh-Hans", "en-GB", "C"): Chinese for
// any "zh", English for everything else, a locale the game does not know included.
Language fromLocale(std::string_view locale);
// The desktop's locale as the C library reads it: the first of LC_ALL, LC_MESSAGES and LANG set.
std::string systemLocale();

// The language a run starts in: `flag` (--lang) when given, else the stored setting when it names a
// language (another value is warned about and passed over), else the first of `locales` (the
// system's, most wanted first) that the game speaks, else English.
Language startLanguage(std::string_view flag, std::optional<std::string> stored, const std::vector<std::string>& locales);

Language current();
// Changes the language in use; posts kLanguageChanged when it differs from the current one.
void set(Language language);

// Takes the tables under `assetDir`/text; each is read when a text of its language is first asked
// for, and each fault is logged then, naming its file; what loaded is kept.
void load(const std::string& assetDir);

// The text of `key` in the current language. A key missing there falls back to the other language
// with one warning naming it; a key missing in both comes back as the key itself, also warned once.
std::string get(std::string_view key);

}  // namespace game_text
