// The one parse every reader goes through reads as the library's own parse does: the same values,
// the same errors thrown, the same discarded value without exceptions.
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// Held as strings and not as char pointers, since the last text has a zero byte inside: with its
// length of 7 the parser sees what follows [1], without it the text would end there.
const std::string kTexts[] = {
    "{}", "[]", "null", "true", "12", "-0.5e3", "\"text\"", "{\"a\": [1, 2, {\"b\": null}], \"c\": \"\\u4e2d\"}",
    "  [1]  \n", "", "   ", "{", "[1,]", "{\"a\" 1}", "[1] [2]", "{} x", "nul", "\"open", "\"\\x\"",
    "\"\xff\xfe\"", "01", "1.", "-", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]", "{\"a\":1,\"a\":2}",
    std::string("[1]\0[2]", 7),
};

TEST(JsonTextTest, ValuesAndDiscardsAreTheLibrarysParse) {
    for (const std::string& text : kTexts) {
        const json expected = json::parse(text, nullptr, false);
        const json parsed = eng::parseJson(text, false);
        EXPECT_EQ(parsed.is_discarded(), expected.is_discarded()) << '"' << text << '"';
        // The library does not treat two discarded values as equal, so values are compared just
        // where the parse succeeded.
        if (!expected.is_discarded()) {
            EXPECT_EQ(parsed, expected) << '"' << text << '"';
        }
    }
}

// Each outcome becomes one string, so a parse that succeeds on one side and throws on the other
// fails as plainly as two different errors do. The text that gives the key a twice, for one, must
// come out as parsed {"a":2} on both sides, the later value winning.
TEST(JsonTextTest, ErrorsThrownAreTheLibrarysParse) {
    for (const std::string& text : kTexts) {
        std::string expected, thrown;
        try {
            expected = "parsed " + json::parse(text).dump();
        } catch (const json::exception& e) {
            expected = std::to_string(e.id) + " " + e.what();
        }
        try {
            thrown = "parsed " + eng::parseJson(text).dump();
        } catch (const json::exception& e) {
            thrown = std::to_string(e.id) + " " + e.what();
        }
        EXPECT_EQ(thrown, expected) << '"' << text << '"';
    }
}

}  // namespace
