// The view of wall 2 ("bg3-2.png") with its node. The close-up that wall 2 shares with wall 4
// ("bg3-4-7…") is listed with wall 4.
#include "room/view_catalogue_rows.h"

namespace room::catalogue {
namespace {

constexpr NodeRow kBg3_2[] = {
    spot(158, 0.1f, 0.25f, 0.6f, 0.9f),
};

constexpr View kViews[] = {
    view("bg3-2.png", kBg3_2),
};

}  // namespace

std::span<const View> wall2Views() { return kViews; }

}  // namespace room::catalogue
