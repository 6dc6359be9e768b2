/*
 * Holds the language in use and a text table for each language, and answers every lookup from
 * them. load only notes the folder; get reads a table on first need, tries the language in use,
 * then the other, and at last shows the key itself. set announces a change so that observers can
 * ask again for their texts.
 */
#include "app/game_text.h"

#include <array>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/file_utils.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"

namespace game_text {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// A table is read and parsed when a text of its language is first asked for: the first frame shows
// no text, and a run in one language seldom needs the other's table at all.
struct Texts {
    Language language = Language::Zh;
    std::string assetDir;
    std::array<Table, 2> tables;
    std::array<bool, 2> read{};
};

Texts& texts() {
    static Texts instance;
    return instance;
}

size_t indexOf(Language language) { return language == Language::Zh ? 0 : 1; }
Language other(Language language) { return language == Language::Zh ? Language::En : Language::Zh; }

Table parseTable(const std::string& content, const std::string& file) {
    Table table;
    nlohmann::json json = eng::parseJson(content, false);
    if (json.is_discarded() || !json.is_object()) {
        eng::log::warning("%s: not a JSON object of texts", file.c_str());
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            eng::log::warning("%s: the text of \"%s\" is not a string", file.c_str(), key.c_str());
            // Only the faulty entry is dropped; the other texts of the file stay usable.
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// With "assets" and English the file is "assets/text/en.json". A file that cannot be read gives an
// empty table, so lookups go on to the other language.
Table readTable(Language language) {
    const std::string file = texts().assetDir + "/text/" + std::string(code(language)) + ".json";
    std::string reason;
    std::optional<std::string> content = eng::FileUtils::instance().readAsset(file, &reason);
    if (!content) {
        eng::log::warning("%s: cannot open: %s", file.c_str(), reason.c_str());
        return {};
    }
    return parseTable(*content, file);
}

const Table& tableOf(Language language) {
    const size_t index = indexOf(language);
    if (!texts().read[index]) {
        texts().tables[index] = readTable(language);
        // Set even when reading failed, so a missing file is tried and logged once, not at every
        // lookup; load clears the flag.
        texts().read[index] = true;
    }
    return texts().tables[index];
}

// The pointer leads into the table and holds only until load replaces the tables; get copies the
// text before returning.
const std::string* find(Language language, std::string_view key) {
    const Table& table = tableOf(language);
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string_view code(Language language) { return language == Language::Zh ? "zh" : "en"; }

std::optional<Language> fromCode(std::string_view code) {
    if (code == "zh") return Language::Zh;
    if (code == "en") return Language::En;
    return std::nullopt;
}

// The character after "zh" must end the language part: "zh", "zh_TW" and "zh-Hant" are Chinese,
// while "zha" is not. Everything else counts as English, even "fr" or an empty locale.
Language fromLocale(std::string_view locale) {
    return locale.substr(0, 2) == "zh" && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                                            locale[2] == '.' || locale[2] == '@')
               ? Language::Zh
               : Language::En;
}

std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return {};
}

Language startLanguage(std::string_view flag, std::optional<std::string> stored, const std::vector<std::string>& locales) {
    // An empty or unknown flag falls through to the stored setting without a warning.
    if (std::optional<Language> chosen = fromCode(flag)) return *chosen;
    if (stored) {
        if (std::optional<Language> chosen = fromCode(*stored)) return *chosen;
        eng::log::warning("the setting \"%s\" is \"%s\", not zh or en: the language comes from the locale",
                          kLanguageKey, stored->c_str());
    }
    // A list of tags (the browser's) may open with languages the game lacks: the first it speaks wins.
    for (const std::string& locale : locales) {
        const std::string_view tag = locale;
        if (fromLocale(tag) == Language::Zh) return Language::Zh;
        // English is tested by its own prefix because fromLocale answers En for unknown languages
        // too. From "fr-FR", "zh-TW", "en" the first is passed over and Chinese is chosen.
        if (tag.substr(0, 2) == "en") return Language::En;
    }
    return Language::En;
}

Language current() { return texts().language; }

void set(Language language) {
    if (language == texts().language) return;
    // Changed before the post, since observers read the new language through current and get.
    texts().language = language;
    eng::NotificationCenter::instance().post(kLanguageChanged);
}

// The language stays and nothing is posted, so labels already showing keep their old texts until
// they ask again.
void load(const std::string& assetDir) {
    texts().assetDir = assetDir;
    texts().tables = {};
    texts().read = {};
}

std::string get(std::string_view key) {
    const Language language = texts().language;
    if (const std::string* text = find(language, key)) return *text;
    const std::string name(key);
    if (const std::string* text = find(other(language), key)) {
        // The language is part of the warning's key, so a text missing in English is reported as
        // "text:KEY:en", once however often it is drawn.
        eng::log::warnOnce("text:" + name + ":" + std::string(code(language)),
                           "the text \"" + name + "\" has no " + std::string(code(language)) +
                               " form; the " + std::string(code(other(language))) + " one shows");
        return *text;
    }
    eng::log::warnOnce("text:" + name, "the text \"" + name + "\" is in no language's table");
    return name;
}

}  // namespace game_text
