// A textured rectangle: an image file through the texture cache, or an empty sprite that only has a
// texture rectangle (an invisible touch area when its opacity is 0).
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng {

class Texture2D;

class Sprite : public Node {
public:
    // Null only if the file name is empty; a missing file gives a placeholder picture.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    // No picture: draws its texture rectangle as a flat quad of its colour and opacity (white,
    // opaque by default; nothing while the rectangle is empty).
    static Sprite* create();
    const char* className() const override { return "Sprite"; }

    Texture2D* texture() const { return texture_.get(); }
    // Replaces the picture; the texture rectangle becomes the whole new texture.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& fileName);
    // The part of the texture shown; also the content size.
    void setTextureRect(const Rect& rect);
    Rect textureRect() const { return rect_; }
    void setFlipX(bool flip) { flipX_ = flip; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    Sprite();
    bool initWithTexture(Texture2D* texture);

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
};

}  // namespace eng
