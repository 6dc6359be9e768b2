/*
 * Maps an item name to the text shown under its enlarged picture, by a linear search through one
 * constant table. The returned views point at string literals, so a caller may keep them without
 * copying.
 */
#include "inventory/item_descriptions.h"

#include <array>

namespace inventory {
namespace {

// Names must match exactly, suffix included: item3_16a and item3_16a_2 are separate rows. The lamp
// item3_16a is the one row with a second text.
constexpr std::array<ItemDescription, 31> kDescriptions{{
    {"item3_1",     "黃色的胶片。\n描绘着花的模样。", ""},
    {"item3_1b",    "黃色的胶片。\n描绘着花的模样。", ""},
    {"item3_2",     "红色的胶片。\n描绘着花的模样。", ""},
    {"item3_3",     "蓝色的胶片。\n描绘着花的模样。", ""},
    {"item3_4",     "绿色的胶片。\n描绘着花的模样。", ""},
    {"item3_5",     "白色的胶片。\n描绘着花的模样。", ""},
    {"item3_6a",    "木箱。\n盖子上嵌着玻璃。", ""},
    {"item3_6b",    "葡蝶在木箱里面。\n是不是还缺少固定的…。", ""},
    {"item3_6c",    "蝴蝶标本。", ""},
    {"item3_7",     "黄铜钥匙。\n是用在什么地方的呢？", ""},
    {"item3_8",     "铁皮的手。\n玩具的一部分。", ""},
    {"item3_9",     "铁皮的眼。\n玩具的一部分。", ""},
    {"item3_10",    "铁皮的脚。\n玩具的一部分。", ""},
    {"item3_11",    "铁皮的脖。\n玩具的一部分。", ""},
    {"item3_12",    "发条钥匙。\n是什么的一部分。", ""},
    {"item3_13",    "卧铺外的锁和锁头。", ""},
    {"item3_15",    "细小的针。尖端部分是平的。", ""},
    {"item3_16a",   "洋灯。好像可以点亮。", "能嵌在哪里呢…。"},
    {"item3_16a_2", "点亮的洋灯。", ""},
    {"item3_17",    "天窗掉下来的木盒。", ""},
    {"item3_17b",   "天窗掉下来的木盒。", ""},
    {"item3_17c",   "天窗掉下来的木盒。", ""},
    {"item3_18",    "剪刀。", ""},
    {"item3_19",    "玻璃球一样的糖。", ""},
    {"item3_20",    "黑钥匙。\n要用在什么地方呢？", ""},
    {"item3_21a",   "木质小箱。\n边缘有缺角。", ""},
    {"item3_21b",   "木质小箱。", ""},
    {"item3_22",    "还能用的口琴。", ""},
    {"item3_23",    "捕捉的蝴蝶。\n腹部很鼓动作迟钝。", ""},
    {"item3_24",    "纸片上写的话是什么意思、\n到底是…？", ""},
    {"item3_25a",   "绘本。给小孩子看的。", ""},
}};

}  // namespace

std::span<const ItemDescription> itemDescriptions() { return kDescriptions; }

// The caller may pass the lamp's state with any item, since a row without a second text ignores
// it: item3_1 gives its usual text even with `filmInLamp` true, while item3_16a switches.
std::string_view itemDescription(std::string_view item, bool filmInLamp) {
    for (const ItemDescription& row : kDescriptions) {
        if (row.item != item) continue;
        return filmInLamp && !row.textWithFilm.empty() ? row.textWithFilm : row.text;
    }
    // An unlisted name, such as item3_21c, ends here with an empty view.
    return {};
}

}  // namespace inventory
