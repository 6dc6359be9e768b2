// How a run picks its language: --lang, else the stored setting, else the locale; an unknown --lang
// is a usage error, and choosing never writes the save.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_text.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/game_binary.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game_text::Language;

// The whole language part of the name decides, not its first letters: "zh" may stand alone or be
// followed by '_', '-' or '.', while "zha_CN" must give English though it starts with the same two
// letters. The empty name gives English as well.
TEST(LanguageChoiceTest, AChineseLocaleGivesChineseAndEveryOtherEnglish) {
    const std::map<std::string, Language> cases = {
        {"zh_CN.UTF-8", Language::Zh}, {"zh_TW", Language::Zh}, {"zh", Language::Zh},  {"zh-Hans-CN", Language::Zh},
        {"zh.UTF-8", Language::Zh},    {"en_US.UTF-8", Language::En}, {"C", Language::En}, {"POSIX", Language::En},
        {"fr_FR", Language::En},       {"zha_CN", Language::En},  {"", Language::En},     {"x-klingon", Language::En},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(game_text::fromLocale(locale), language) << locale;
}

// Each row fills the three sources by hand, so the order is checked without a process or a save;
// an empty flag and a nullopt setting stand for "not given".
TEST(LanguageChoiceTest, TheFlagWinsThenTheSettingThenTheFirstLocaleTheGameSpeaks) {
    struct Case {
        std::string flag;
        std::optional<std::string> stored;
        std::vector<std::string> locales;
        Language expected;
    };
    // The list of locales is searched in order and a language the game lacks is passed over:
    // {"fr", "zh-CN", "en"} gives Chinese. English counts as a find of its own and not just as the
    // fallback, so {"fr", "en-GB", "zh"} stops at "en-GB".
    const Case cases[] = {
        {"", std::nullopt, {"zh_CN.UTF-8"}, Language::Zh},
        {"", std::nullopt, {"de_DE"}, Language::En},
        {"", std::nullopt, {}, Language::En},
        {"", std::nullopt, {"fr", "zh-CN", "en"}, Language::Zh},
        {"", std::nullopt, {"fr", "en-GB", "zh"}, Language::En},
        {"", "en", {"zh_CN"}, Language::En},
        {"", "zh", {"en_US"}, Language::Zh},
        {"en", "zh", {"zh_CN"}, Language::En},
        {"zh", "en", {"en_US"}, Language::Zh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flag \"" + c.flag + "\", stored \"" + c.stored.value_or("(none)") + "\"");
        EXPECT_EQ(game_text::startLanguage(c.flag, c.stored, c.locales), c.expected);
    }
}

TEST(LanguageChoiceTest, AStoredValueThatIsNoLanguageIsNamedAndTheLocaleDecides) {
    LogCapture log;
    EXPECT_EQ(game_text::startLanguage("", "klingon", {"zh_CN"}), Language::Zh);
    // The count is asserted before warnings[0] is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"settings:language\" is \"klingon\""), std::string::npos) << log.warnings[0];
}

// The real binary, headless: the environment's locale, the setting in the save and --lang.
class LanguageRunTest : public ::testing::Test {
protected:
    // The script ends in one `state`, so a good run prints one JSON object for runLanguage() to
    // parse. SetUp() only names the save and creates no file, so a test starts as a first launch
    // unless it stores something itself.
    void SetUp() override {
        ASSERT_TRUE(escape1Built());
        script_ = (dir_.path() / "lang.script").string();
        std::ofstream(script_) << "wait 0.1\nstate\n";
        save_ = (dir_.path() / "save.db").string();
    }

    // The language the run shows, with the locale variables given ("" leaves one unset).
    std::string runLanguage(std::vector<std::string> args, const std::map<std::string, std::string>& locale) {
        std::vector<std::string> all = {"--headless", "--script", script_, "--save", save_};
        all.insert(all.end(), args.begin(), args.end());
        ProgramRun run = runEscape1(all, dir_.path(), {}, [&](std::vector<std::string>& env) {
            // All three variables are set or removed for every run; otherwise the locale of the
            // machine running the tests could decide the result.
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
                auto it = locale.find(name);
                game_binary::setVariable(env, name, it == locale.end() ? nullptr : it->second.c_str());
            }
        });
        EXPECT_EQ(run.status, 0) << run.err;
        // With exceptions off, bad output parses to a discarded value, which is no object. The raw
        // output is then returned in place of a language, so the caller's comparison fails and
        // shows it.
        nlohmann::json state = nlohmann::json::parse(run.out, nullptr, false);
        return state.is_object() ? state.value("lang", "") : "no state: " + run.out;
    }

    // The "(none)" fallback tells a key that was never written from a stored language. Call it
    // between runs: it opens the same file the program uses and closes it again before returning.
    std::string storedLanguage() {
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save_);
        std::string value = store->getString(game_text::kLanguageKey, "(none)");
        store->close();
        return value;
    }

    TempDir dir_;
    std::string script_, save_;
};

// The five runs share one save, so the check at the end covers them all: a language written by any
// of them would show there.
TEST_F(LanguageRunTest, TheLocaleDecidesAFirstStartInThePosixOrder) {
    EXPECT_EQ(runLanguage({}, {{"LANG", "zh_CN.UTF-8"}}), "zh");
    EXPECT_EQ(runLanguage({}, {{"LANG", "fr_FR.UTF-8"}}), "en");
    EXPECT_EQ(runLanguage({}, {}), "en");
    EXPECT_EQ(runLanguage({}, {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}), "zh");
    // The first variable that is set decides alone. LC_ALL names German, which gives English, and
    // the search does not go on to the Chinese LC_MESSAGES as it would within a list of locales.
    EXPECT_EQ(runLanguage({}, {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}), "en");
    EXPECT_EQ(storedLanguage(), "(none)") << "choosing writes nothing";
}

TEST_F(LanguageRunTest, TheSettingBeatsTheLocaleAndTheFlagBeatsBothWithoutTouchingTheSave) {
    {
        // The block closes and frees the store before the program, a process of its own, opens the
        // same file.
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save_);
        store->setString(game_text::kLanguageKey, "en");
        store->close();
    }
    EXPECT_EQ(runLanguage({}, {{"LANG", "zh_CN.UTF-8"}}), "en");
    EXPECT_EQ(runLanguage({"--lang", "zh"}, {{"LANG", "en_US.UTF-8"}}), "zh");
    EXPECT_EQ(storedLanguage(), "en");
}

TEST_F(LanguageRunTest, AnUnknownLanguageIsAUsageErrorListingTheLanguages) {
    // "ZH" is refused like "fr": the flag's value is compared with its case, unlike a lenient
    // match that would take it for Chinese.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--lang", "fr"},
                                                 std::vector<std::string>{"--headless", "--script", script_, "--lang", "ZH"}}) {
        ProgramRun run = runEscape1(args, dir_.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--lang needs a language of the game, zh or en, not"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(save_));
}

}  // namespace
