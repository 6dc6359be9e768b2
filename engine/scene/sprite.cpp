/*
 * Draws part of a texture, or a flat quad when there is no texture. The texture rectangle drives
 * both forms and is also the content size, so setting a texture resizes the node. A custom
 * rectangle must therefore be set after the texture, which resets it.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace eng {

// Centres the anchor, so the position marks the middle of the picture.
Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() {
    auto* sprite = new Sprite;
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    return createWithTexture(TextureCache::instance().addImage(fileName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite;
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = RefPtr<Texture2D>(texture);
    // A null texture leaves the old rectangle and size in place, and the sprite then draws as a
    // flat quad of that size.
    if (texture) setTextureRect(Rect(0, 0, texture->size().width, texture->size().height));
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::instance().addImage(fileName)); }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    uint8_t alpha = static_cast<uint8_t>(opacity() * state.opacity / 255);
    // Rounding down can also end here: opacities 10 and 20 give 200 / 255, which is 0.
    if (alpha == 0) return;
    Color3B c = color();
    if (!texture_) {
        // An empty sprite is its rectangle in its colour: a touch area seen when given an opacity.
        if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
        const Color4B flat{c.r, c.g, c.b, alpha};
        const Color4B corners[4] = {flat, flat, flat, flat};
        renderer.drawColorQuad(state.transform, rect_.size, corners);
        return;
    }
    Affine transform = state.transform;
    // Mirrors within the sprite's own rectangle before the node's transform: x becomes width - x,
    // so at width 100 the point 30 lands on 70 and the sprite stays in place.
    if (flipX_) transform = transform * Affine{-1, 0, 0, 1, rect_.size.width, 0};
    renderer.drawTexture(*texture_, rect_, transform, Color4B{c.r, c.g, c.b, alpha});
}

}  // namespace eng
