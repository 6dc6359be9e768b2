// One line of the story text box: a sprite that shows the image of a line of text, whole or
// uncovered from the left by the reveal (OriginalAnimation::MessageAnimation), which swaps in the
// image of its own text. The text is rendered once per image, never while letters appear.
#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace story {

// Story text is set at nominal size 14 (the label font rule).
inline constexpr float kStoryFontSize = 14;

// The image of one line of text, as a label with the label font rule draws it; its pixels are begun
// as it is made, off the main thread where the text backend can (eng::renderSoon).
class LineImage : public eng::Texture2D {
public:
    static LineImage* create(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& fontName() const { return fontName_; }

private:
    LineImage(std::string text, const eng::TextStyle& style, eng::Size size);
    std::string text_;
    std::string fontName_;
};

class MessageLine : public eng::Sprite {
public:
    // A line showing nothing.
    static MessageLine* create();
    const char* className() const override { return "MessageLine"; }

    // Shows the whole of `text` at once.
    void setString(const std::string& text);
    // The part of the line now uncovered: whole characters, three bytes for each frame of the reveal.
    std::string shownText() const;
    // The font of the image shown ("" before any).
    std::string fontName() const;

private:
    MessageLine() = default;
    LineImage* image() const;
};

}  // namespace story
