// The views of wall 4 ("bg3-4a.png", "bg3-4b.png" after event 327), its close-ups and the opening
// behind it ("bg3-5…"), with their nodes in builder order. "bg3-4b.png" keeps the nodes and the
// builder of "bg3-4a.png".
#include "room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

// Each table holds the nodes of one picture, and kViews below pairs it with the picture's file
// name. The first number of a row is its id. No id occurs twice within a table, but tables may
// share one, as 173 does in kBg3_4_7a, kBg3_4_7i and kBg3_4_7n, so a renumbering has to reach each
// table that uses the id.
constexpr NodeRow kBg3_4_1a[] = {
    spot(125, 0.4f, 0.2f, 0.76f, 0.66f, 22.0f),
    spot(128, 0.5f, 0.6f, 0.45f, 0.35f),
};
constexpr NodeRow kBg3_4_1a_1a[] = {
    spot(126, 0.65f, 0.54f, 0.45f, 0.5f, 14.0f),
};
constexpr NodeRow kBg3_4_1a_2a[] = {
    spot(129, 1.0f, 0.9f, 0.54f, 0.6f, -30.0f),
};
constexpr NodeRow kBg3_4_2a[] = {
    spot(131, 0.4f, 0.2f, 0.74f, 0.66f, 23.0f),
    spot(134, 0.5f, 0.4f, 0.4f, 0.4f),
};
constexpr NodeRow kBg3_4_2a_1a[] = {
    spot(132, 0.65f, 0.54f, 0.49f, 0.46f, 14.0f),
};
constexpr NodeRow kBg3_4_2a_2a[] = {
    spot(135, 0.3f, 1.0f, 0.15f, 0.5f),
};
constexpr NodeRow kBg3_4_2a_2a_1a[] = {
    spot(214, 0.2f, 0.37f, 0.17f, 0.16f),
};
// The sixth number of a spot is optional, and the second row leaves it to the default. Its sign
// depends on the close-up: the first rows of kBg3_4_1a and kBg3_4_2a have 22 and 23, those of
// kBg3_4_3a and kBg3_4_4a have -20, so a row copied between them needs its sign turned.
constexpr NodeRow kBg3_4_3a[] = {
    spot(137, 0.3f, 0.22f, 0.25f, 0.65f, -20.0f),
    spot(140, 0.5f, 0.5f, 0.55f, 0.4f),
};
constexpr NodeRow kBg3_4_3a_1a[] = {
    spot(138, 0.65f, 0.54f, 0.5f, 0.52f, -14.0f),
};
constexpr NodeRow kBg3_4_3a_2a[] = {
    spot(141, 0.7f, 0.7f, 0.5f, 0.5f),
};
constexpr NodeRow kBg3_4_3a_2b[] = {
    spot(200, 0.45f, 0.6f, 0.7f, 0.35f),
};
constexpr NodeRow kBg3_4_4a[] = {
    spot(143, 0.3f, 0.22f, 0.3f, 0.4f, -20.0f),
    spot(146, 0.4f, 0.3f, 0.7f, 0.3f),
};
constexpr NodeRow kBg3_4_4a_1a[] = {
    spot(144, 0.7f, 0.54f, 0.46f, 0.51f, -14.0f),
};
// Counterpart of kBg3_4_2a_2a: the same 0.3 by 1.0, with 0.85 in place of 0.15, equally far from
// the opposite edge.
constexpr NodeRow kBg3_4_4a_2a[] = {
    spot(147, 0.3f, 1.0f, 0.85f, 0.5f),
};
constexpr NodeRow kBg3_4_4a_2a_1b[] = {
    spot(193, 0.65f, 0.3f, 0.45f, 0.25f),
};
// Differs from kBg3_4_4a_2a_1b in the id alone (191 against 193), so a change to the area belongs
// in both tables.
constexpr NodeRow kBg3_4_4a_2a_1c[] = {
    spot(191, 0.65f, 0.3f, 0.45f, 0.25f),
};
constexpr NodeRow kBg3_4_5a[] = {
    spot(149, 0.2f, 0.15f, 0.69f, 0.53f),
    spot(181, 0.15f, 0.2f, 0.5f, 0.5f),
    spot(207, 0.2f, 0.15f, 0.8f, 0.3f),
};
// The ids follow the button number in the file name, 149 plus the button: button 3 is 152. The
// horizontal places are about 0.18 apart but entered one by one, so moving one button leaves the
// others where they are.
constexpr NodeRow kBg3_4_5a_1a[] = {
    hiddenPicture(150, "riddle3button1count1.png", 0.232f, 0.405f),
    hiddenPicture(151, "riddle3button2count1.png", 0.412f, 0.4f),
    hiddenPicture(152, "riddle3button3count1.png", 0.594f, 0.399f),
    hiddenPicture(153, "riddle3button4count1.png", 0.772f, 0.4f),
};
// The first two rows of kBg3_4_5a, repeated with the same ids; id 207 is absent here.
constexpr NodeRow kBg3_4_5b[] = {
    spot(149, 0.2f, 0.15f, 0.69f, 0.53f),
    spot(181, 0.15f, 0.2f, 0.5f, 0.5f),
};
constexpr NodeRow kBg3_4_5d[] = {
    spot(208, 0.2f, 0.2f, 0.5f, 0.3f),
};
constexpr NodeRow kBg3_4_5e[] = {
    spot(170, 0.2f, 0.2f, 0.5f, 0.3f),
};
constexpr NodeRow kBg3_4_6a[] = {
    spot(155, 0.2f, 0.2f, 0.5f, 0.5f),
};
constexpr NodeRow kBg3_4_6b[] = {
    spot(189, 0.7f, 0.3f, 0.5f, 0.45f),
};
constexpr NodeRow kBg3_4_7a[] = {
    spot(172, 0.45f, 0.45f, 0.65f, 0.76f),
    spot(173, 0.15f, 0.65f, 0.3f, 0.33f),
};
// The second row lies exactly where kBg3_4_7a has id 173 but carries 157, so the same place on the
// two pictures can lead to different rules.
constexpr NodeRow kBg3_4_7b[] = {
    spot(172, 0.45f, 0.45f, 0.65f, 0.76f),
    spot(157, 0.15f, 0.65f, 0.3f, 0.33f),
};
constexpr NodeRow kBg3_4_7g[] = {
    spot(185, 0.45f, 0.45f, 0.65f, 0.76f),
    spot(206, 0.14f, 0.22f, 0.25f, 0.32f),
};
constexpr NodeRow kBg3_4_7h[] = {
    spot(185, 0.45f, 0.45f, 0.65f, 0.76f),
};
constexpr NodeRow kBg3_4_7i[] = {
    spot(173, 0.15f, 0.65f, 0.3f, 0.33f),
};
constexpr NodeRow kBg3_4_7n[] = {
    spot(173, 0.15f, 0.65f, 0.3f, 0.33f),
};
// The first four rows form a two by two grid: one size, with 0.38 or 0.62 combined with 0.58 or
// 0.3. An edit here also changes "bg3-4b.png", which has no table of its own.
constexpr NodeRow kBg3_4a[] = {
    spot(124, 0.22f, 0.27f, 0.38f, 0.58f),
    spot(130, 0.22f, 0.27f, 0.38f, 0.3f),
    spot(136, 0.22f, 0.27f, 0.62f, 0.58f),
    spot(142, 0.22f, 0.27f, 0.62f, 0.3f),
    spot(148, 0.22f, 0.1f, 0.38f, 0.1f),
    spot(154, 0.22f, 0.1f, 0.62f, 0.1f),
    spot(156, 0.18f, 0.18f, 0.38f, 0.9f),
};
constexpr NodeRow kBg3_5_1a[] = {
    spot(160, 0.15f, 0.1f, 0.49f, 0.53f),
    spot(186, 0.3f, 0.9f, 0.5f, 0.5f),
};
// As in kBg3_4_5a_1a the picture ids run with the button number, here 160 plus the button; the
// plain spot 187 stands outside that run.
constexpr NodeRow kBg3_5_1a_1a[] = {
    spot(187, 0.07f, 0.15f, 0.365f, 0.55f),
    hiddenPicture(161, "riddle6button1count1.png", 0.465f, 0.555f),
    hiddenPicture(162, "riddle6button2count1.png", 0.588f, 0.553f),
    hiddenPicture(163, "riddle6button3count1.png", 0.714f, 0.553f),
};
constexpr NodeRow kBg3_5_1d[] = {
    spot(215, 0.3f, 0.9f, 0.5f, 0.5f),
};
constexpr NodeRow kBg3_5_2a[] = {
    spot(192, 0.8f, 0.7f, 0.45f, 0.45f),
};
constexpr NodeRow kBg3_5_2b[] = {
    spot(190, 0.8f, 0.7f, 0.45f, 0.45f),
};
constexpr NodeRow kBg3_5d[] = {
    spot(159, 0.22f, 0.9f, 0.89f, 0.5f),
    spot(164, 0.55f, 0.15f, 0.5f, 0.05f),
    spot(165, 0.42f, 0.27f, 0.54f, 0.84f),
    spot(166, 0.42f, 0.27f, 0.54f, 0.45f),
    spot(167, 0.22f, 0.1f, 0.55f, 0.2f),
};

// The pairing of name and table is made by hand, and the compiler can't notice a swap because each
// table is an array of the same row type. "bg3-4b.png" refers to "bg3-4a.png" by its name, and
// Links::add in view_links.cpp spells out both names too, so a renamed picture must be changed in
// those places as well.
constexpr View kViews[] = {
    view("bg3-4-1a.png", kBg3_4_1a),
    view("bg3-4-1a-1a.png", kBg3_4_1a_1a),
    view("bg3-4-1a-2a.png", kBg3_4_1a_2a),
    view("bg3-4-2a.png", kBg3_4_2a),
    view("bg3-4-2a-1a.png", kBg3_4_2a_1a),
    view("bg3-4-2a-2a.png", kBg3_4_2a_2a),
    view("bg3-4-2a-2a-1a.png", kBg3_4_2a_2a_1a),
    view("bg3-4-3a.png", kBg3_4_3a),
    view("bg3-4-3a-1a.png", kBg3_4_3a_1a),
    view("bg3-4-3a-2a.png", kBg3_4_3a_2a),
    view("bg3-4-3a-2b.png", kBg3_4_3a_2b),
    view("bg3-4-4a.png", kBg3_4_4a),
    view("bg3-4-4a-1a.png", kBg3_4_4a_1a),
    view("bg3-4-4a-2a.png", kBg3_4_4a_2a),
    view("bg3-4-4a-2a-1b.png", kBg3_4_4a_2a_1b),
    view("bg3-4-4a-2a-1c.png", kBg3_4_4a_2a_1c),
    view("bg3-4-5a.png", kBg3_4_5a),
    view("bg3-4-5a-1a.png", kBg3_4_5a_1a),
    view("bg3-4-5b.png", kBg3_4_5b),
    view("bg3-4-5d.png", kBg3_4_5d),
    view("bg3-4-5e.png", kBg3_4_5e),
    view("bg3-4-6a.png", kBg3_4_6a),
    view("bg3-4-6b.png", kBg3_4_6b),
    view("bg3-4-7a.png", kBg3_4_7a),
    view("bg3-4-7b.png", kBg3_4_7b),
    view("bg3-4-7g.png", kBg3_4_7g),
    view("bg3-4-7h.png", kBg3_4_7h),
    view("bg3-4-7i.png", kBg3_4_7i),
    view("bg3-4-7n.png", kBg3_4_7n),
    view("bg3-4a.png", kBg3_4a),
    keepsAll("bg3-4b.png", "bg3-4a.png"),
    view("bg3-5-1a.png", kBg3_5_1a),
    view("bg3-5-1a-1a.png", kBg3_5_1a_1a),
    view("bg3-5-1d.png", kBg3_5_1d),
    view("bg3-5-2a.png", kBg3_5_2a),
    view("bg3-5-2b.png", kBg3_5_2b),
    view("bg3-5d.png", kBg3_5d),
};

}  // namespace

// The span points into the constant table without copying it, so it stays valid for the whole run
// of the program.
std::span<const View> wall4Views() { return kViews; }

}  // namespace room::catalogue
