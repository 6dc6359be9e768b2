#include "engine/scene/label.h"

#include <utility>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

Label::Label(const std::string& text, const std::string& fontName, float fontSize) : text_(text) {
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new Label(text, fontName, fontSize);
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    style_.fontName = name;
    relayout();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    relayout();
}

void Label::setHorizontalAlignment(TextAlign align) {
    style_.align = align;
    relayout();
}

// The text is rendered from here on, off the main thread where the backend can, for the next draw.
void Label::relayout() {
    faces_ = textFacesVersion();
    setContentSize(textBackend().measure(text_, style_));
    renderedValid_ = false;
    render_ = renderSoon(text_, style_);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (text_.empty()) return;
    // Measured and rendered in a face that has since been replaced (a page's font came in).
    if (faces_ != textFacesVersion()) relayout();
    if (!renderedValid_) {
        renderedValid_ = true;
        Image image = render_ ? std::exchange(render_, nullptr)() : Image();
        rendered_ = RefPtr<Texture2D>();
        if (image.width > 0 && image.height > 0) {
            auto* texture = new Texture2D("label:" + text_, Size(image.width, image.height), false);
            texture->setPixels(std::move(image));
            rendered_ = RefPtr<Texture2D>(texture);
            texture->release();
        }
    }
    if (!rendered_) return;
    uint8_t alpha = static_cast<uint8_t>(opacity() * state.opacity / 255);
    if (alpha == 0) return;
    Color3B c = color();
    // The rendered image may differ from the measured size by rounding: scale it onto the content.
    Size img = rendered_->size();
    Size box = contentSize();
    Affine fit{img.width > 0 ? box.width / img.width : 1, 0, 0, img.height > 0 ? box.height / img.height : 1, 0, 0};
    renderer.drawTexture(*rendered_, Rect(0, 0, img.width, img.height), state.transform * fit,
                         Color4B{c.r, c.g, c.b, alpha});
}

}  // namespace eng
