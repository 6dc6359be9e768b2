// The shipped text tables: both languages hold the same keys, every key the game names is there, the
// Chinese is the design's own (with its typos mended), and the English holds no Chinese.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/save_notice.h"
#include "inventory/item_descriptions.h"
#include "inventory/item_status_layer.h"
#include "screens/help_layer.h"
#include "story/story_catalogue.h"

namespace {

// The macro must expand to a string literal, since it is joined to the next one at compile time.
const std::string kTextDir = ESCAPE1_SOURCE_DIR "/assets/text/";

// A file that cannot be opened gives an empty string; table() then fails in the parser, which
// throws on empty input.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The conversion throws unless the file is one flat object whose values are strings. The map sorts
// its keys and holds each once, so order and duplicates in the file can't be seen from here.
std::map<std::string, std::string> table(const std::string& language) {
    const nlohmann::json json = nlohmann::json::parse(fileText(kTextDir + language + ".json"));
    return json.get<std::map<std::string, std::string>>();
}

// A code point of the CJK ideographs (the common block and extension A) or of CJK punctuation.
bool holdsChinese(const std::string& text) {
    // The ranges looked for take three bytes a character in UTF-8. Writing the bound as i + 2
    // keeps a string shorter than that from wrapping the unsigned size.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        // Only a lead byte of the form 1110xxxx starts a three-byte character; continuation bytes
        // are passed over, so moving on by single bytes never reads a character from its middle.
        if ((b0 & 0xF0) != 0xE0) continue;
        // The payload bits are 4, 6 and 6: 得 is E5 BE 97, giving 0x5000 + 0xF80 + 0x17 = 0x5F97,
        // inside the first range.
        const unsigned point = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        if ((point >= 0x3400 && point <= 0x9FFF) || (point >= 0x3000 && point <= 0x303F) ||
            (point >= 0xFF00 && point <= 0xFFEF))
            return true;
    }
    return false;
}

std::set<std::string> keysOf(const std::map<std::string, std::string>& texts) {
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

TEST(GameTextsTest, BothLanguagesHoldTheSameKeysSortedOneALine) {
    EXPECT_EQ(keysOf(table("zh")), keysOf(table("en")));
    // The raw lines are read again because the parsed tables have lost the order in which the file
    // holds its keys.
    for (const std::string language : {"zh", "en"}) {
        std::istringstream lines(fileText(kTextDir + language + ".json"));
        std::string line, previous;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            if (line == "{" || line == "}") continue;
            // A line such as "a": "b", loses its comma and gains braces, which makes it an object
            // of its own with one key.
            const std::string key = nlohmann::json::parse("{" + (line.ends_with(',') ? line.substr(0, line.size() - 1) : line) + "}")
                                        .begin()
                                        .key();
            // Strictly less, so a repeated key fails too. The order is by bytes: item.item3_1,
            // then item.item3_11, then item.item3_1b. The first key is held against the empty
            // string.
            EXPECT_LT(previous, key) << language << ".json:" << number << ": keys go in order, one a line";
            previous = key;
        }
    }
}

TEST(GameTextsTest, EveryKeyTheGameNamesIsThere) {
    std::set<std::string> named = {save_notice::kText, save_notice::kInUseText, save_notice::kRewrittenText, "title.popup.question",
                                   std::string(story::kEndingClosingWords), std::string(story::kEndingTeaserHeading),
                                   std::string(story::kEndingTeaserFooter)};
    for (const inventory::ItemDescription& row : inventory::itemDescriptions()) {
        named.insert(std::string(row.text));
        // An empty textWithFilm means the item has no second text; inserted, it would be looked up
        // as a key.
        if (!row.textWithFilm.empty()) named.insert(std::string(row.textWithFilm));
    }
    for (const ItemStatusLayer::GotItem& row : ItemStatusLayer::gotItems()) named.insert(std::string(row.message));
    for (const HelpLayer::Page& page : HelpLayer::pages()) named.insert(std::string(page.text));
    // One language is enough here, as the test above holds both to the same keys.
    const auto zh = table("zh");
    for (const std::string& key : named) EXPECT_TRUE(zh.contains(key)) << "no text \"" << key << "\"";
}

// Keys follow the item's name: an item's text is item.NAME (its lamp text item.NAME.with_film), its
// got-item line got_item.NAME after its picture, a help page help.pageN.
TEST(GameTextsTest, EachRowNamesTheKeyOfItsOwnItemOrPage) {
    for (const inventory::ItemDescription& row : inventory::itemDescriptions()) {
        EXPECT_EQ(row.text, "item." + std::string(row.item));
        const std::string film = row.item == "item3_16a" ? "item.item3_16a.with_film" : "";
        EXPECT_EQ(row.textWithFilm, film) << "only the lamp has a text with a film in it";
    }
    for (const ItemStatusLayer::GotItem& row : ItemStatusLayer::gotItems()) {
        const std::string picture(row.image);
        // Cuts a four-character extension: a picture item3_9.png would give got_item.item3_9.
        EXPECT_EQ(row.message, "got_item." + picture.substr(0, picture.size() - 4)) << row.handler;
    }
    for (const HelpLayer::Page& page : HelpLayer::pages()) EXPECT_EQ(page.text, "help.page" + std::to_string(page.page));
}

TEST(GameTextsTest, TheEnglishHoldsNoChinese) {
    for (const auto& [key, text] : table("en")) EXPECT_FALSE(holdsChinese(text)) << key << ": " << text;
    // The checker is itself checked, so that the loop above cannot pass merely because it finds
    // nothing. The second string has only a full-width bracket, U+FF08, to be found by.
    EXPECT_TRUE(holdsChinese("得到了"));
    EXPECT_TRUE(holdsChinese("a（b"));
    // The ellipsis is U+2026: three bytes long like the ideographs, but outside the ranges, so
    // English text may use it.
    EXPECT_FALSE(holdsChinese("Where could it fit…?"));
}

// The design's own words, and the five typos it had mended: 黃 (a traditional form among simplified
// text), 葡蝶, the garbled 卧铺外的锁和锁头 (a lock and its hasp), 铁皮的脖 (cut short) and 入手了 (a calque).
TEST(GameTextsTest, TheChineseIsTheDesignsWithItsTyposMended) {
    const std::map<std::string, std::string> expected = {
        {"item.item3_1", "黄色的胶片。\n描绘着花的模样。"},
        {"item.item3_1b", "黄色的胶片。\n描绘着花的模样。"},
        {"item.item3_6b", "蝴蝶在木箱里面。\n是不是还缺少固定的…。"},
        {"item.item3_11", "铁皮的脖子。\n玩具的一部分。"},
        {"item.item3_13", "锁和锁扣。"},
        {"item.item3_16a.with_film", "能嵌在哪里呢…。"},
        {"item.item3_24", "纸片上写的话是什么意思、\n到底是…？"},
        {"got_item.item3_6b", "得到了木箱的蝴蝶。"},
        {"got_item.item3_9", "得到了铁皮的眼"},
        {"got_item.item3_13", "得到了锁和锁扣。"},
        {"got_item.item3_16a_2", "洋灯点亮了。"},
        {"got_item.item3_21b", "木质小箱的整体。"},
        {"got_item.item3_25a", "得到了绘本。"},
        {"help.page4", "(4/4)\n在道具扩大状态、\n点击选择其他道具、\n可以使用两个道具。"},
        {"title.popup.question", "确认删除现有存档\n从最初开始吗？"},
        {"notice.save", "进度无法保存（存储空间不足或存档只读）。游戏可以继续进行。"},
        {"ending.teaser_footer", "Comming Soon"},
    };
    const auto zh = table("zh");
    // A key missing from the table makes at() throw, which fails the test as a wrong text does.
    for (const auto& [key, text] : expected) EXPECT_EQ(zh.at(key), text) << key;
    // The rows above pin chosen texts; this pass keeps the two mended forms out of the whole
    // table.
    for (const auto& [key, text] : zh) {
        EXPECT_EQ(text.find("黃"), std::string::npos) << key;
        EXPECT_EQ(text.find("入手"), std::string::npos) << key;
    }
}

}  // namespace
