// A bundle in memory stands for the files it holds, byte for byte, and nothing else; a faulty entry
// is named with its place, and the entries before it are kept.
#include "engine/core/bundle_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

using namespace std::string_literals;

// A picture's header holds newlines, tabs and zero bytes; a sound is held as nothing.
const std::string kHeader = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\t"s;
// An entry is a path, a tab, a size in bytes, a newline and then that many bytes, and the next
// entry follows with nothing between. The size alone tells where an entry ends: the 17 bytes of
// kHeader hold newlines and a tab, and the script's 3 bytes end in a newline of their own. kHeader
// has to be defined above, as its size goes into this text.
const std::string kBundle = "text/zh.json\t9\n{\"a\":\"b\"}" "pictures/en/logo.png\t" + std::to_string(kHeader.size()) + "\n" +
                            kHeader + "sound/se.mp3\t0\n" "story/script.jsonl\t3\n{}\n";

// Paths are matched once their dots and doubled slashes are resolved, so
// pictures/en/../en/logo.png finds the logo. A folder, a path without the root and one under
// another root find nothing. The mp3 of size 0 shows that an empty file still exists: it reads as
// an empty string, not as nullopt.
TEST(BundleReaderTest, AnswersForEachFileItHoldsByteForByteAndForNoOther) {
    LogCapture log;
    const eng::BundleReader reader("/assets", kBundle, "escape1.data");
    struct Case {
        std::string path;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"/assets/text/zh.json", "{\"a\":\"b\"}"},
        {"/assets/pictures/en/logo.png", kHeader},
        {"/assets/pictures/en/../en/logo.png", kHeader},
        {"/assets//pictures/./en/logo.png", kHeader},
        {"/assets/sound/se.mp3", ""},
        {"/assets/story/script.jsonl", "{}\n"},
        {"/assets/pictures/logo.png", std::nullopt},
        {"/assets/text", std::nullopt},
        {"text/zh.json", std::nullopt},
        {"/elsewhere/text/zh.json", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(reader.read(c.path, &error), c.bytes) << c.path;
        EXPECT_EQ(reader.exists(c.path), c.bytes.has_value()) << c.path;
        if (!c.bytes) {
            EXPECT_EQ(error, "it is not in escape1.data") << c.path;
        }
    }
    EXPECT_TRUE(log.warnings.empty());
}

// Where an entry starts is known from the size of the one before it, so past a faulty entry
// nothing can be located: the well-formed script of size 0 at the end must stay unfound too. One
// warning is expected for the whole bundle, however much is passed over.
TEST(BundleReaderTest, AFaultyEntryIsNamedWithItsPlaceAndTheEntriesBeforeItAreKept) {
    const std::string first = "text/zh.json\t2\n{}";
    struct Case {
        const char* what;
        std::string rest;
    };
    const Case cases[] = {
        {"no tab", "text/en.json 2\n{}"},
        {"no path", "\t2\n{}"},
        {"no size", "text/en.json\t\n{}"},
        {"a size that is no number", "text/en.json\t2x\n{}"},
        {"a negative size", "text/en.json\t-2\n{}"},
        {"more bytes than the bundle holds", "text/en.json\t999\n{}"},
        {"a size beyond any", "text/en.json\t99999999999999999999999\n{}"},
        {"no end of line", "text/en.json\t2"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const eng::BundleReader reader("/assets", first + c.rest + "story/script.jsonl\t0\n", "escape1.data");
        EXPECT_EQ(reader.read("/assets/text/zh.json", nullptr), "{}") << c.what;
        EXPECT_FALSE(reader.exists("/assets/text/en.json")) << c.what;
        EXPECT_FALSE(reader.exists("/assets/story/script.jsonl")) << c.what << ": the rest is passed over";
        ASSERT_EQ(log.warnings.size(), 1u) << c.what;
        // The place counts entries from 1 and bytes from 0: the first entry takes 12 + 1 + 1 + 1 +
        // 2 = 17 bytes, so the faulty one is entry 2 at byte 17.
        EXPECT_NE(log.warnings[0].find("escape1.data: entry 2 (byte " + std::to_string(first.size()) + ")"), std::string::npos)
            << c.what << ": " << log.warnings[0];
    }
}

// The story's scripts come in a second bundle: a look for a file outside their folder never waits
// for it; the first look inside takes it in, once, unless it was handed over first.
TEST(BundleReaderTest, TheLaterBundleIsTakenOnceByTheFirstLookForOneOfItsFiles) {
    LogCapture log;
    eng::BundleReader reader("/assets", "text/zh.json\t2\n{}", "escape1.data");
    int fetches = 0;
    reader.setLater({"story"}, [&] { ++fetches; return std::string("story/script.jsonl\t3\n{}\nstory/en/script.jsonl\t1\nx"); },
                    "escape1-later.data");
    std::string error;
    EXPECT_EQ(reader.read("/assets/pictures/logo.png", &error), std::nullopt);
    EXPECT_EQ(error, "it is not in escape1.data");
    // The name begins with "story" but lies outside that folder, so a plain prefix match would
    // fetch here.
    EXPECT_FALSE(reader.exists("/assets/storyboard.json"));
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(reader.read("/assets/story/./en/script.jsonl", nullptr), "x");
    EXPECT_EQ(reader.read("/assets/story/script.jsonl", nullptr), "{}\n");
    EXPECT_EQ(reader.read("/assets/story/none.jsonl", &error), std::nullopt);
    // A miss inside a later folder names the later bundle, a miss elsewhere the first one.
    EXPECT_EQ(error, "it is not in escape1-later.data");
    EXPECT_EQ(reader.read("/assets/text/zh.json", nullptr), "{}");
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(log.warnings.empty());
}

// Each of the later bundle's folders takes it in; a folder whose name only begins like one does not.
TEST(BundleReaderTest, AnyOfTheLaterFoldersTakesTheLaterBundleIn) {
    for (const char* path : {"/assets/text/en.json", "/assets/story/script.jsonl"}) {
        eng::BundleReader reader("/assets", "textures.tsv\t1\nt", "escape1.data");
        int fetches = 0;
        // One folder is given without a slash at its end and one with it, and both must match
        // alike. Neither texts/ nor textures.tsv falls under text/.
        reader.setLater({"story", "text/"}, [&] { ++fetches; return std::string("text/en.json\t2\n{}story/script.jsonl\t1\ns"); },
                        "escape1-later.data");
        EXPECT_EQ(reader.read("/assets/textures.tsv", nullptr), "t");
        EXPECT_FALSE(reader.exists("/assets/texts/en.json"));
        EXPECT_EQ(fetches, 0) << path;
        EXPECT_TRUE(reader.exists(path));
        EXPECT_EQ(fetches, 1) << path;
    }
}

// The count runs through both readers. It stays 0 while the first has its bundle from add(), even
// for a file that bundle lacks, and becomes 1 with the second, whose fetch gives an empty string.
// The next lookup does not try that fetch again.
TEST(BundleReaderTest, ALaterBundleHandedOverIsNotFetchedAndOneThatCannotBeHadLeavesItsFilesMissing) {
    eng::BundleReader given("/assets", "", "escape1.data");
    int fetches = 0;
    given.setLater({"story/"}, [&] { ++fetches; return std::string(); }, "escape1-later.data");
    given.add("story/script.jsonl\t2\nab", "escape1-later.data");
    EXPECT_EQ(given.read("/assets/story/script.jsonl", nullptr), "ab");
    EXPECT_FALSE(given.exists("/assets/story/en/script.jsonl"));
    EXPECT_EQ(fetches, 0);

    eng::BundleReader lost("/assets", "", "escape1.data");
    lost.setLater({"story"}, [&] { ++fetches; return std::string(); }, "escape1-later.data");
    EXPECT_FALSE(lost.exists("/assets/story/script.jsonl"));
    EXPECT_FALSE(lost.exists("/assets/story/en/script.jsonl"));
    EXPECT_EQ(fetches, 1);
}

// Zero bytes are zero entries, not a faulty one, so no warning is due.
TEST(BundleReaderTest, AnEmptyBundleHoldsNothingAndSaysNothing) {
    LogCapture log;
    const eng::BundleReader reader("/assets", "", "escape1.data");
    EXPECT_FALSE(reader.exists("/assets/text/zh.json"));
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
