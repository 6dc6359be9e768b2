// The desktop's stand-ins for the ad SDKs' views: plain labelled boxes drawn over the game where the
// placeholder ads show a banner, icons or a full-screen spot. A full-screen spot takes the next click,
// touch or key and closes, and that input goes no further.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class AdPlaceholders {
public:
    // Sizes in design points.
    static constexpr float kBannerWidth = 320, kBannerHeight = 50;
    static constexpr float kIconSide = 75;

    explicit AdPlaceholders(PlaceholderAds& ads);
    ~AdPlaceholders();
    AdPlaceholders(const AdPlaceholders&) = delete;
    AdPlaceholders& operator=(const AdPlaceholders&) = delete;

    // Draws what the ads show now over the design area; the director calls it after each scene.
    void draw(Renderer& renderer);
    // True when `event` closed the full-screen ad: it must not reach the game.
    bool takes(const SDL_Event& event);

    // The box of each ad drawn by the last draw(), in design space (origin bottom left): tests.
    const std::vector<Rect>& drawnBoxes() const { return drawn_; }

private:
    Node* box(Color4B color, Size size, const char* text, int z);
    Node* banner();
    Node* fullScreen();
    void place(Node* box, Vec2 topLeft);

    PlaceholderAds& ads_;
    RefPtr<Node> root_;
    Node* banner_ = nullptr;  // made when first shown, as the others
    std::vector<Node*> icons_;
    Node* fullScreen_ = nullptr;
    std::vector<Rect> drawn_;
};

}  // namespace eng
