/*
 * Checks the face, size and text that game labels are given. The fixture installs a recording host
 * whose API level a test can set, and labels are then created and read back. The last test also
 * changes the language through game_text and expects an existing label to follow without being
 * made again.
 */
#include "app/game_label.h"

#include <optional>

#include <gtest/gtest.h>

#include "app/game_text.h"
#include "engine/core/ref.h"
#include "engine/host/host.h"

namespace {

class GameLabelTest : public ::testing::Test {
protected:
    // The host has to be in place before a label is made, because choosing the font asks it for
    // the API level.
    void SetUp() override { eng::setHost(&host_); }
    void TearDown() override {
        // The global host pointer is cleared while host_ still exists, so it never points at a
        // destroyed member. Draining the pool then lets go of what was autoreleased during the
        // test.
        eng::setHost(nullptr);
        eng::AutoreleasePool::current().drain();
    }
    eng::RecordingHost host_;
};

struct FontCase {
    const char* name;
    std::optional<int> apiLevel;  // nullopt: a host without the method
    const char* font;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class LabelFontTest : public GameLabelTest, public ::testing::WithParamInterface<FontCase> {};

// Checks both the font name function and a created label, so the two cannot drift apart.
TEST_P(LabelFontTest, FollowsTheHostApiLevel) {
    host_.level = GetParam().apiLevel;
    EXPECT_EQ(game_label::fontName(), GetParam().font);
    eng::Label* label = game_label::create("正解", 12);
    EXPECT_EQ(label->fontName(), GetParam().font);
}

// Levels 18 and 19 stand on either side of the switch: up to 18 the bundled font is used, from 19
// on arial. A host that lacks the method counts as an old one.
INSTANTIATE_TEST_SUITE_P(, LabelFontTest,
                         ::testing::Values(FontCase{"Level18", 18, "fonts/ipamp.ttf"},
                                           FontCase{"Level19", 19, "arial"},
                                           FontCase{"Level30", 30, "arial"},
                                           FontCase{"LevelZero", 0, "fonts/ipamp.ttf"},
                                           FontCase{"NoSuchMethod", std::nullopt, "fonts/ipamp.ttf"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLabelTest, AsksTheHostForEveryLabel) {
    game_label::create("a", 12);
    // Changed between the two labels, so an answer remembered from the first one would show in the
    // second.
    host_.level = 18;
    eng::Label* second = game_label::create("b", 12);
    EXPECT_EQ(second->fontName(), "fonts/ipamp.ttf") << "the answer is not kept from the first label";
    ASSERT_EQ(host_.calls.size(), 2u);
    EXPECT_EQ(host_.calls[0].method, "apiLevel");
    EXPECT_EQ(host_.calls[1].method, "apiLevel");
}

TEST_F(GameLabelTest, SizeIsTheNominalSizeTimesTheSinglePrecisionQuotient) {
    // The division is done first and in single precision, then multiplied by the nominal size. The
    // comparisons below are exact, so another order or a double in between could differ in the
    // last bit.
    const float quotient = 854.0f / 480.0f;
    for (int nominal : {12, 14, 16, 24, 30}) {
        SCOPED_TRACE(nominal);
        EXPECT_EQ(game_label::fontSize(static_cast<float>(nominal)), nominal * quotient);
        EXPECT_EQ(game_label::create("x", static_cast<float>(nominal))->fontSize(), nominal * quotient);
    }
    EXPECT_EQ(game_label::fontSize(24), 42.7f) << "24 x 854 / 480 = 42.7";
}

TEST_F(GameLabelTest, KeepsTheTextAsGiven) {
    eng::Label* label = game_label::create("第一行\n第二行", 14);
    EXPECT_EQ(label->text(), "第一行\n第二行");
}

}  // namespace

namespace {

// A label made from a text key takes the new language's text and the Latin face at once, and back.
TEST_F(GameLabelTest, ATextLabelFollowsTheLanguageAsItChanges) {
    host_.level = 18;
    eng::Label* label = game_label::createText("help.page3", 12);
    // Holds a reference to the label for the rest of the test, across both changes of language.
    eng::RefPtr<eng::Label> keep(label);
    EXPECT_EQ(label->text(), "(3/4)\n点击道具两回、即可扩大道具。\n点击扩大的道具、\n即可调查。");
    EXPECT_EQ(label->fontName(), "fonts/ipamp.ttf");
    game_text::set(game_text::Language::En);
    EXPECT_EQ(label->text(), "(3/4)\nTap an item twice to enlarge it.\nTap the enlarged item\nto examine it.");
    EXPECT_EQ(label->fontName(), game_label::kLatinFont);
    // The face is chosen from the characters: curly quotes, the ellipsis and the dash still count
    // as Latin, while one Chinese character or the full stop U+3002 keeps the face passed in.
    EXPECT_EQ(game_label::fontFor("arial", "\"Taku\u2026\" \u2014 done"), game_label::kLatinFont);
    EXPECT_EQ(game_label::fontFor("arial", "Taku \u62d3\u7eff"), "arial") << "Chinese that English lacks keeps its face";
    EXPECT_EQ(game_label::fontFor("arial", "\u3002"), "arial");
    // Gives the label a new key while English is in use; the change back to Chinese below must
    // then look up this key.
    game_label::showText(label, "title.popup.question", "");
    EXPECT_EQ(label->text(), "Delete the current save\nand start from the beginning?");
    game_text::set(game_text::Language::Zh);
    EXPECT_EQ(label->text(), "确认删除现有存档\n从最初开始吗？") << "the last key shown, not the first";
    EXPECT_EQ(label->fontName(), "");
    game_label::showText(label, "");
    EXPECT_EQ(label->text(), "");
}

}  // namespace
