// The views of wall 3 ("bg3-3.png") and its close-ups, with their nodes in builder order.
#include "room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

// In the left column, tags 68, 74 and 99 cover y 0.455 to 0.705, 0.185 to 0.435 and 0.07 to 0.17,
// all at x 0.04 to 0.34, so the three areas stay apart.
constexpr NodeRow kBg3_3[] = {
    spot(68, 0.3f, 0.25f, 0.19f, 0.58f),
    spot(74, 0.3f, 0.25f, 0.19f, 0.31f),
    spot(87, 0.35f, 0.25f, 0.53f, 0.58f),
    spot(93, 0.35f, 0.25f, 0.53f, 0.31f),
    spot(99, 0.3f, 0.1f, 0.19f, 0.12f),
    spot(101, 0.35f, 0.1f, 0.53f, 0.12f),
    spot(107, 0.18f, 0.4f, 0.79f, 0.62f),
    spot(121, 0.18f, 0.35f, 0.79f, 0.22f),
};
constexpr NodeRow kBg3_3_1a[] = {
    spot(69, 0.4f, 0.2f, 0.76f, 0.5f, 22.0f),
    spot(72, 0.5f, 0.5f, 0.35f, 0.27f),
};
constexpr NodeRow kBg3_3_1a_1a[] = {
    spot(70, 0.56f, 0.54f, 0.5f, 0.5f, 20.0f),
};
constexpr NodeRow kBg3_3_1a_2a[] = {
    spot(73, 1.0f, 0.9f, 0.54f, 0.6f, -30.0f),
};
constexpr NodeRow kBg3_3_2a[] = {
    spot(76, 0.4f, 0.2f, 0.48f, 0.42f, 20.0f),
    spot(83, 0.3f, 0.3f, 0.2f, 0.3f),
    spot(85, 0.1f, 0.55f, 0.9f, 0.7f),
};
constexpr NodeRow kBg3_3_2a_1a[] = {
    spot(80, 0.56f, 0.54f, 0.5f, 0.5f, 20.0f),
};
constexpr NodeRow kBg3_3_2a_1c[] = {
    tintedSpot(198, 0.15f, 0.3f, 0.5f, 0.5f, Tint::Red),
};
constexpr NodeRow kBg3_3_2a_2a[] = {
    spot(84, 0.3f, 1.0f, 0.15f, 0.5f),
};
constexpr NodeRow kBg3_3_2a_3a[] = {
    spot(86, 0.15f, 0.18f, 0.6f, 0.6f),
};
// These are pictures without a pieceFlag, so nodeOpacity gives the listed 0 even while
// hotspotDebug is on. They take their size from the image files, so only the centres are set here.
constexpr NodeRow kBg3_3_2a_3a_1a[] = {
    hiddenPicture(77, "riddle2button1count1.png", 0.37f, 0.38f),
    hiddenPicture(78, "riddle2button2count1.png", 0.5f, 0.38f),
    hiddenPicture(79, "riddle2button3count1.png", 0.625f, 0.384f),
};
constexpr NodeRow kBg3_3_3a[] = {
    spot(88, 0.4f, 0.2f, 0.76f, 0.5f, 22.0f),
    spot(91, 0.5f, 0.5f, 0.35f, 0.27f),
};
constexpr NodeRow kBg3_3_3a_1a[] = {
    spot(89, 0.56f, 0.54f, 0.5f, 0.5f, 20.0f),
};
constexpr NodeRow kBg3_3_3a_2a[] = {
    spot(92, 1.0f, 0.9f, 0.54f, 0.6f, -30.0f),
};
constexpr NodeRow kBg3_3_4a[] = {
    spot(94, 0.4f, 0.2f, 0.64f, 0.54f, 24.0f),
    spot(97, 0.4f, 0.4f, 0.3f, 0.3f),
};
constexpr NodeRow kBg3_3_4a_1a[] = {
    spot(95, 0.56f, 0.54f, 0.5f, 0.46f, 20.0f),
};
constexpr NodeRow kBg3_3_4a_2a[] = {
    spot(98, 0.3f, 1.0f, 0.15f, 0.5f),
};
constexpr NodeRow kBg3_3_5a[] = {
    spot(100, 0.35f, 0.2f, 0.5f, 0.54f),
};
constexpr NodeRow kBg3_3_5b[] = {
    spot(204, 0.25f, 0.2f, 0.5f, 0.48f),
};
constexpr NodeRow kBg3_3_5c[] = {
    spot(168, 0.5f, 0.3f, 0.5f, 0.45f),
};
// The two areas lie side by side with a gap of 0.01: tag 182 ends at x 0.575 and tag 102 starts at
// 0.585.
constexpr NodeRow kBg3_3_6a[] = {
    spot(102, 0.15f, 0.2f, 0.66f, 0.35f),
    spot(182, 0.15f, 0.25f, 0.5f, 0.35f),
};
// Tags follow the button numbers in pairs: 103 and 104 share y 0.6675, 105 and 106 share y 0.353.
constexpr NodeRow kBg3_3_6a_1a[] = {
    hiddenPicture(103, "riddle5button1count1.png", 0.406f, 0.6675f),
    hiddenPicture(104, "riddle5button2count1.png", 0.595f, 0.6675f),
    hiddenPicture(105, "riddle5button3count1.png", 0.406f, 0.353f),
    hiddenPicture(106, "riddle5button4count1.png", 0.595f, 0.353f),
};
constexpr NodeRow kBg3_3_6b[] = {
    spot(199, 0.15f, 0.2f, 0.5f, 0.26f),
};
constexpr NodeRow kBg3_3_6c[] = {
    spot(171, 0.5f, 0.2f, 0.5f, 0.25f),
};
constexpr NodeRow kBg3_3_6d[] = {
    spot(213, 0.15f, 0.2f, 0.4f, 0.28f),
};
// Tag 108 is the same node here and in kBg3_3_7b, so both rows must keep the same numbers. The
// second list leaves out tag 196, so its builder does not show that area.
constexpr NodeRow kBg3_3_7a[] = {
    spot(196, 0.05f, 0.2f, 0.4f, 0.45f),
    spot(108, 0.07f, 0.45f, 0.7f, 0.56f),
};
constexpr NodeRow kBg3_3_7b[] = {
    spot(108, 0.07f, 0.45f, 0.7f, 0.56f),
};
constexpr NodeRow kBg3_3_7c[] = {
    hiddenPicture(109, "riddle1row1button1.png", 0.45f, 0.57f),
    hiddenPicture(110, "riddle1row1button2.png", 0.448f, 0.475f),
    hiddenPicture(111, "riddle1row1button3.png", 0.445f, 0.375f),
    hiddenPicture(112, "riddle1row1button4.png", 0.441f, 0.267f),
    hiddenPicture(113, "riddle1row2button1.png", 0.505f, 0.575f),
    hiddenPicture(114, "riddle1row2button2.png", 0.503f, 0.475f),
    hiddenPicture(115, "riddle1row2button3.png", 0.5f, 0.372f),
    hiddenPicture(116, "riddle1row2button4.png", 0.497f, 0.266f),
    hiddenPicture(117, "riddle1row3button1.png", 0.56f, 0.575f),
    hiddenPicture(118, "riddle1row3button2.png", 0.558f, 0.475f),
    hiddenPicture(119, "riddle1row3button3.png", 0.556f, 0.37f),
    hiddenPicture(120, "riddle1row3button4.png", 0.554f, 0.264f),
};
// Covers the same rectangle as kBg3_3_7e, but under its own tag: 203 and 169 are separate nodes,
// so each view's remover has to hide its own.
constexpr NodeRow kBg3_3_7d[] = {
    spot(203, 0.15f, 0.2f, 0.54f, 0.51f),
};
constexpr NodeRow kBg3_3_7e[] = {
    spot(169, 0.15f, 0.2f, 0.54f, 0.51f),
};
constexpr NodeRow kBg3_3_8a[] = {
    spot(122, 0.45f, 0.2f, 0.5f, 0.2f),
    spot(123, 0.35f, 0.45f, 0.5f, 0.6f),
};
constexpr NodeRow kBg3_3_8a_1a[] = {
    spot(201, 0.25f, 0.2f, 0.56f, 0.57f),
};
// Tag 176 appears again in kBg3_3_8a_2c with the same size, place and turn, as one tag stands for
// one node. Tag 202 is missing there, so that view's builder leaves the area unshown.
constexpr NodeRow kBg3_3_8a_2a[] = {
    spot(202, 0.45f, 0.7f, 0.5f, 0.3f),
    spot(176, 0.4f, 0.1f, 0.6f, 0.76f, 16.0f),
};
constexpr NodeRow kBg3_3_8a_2c[] = {
    spot(176, 0.4f, 0.1f, 0.6f, 0.76f, 16.0f),
};

// Close-ups without nodes, such as "bg3-3-1a-1b.png", belong in the table of views without nodes.
// A background listed in both would be found here, since buildIndex adds the walls first and keeps
// the first entry.
constexpr View kViews[] = {
    view("bg3-3.png", kBg3_3),
    view("bg3-3-1a.png", kBg3_3_1a),
    view("bg3-3-1a-1a.png", kBg3_3_1a_1a),
    view("bg3-3-1a-2a.png", kBg3_3_1a_2a),
    view("bg3-3-2a.png", kBg3_3_2a),
    view("bg3-3-2a-1a.png", kBg3_3_2a_1a),
    view("bg3-3-2a-1c.png", kBg3_3_2a_1c),
    view("bg3-3-2a-2a.png", kBg3_3_2a_2a),
    view("bg3-3-2a-3a.png", kBg3_3_2a_3a),
    view("bg3-3-2a-3a-1a.png", kBg3_3_2a_3a_1a),
    view("bg3-3-3a.png", kBg3_3_3a),
    view("bg3-3-3a-1a.png", kBg3_3_3a_1a),
    view("bg3-3-3a-2a.png", kBg3_3_3a_2a),
    view("bg3-3-4a.png", kBg3_3_4a),
    view("bg3-3-4a-1a.png", kBg3_3_4a_1a),
    view("bg3-3-4a-2a.png", kBg3_3_4a_2a),
    view("bg3-3-5a.png", kBg3_3_5a),
    view("bg3-3-5b.png", kBg3_3_5b),
    view("bg3-3-5c.png", kBg3_3_5c),
    view("bg3-3-6a.png", kBg3_3_6a),
    view("bg3-3-6a-1a.png", kBg3_3_6a_1a),
    view("bg3-3-6b.png", kBg3_3_6b),
    view("bg3-3-6c.png", kBg3_3_6c),
    view("bg3-3-6d.png", kBg3_3_6d),
    view("bg3-3-7a.png", kBg3_3_7a),
    view("bg3-3-7b.png", kBg3_3_7b),
    view("bg3-3-7c.png", kBg3_3_7c),
    view("bg3-3-7d.png", kBg3_3_7d),
    view("bg3-3-7e.png", kBg3_3_7e),
    view("bg3-3-8a.png", kBg3_3_8a),
    view("bg3-3-8a-1a.png", kBg3_3_8a_1a),
    view("bg3-3-8a-2a.png", kBg3_3_8a_2a),
    view("bg3-3-8a-2c.png", kBg3_3_8a_2c),
};

}  // namespace

// kViews lies in an unnamed namespace, so each wall's file can use the same name for its own
// table; this function is the way to reach it from outside.
std::span<const View> wall3Views() { return kViews; }

}  // namespace room::catalogue
