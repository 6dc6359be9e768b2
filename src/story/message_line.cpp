/*
 * Shows one line of story text as a sprite texture: setString() makes a LineImage of the whole
 * text, and shownText() works back from the width of the texture rectangle to the characters on
 * view.
 */
#include "story/message_line.h"

#include <cmath>
#include <utility>

#include "app/game_label.h"
#include "engine/render/text.h"
#include "story/line_cutter.h"

namespace story {

// The base is built before text_, so the key is made from the text before it is moved away.
LineImage::LineImage(std::string text, const eng::TextStyle& style, eng::Size size)
    : eng::Texture2D("line:" + text, size, false), text_(std::move(text)), fontName_(style.fontName) {
    setPixelSource(eng::renderSoon(text_, style));
}

// In the font and at the size of the label font rule, measured as a label is.
LineImage* LineImage::create(const std::string& text) {
    const eng::TextStyle style{game_label::fontName(text), game_label::fontSize(kStoryFontSize), eng::TextAlign::Left};
    auto* image = new LineImage(text, style, eng::textBackend().measure(text, style));
    image->autorelease();
    return image;
}

MessageLine* MessageLine::create() {
    auto* line = new MessageLine;
    // Gives the new line an image from the start, even if its text is blank.
    line->setString("");
    line->autorelease();
    return line;
}

void MessageLine::setString(const std::string& text) { setTexture(LineImage::create(text)); }

LineImage* MessageLine::image() const { return dynamic_cast<LineImage*>(texture()); }

std::string MessageLine::shownText() const {
    const LineImage* shown = image();
    if (!shown) return {};
    const std::string& text = shown->text();
    const float fullWidth = shown->size().width;
    const float width = textureRect().size.width;
    // Also keeps a text of zero width out of the division below.
    if (fullWidth <= 0 || width >= fullWidth) return text;
    // Counts three bytes a character: 48 bytes at half width give 0.5 * 48 / 3 = 8 characters, a
    // cut at byte 24. In mixed text that byte may fall inside a character, so the cut then moves
    // back to its start.
    const auto characters = static_cast<std::size_t>(std::lround(width / fullWidth * text.size() / 3));
    return text.substr(0, characterBoundaryAtOrBefore(text, characters * 3));
}

std::string MessageLine::fontName() const {
    const LineImage* shown = image();
    return shown ? shown->fontName() : std::string();
}

}  // namespace story
