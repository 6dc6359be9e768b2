// Draws node trees offscreen (a software renderer on a surface, no display) and reads pixels back
// at design points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_renderer.h"

inline std::string describe(eng::Color4B c) {
    return "rgba(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Each channel within `tolerance` of the expected one.
inline testing::AssertionResult colorNear(eng::Color4B found, eng::Color4B expected, int tolerance = 3) {
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(found.r, expected.r) && near(found.g, expected.g) && near(found.b, expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected " << describe(expected) << ", found " << describe(found);
}

inline const eng::Color4B kBlack{0, 0, 0, 255};
inline const eng::Color4B kWhite{255, 255, 255, 255};
inline const eng::Color4B kRed{255, 0, 0, 255};

// A texture of one colour, `w` x `h` pixels.
inline eng::RefPtr<eng::Texture2D> solidTexture(const std::string& name, int w, int h, eng::Color4B color) {
    eng::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    auto* texture = new eng::Texture2D(name, eng::Size(static_cast<float>(w), static_cast<float>(h)), false);
    texture->setPixels(std::move(image));
    eng::RefPtr<eng::Texture2D> held(texture);
    texture->release();
    return held;
}

class RenderFixture : public testing::Test {
protected:
    void SetUp() override { eng::resetEngine(); }
    void TearDown() override {
        eng::resetEngine();
        renderer_.reset();
        surface_.reset();
    }

    // A software renderer of `w` x `h` pixels becomes the director's; the director's window too.
    void makeOutput(int w, int h) {
        renderer_.reset();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface_) << SDL_GetError();
        std::string error;
        renderer_ = eng::SdlRenderer::createForSurface(surface_.get(), error);
        ASSERT_TRUE(renderer_) << error;
        eng::Director::instance().setWindowSize(eng::Size(static_cast<float>(w), static_cast<float>(h)));
        eng::Director::instance().setRenderer(renderer_.get());
    }

    // A scene holding `root`, run and drawn once.
    void show(eng::Node* root) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(root);
        eng::Director::instance().runWithScene(scene);
        frame();
    }

    void frame() {
        eng::Director& d = eng::Director::instance();
        d.mainLoop(d.frameInterval());
        std::string error;
        ASSERT_TRUE(renderer_->readPixels(pixels_, error)) << error;
    }

    // The colour drawn at a design point (origin bottom left), through the letter-box.
    eng::Color4B at(float x, float y) const {
        eng::Rect vp = eng::letterBox(eng::Director::instance().designSize(),
                                      eng::Size(static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)));
        float s = vp.size.width / eng::Director::instance().designSize().width;
        return pixel(static_cast<int>(vp.minX() + x * s), static_cast<int>(vp.minY() + (480 - y) * s));
    }

    // The colour of an output pixel (origin top left).
    eng::Color4B pixel(int x, int y) const {
        const uint8_t* p = &pixels_.rgba[(static_cast<size_t>(y) * pixels_.width + x) * 4];
        return eng::Color4B{p[0], p[1], p[2], p[3]};
    }

    // A sprite of one colour, centred at (x, y).
    static eng::Sprite* solidSprite(int w, int h, eng::Color4B color, float x, float y) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(solidTexture("solid", w, h, color).get());
        sprite->setPosition(x, y);
        return sprite;
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, SDL_FreeSurface};
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::Image pixels_;
};
