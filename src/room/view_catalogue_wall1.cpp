// The views of wall 1 ("bg3-1.png") and its close-ups, with their nodes in builder order.
#include "room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

// Positions are centres, so tag 24 covers x 0.285 to 0.635 and y 0.49 to 0.79, while tag 29 in the
// same column ends at y 0.445. Keep such gaps when resizing, so that one tap meets one area.
constexpr NodeRow kBg3_1[] = {
    spot(24, 0.35f, 0.3f, 0.46f, 0.64f),
    spot(29, 0.35f, 0.23f, 0.46f, 0.33f),
    spot(37, 0.35f, 0.3f, 0.85f, 0.64f),
    spot(43, 0.35f, 0.23f, 0.85f, 0.33f),
    spot(49, 0.35f, 0.12f, 0.46f, 0.13f),
    spot(50, 0.35f, 0.12f, 0.85f, 0.13f),
    spot(52, 0.2f, 0.35f, 0.18f, 0.54f),
    spot(67, 0.2f, 0.25f, 0.17f, 0.21f),
};
constexpr NodeRow kBg3_1_1a[] = {
    spot(25, 0.35f, 0.2f, 0.4f, 0.5f, -20.0f),
    spot(27, 0.4f, 0.4f, 0.65f, 0.3f),
};
constexpr NodeRow kBg3_1_1a_1a[] = {
    spot(26, 0.6f, 0.5f, 0.54f, 0.46f, -20.0f),
};
constexpr NodeRow kBg3_1_1a_2a[] = {
    spot(28, 1.0f, 0.9f, 0.54f, 0.6f, -30.0f),
};
constexpr NodeRow kBg3_1_1a_2b[] = {
    spot(195, 0.2f, 0.2f, 0.49f, 0.53f),
};
constexpr NodeRow kBg3_1_2a[] = {
    spot(30, 0.3f, 0.22f, 0.28f, 0.6f, -20.0f),
    spot(31, 0.4f, 0.3f, 0.55f, 0.4f),
};
constexpr NodeRow kBg3_1_2a_1a[] = {
    spot(34, 0.6f, 0.5f, 0.5f, 0.42f, -20.0f),
};
constexpr NodeRow kBg3_1_2a_1c[] = {
    tintedSpot(205, 0.1f, 0.12f, 0.56f, 0.48f, Tint::Red),
};
// Tag 32 takes the strip from x 0.7 to 1.0 at full height; tag 33 ends at x 0.65, clear of it.
constexpr NodeRow kBg3_1_2a_2a[] = {
    spot(32, 0.3f, 1.0f, 0.85f, 0.5f),
    spot(33, 0.4f, 0.15f, 0.45f, 0.7f),
};
constexpr NodeRow kBg3_1_2a_2a_2a[] = {
    spot(174, 1.0f, 0.3f, 0.5f, 0.52f),
};
constexpr NodeRow kBg3_1_3a[] = {
    spot(38, 0.3f, 0.22f, 0.28f, 0.53f, -20.0f),
    spot(41, 0.4f, 0.4f, 0.6f, 0.3f),
};
constexpr NodeRow kBg3_1_3a_1a[] = {
    spot(39, 0.56f, 0.54f, 0.5f, 0.5f, -20.0f),
};
constexpr NodeRow kBg3_1_3a_2a[] = {
    spot(42, 1.0f, 0.9f, 0.54f, 0.6f, -30.0f),
};
constexpr NodeRow kBg3_1_4a[] = {
    spot(44, 0.3f, 0.22f, 0.27f, 0.6f, -20.0f),
    spot(47, 0.4f, 0.4f, 0.55f, 0.35f),
};
constexpr NodeRow kBg3_1_4a_1a[] = {
    spot(45, 0.56f, 0.54f, 0.5f, 0.5f, -20.0f),
};
constexpr NodeRow kBg3_1_4a_2a[] = {
    spot(48, 0.3f, 1.0f, 0.85f, 0.5f),
};
constexpr NodeRow kBg3_1_5a[] = {
    spot(175, 0.3f, 0.2f, 0.55f, 0.48f),
};
constexpr NodeRow kBg3_1_6a[] = {
    spot(51, 0.4f, 0.2f, 0.6f, 0.48f),
};
constexpr NodeRow kBg3_1_6b[] = {
    spot(211, 0.3f, 0.2f, 0.55f, 0.48f),
};
// Two columns by two rows that do not touch: x 0.28 to 0.48 and 0.53 to 0.73, y 0.125 to 0.475 and
// 0.625 to 0.975.
constexpr NodeRow kBg3_1_7a[] = {
    spot(53, 0.2f, 0.35f, 0.38f, 0.8f),
    spot(54, 0.2f, 0.35f, 0.63f, 0.8f),
    spot(55, 0.2f, 0.35f, 0.38f, 0.3f),
    spot(66, 0.2f, 0.35f, 0.63f, 0.3f),
};
constexpr NodeRow kBg3_1_7a_1a[] = {
    spot(177, 0.5f, 0.7f, 0.5f, 0.6f),
};
constexpr NodeRow kBg3_1_7a_2a[] = {
    spot(179, 0.5f, 0.7f, 0.5f, 0.6f),
};
// The seven turned frames of the dial borrow these nodes, so a change here shows on eight
// backgrounds. The tints only tell the areas apart while hotspots are drawn.
constexpr NodeRow kBg3_1_7a_3a[] = {
    tintedSpot(56, 0.12f, 0.18f, 0.3f, 0.9f, Tint::Red),
    tintedSpot(57, 0.12f, 0.18f, 0.3f, 0.3f, Tint::Blue),
    tintedSpot(58, 0.12f, 0.18f, 0.7f, 0.9f, Tint::Yellow),
    spot(59, 0.12f, 0.18f, 0.7f, 0.3f),
};
// Tags 60 and 184 are listed again in kBg3_1_7a_3c with the same numbers. A tag the layer already
// holds is shown without being created again, so if the two lists differed, the view visited first
// would decide the size and place.
constexpr NodeRow kBg3_1_7a_3b[] = {
    spot(60, 0.15f, 0.4f, 0.45f, 0.58f),
    spot(197, 0.12f, 0.18f, 0.59f, 0.44f),
    spot(184, 0.15f, 0.12f, 0.55f, 0.68f),
};
// The pieces' flags count the other way round: event316Arm true gives the arm opacity 0, false
// gives 255. The flag is read when the node is created, so showing an existing piece again does
// not update its opacity. "bg3-1-7a-3b-1aoff.png" shares all six nodes.
constexpr NodeRow kBg3_1_7a_3b_1a[] = {
    spot(183, 0.3f, 1.0f, 0.5f, 0.5f),
    piece(61, "bg3-1-7a-3b-1aArm.png", 0.43f, 0.5f, "event316Arm"),
    piece(62, "bg3-1-7a-3b-1aEar.png", 0.39f, 0.88f, "event316Ear"),
    piece(63, "bg3-1-7a-3b-1aEye.png", 0.492f, 0.887f, "event316Eye"),
    piece(64, "bg3-1-7a-3b-1aFoot.png", 0.44f, 0.215f, "event316Foot"),
    piece(65, "bg3-1-7a-3b-1aNeck.png", 0.505f, 0.7f, "event316Neck"),
};
constexpr NodeRow kBg3_1_7a_3b_1i[] = {
    spot(209, 0.1f, 0.17f, 0.53f, 0.2f),
};
constexpr NodeRow kBg3_1_7a_3c[] = {
    spot(60, 0.15f, 0.4f, 0.45f, 0.58f),
    spot(184, 0.15f, 0.12f, 0.55f, 0.68f),
};
constexpr NodeRow kBg3_1_7a_4a[] = {
    spot(178, 0.5f, 0.7f, 0.5f, 0.6f),
};
constexpr NodeRow kBg3_1_8a[] = {
    spot(180, 0.6f, 0.75f, 0.55f, 0.5f),
};
constexpr NodeRow kBg3_1_8e[] = {
    spot(210, 0.15f, 0.15f, 0.25f, 0.2f),
};
constexpr NodeRow kBg3_1_8h[] = {
    spot(212, 0.15f, 0.3f, 0.48f, 0.55f),
};

// Each row ties a background to its array by hand, and nothing checks the pairing. These views
// come first in allViews(), in this order.
constexpr View kViews[] = {
    view("bg3-1.png", kBg3_1),
    view("bg3-1-1a.png", kBg3_1_1a),
    view("bg3-1-1a-1a.png", kBg3_1_1a_1a),
    view("bg3-1-1a-2a.png", kBg3_1_1a_2a),
    view("bg3-1-1a-2b.png", kBg3_1_1a_2b),
    view("bg3-1-2a.png", kBg3_1_2a),
    view("bg3-1-2a-1a.png", kBg3_1_2a_1a),
    view("bg3-1-2a-1c.png", kBg3_1_2a_1c),
    view("bg3-1-2a-2a.png", kBg3_1_2a_2a),
    view("bg3-1-2a-2a-2a.png", kBg3_1_2a_2a_2a),
    view("bg3-1-3a.png", kBg3_1_3a),
    view("bg3-1-3a-1a.png", kBg3_1_3a_1a),
    view("bg3-1-3a-2a.png", kBg3_1_3a_2a),
    view("bg3-1-4a.png", kBg3_1_4a),
    view("bg3-1-4a-1a.png", kBg3_1_4a_1a),
    view("bg3-1-4a-2a.png", kBg3_1_4a_2a),
    view("bg3-1-5a.png", kBg3_1_5a),
    view("bg3-1-6a.png", kBg3_1_6a),
    view("bg3-1-6b.png", kBg3_1_6b),
    view("bg3-1-7a.png", kBg3_1_7a),
    view("bg3-1-7a-1a.png", kBg3_1_7a_1a),
    view("bg3-1-7a-2a.png", kBg3_1_7a_2a),
    view("bg3-1-7a-3a.png", kBg3_1_7a_3a),
    view("bg3-1-7a-3b.png", kBg3_1_7a_3b),
    view("bg3-1-7a-3b-1a.png", kBg3_1_7a_3b_1a),
    view("bg3-1-7a-3b-1i.png", kBg3_1_7a_3b_1i),
    view("bg3-1-7a-3c.png", kBg3_1_7a_3c),
    view("bg3-1-7a-4a.png", kBg3_1_7a_4a),
    view("bg3-1-8a.png", kBg3_1_8a),
    view("bg3-1-8e.png", kBg3_1_8e),
    view("bg3-1-8h.png", kBg3_1_8h),
};

}  // namespace

// buildIndex copies the View rows, but their node spans still point at the arrays above, which
// therefore must have static storage.
std::span<const View> wall1Views() { return kViews; }

}  // namespace room::catalogue
