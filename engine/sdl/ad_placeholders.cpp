#include "engine/sdl/ad_placeholders.h"

#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

constexpr Color4B kBannerColour{40, 90, 160, 230};
constexpr Color4B kIconColour{160, 90, 40, 230};
constexpr Color4B kFullScreenColour{20, 20, 30, 240};
constexpr float kLabelSize = 14;

// SDL can also send a mouse press for a finger; leaving that one out makes a tap count once. Key
// repeats are left out so that a key held since before the ad does not close it.
bool closesFullScreen(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: return e.button.which != SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN: return true;
        case SDL_KEYDOWN: return !e.key.repeat;
        default: return false;
    }
}

}  // namespace

// Each box is made when its ad first shows: a label opens its font, which the first frame (or a
// game without ads) must not wait for.
AdPlaceholders::AdPlaceholders(PlaceholderAds& ads) : ads_(ads), root_(Node::create()) {}

Node* AdPlaceholders::banner() {
    if (!banner_) banner_ = box(kBannerColour, Size(kBannerWidth, kBannerHeight), "banner ad", 0);
    return banner_;
}

// Order 1 puts it above the banner and the icons, which are at 0.
Node* AdPlaceholders::fullScreen() {
    if (!fullScreen_)
        fullScreen_ = box(kFullScreenColour, Director::instance().designSize(),
                          "full-screen ad (click or press a key to close)", 1);
    return fullScreen_;
}

AdPlaceholders::~AdPlaceholders() { root_->removeAllChildren(); }

Node* AdPlaceholders::box(Color4B color, Size size, const char* text, int z) {
    LayerColor* made = LayerColor::create(color);
    made->setContentSize(size);
    Label* label = Label::create(text, "", kLabelSize);
    label->setPosition(size.width / 2, size.height / 2);
    made->addChild(label);
    made->setVisible(false);
    root_->addChild(made, z);
    return made;
}

// Ad points are top-left corners measured from the top left; nodes stand on their bottom-left corner.
void AdPlaceholders::place(Node* node, Vec2 topLeft) {
    // In a design 480 high, a banner 50 high whose top is at 10 stands at 480 - 10 - 50 = 420.
    const float designHeight = Director::instance().designSize().height;
    node->setPosition(topLeft.x, designHeight - topLeft.y - node->contentSize().height);
    node->setVisible(true);
    drawn_.push_back(Rect(node->position().x, node->position().y, node->contentSize().width,
                          node->contentSize().height));
}

void AdPlaceholders::draw(Renderer& renderer) {
    const AdsOnScreen now = ads_.onScreen();
    drawn_.clear();
    // place() shows again what is wanted. Surplus icon boxes stay hidden for reuse: after three
    // icons, a draw with one shows icons_[0] alone.
    for (const auto& child : root_->children()) child->setVisible(false);
    if (now.banner) place(banner(), *now.banner);
    while (icons_.size() < now.icons.size()) icons_.push_back(box(kIconColour, Size(kIconSide, kIconSide), "icon ad", 0));
    for (size_t i = 0; i < now.icons.size(); ++i) place(icons_[i], now.icons[i]);
    if (now.spot) place(fullScreen(), Vec2(0, 0));
    root_->visit(renderer, DrawState());
}

bool AdPlaceholders::takes(const SDL_Event& event) {
    if (!ads_.onScreen().spot || !closesFullScreen(event)) return false;
    ads_.dismissFullScreen();
    return true;
}

}  // namespace eng
