#include "story/message_line.h"

#include <cmath>
#include <utility>

#include "app/game_label.h"
#include "engine/render/text.h"
#include "story/line_cutter.h"

namespace story {

LineImage::LineImage(std::string text, std::string fontName, float fontSize, eng::Size size)
    : eng::Texture2D("line:" + text, size, false), text_(std::move(text)), fontName_(std::move(fontName)) {
    eng::TextStyle style{fontName_, fontSize, eng::TextAlign::Left};
    setPixelSource([text = text_, style] { return eng::textBackend().render(text, style); });
}

LineImage* LineImage::create(const std::string& text) {
    // A label made by the font rule gives the font and the size the line is drawn in.
    eng::Label* probe = game_label::create(text, kStoryFontSize);
    auto* image = new LineImage(text, probe->fontName(), probe->fontSize(), probe->contentSize());
    image->autorelease();
    return image;
}

MessageLine* MessageLine::create() {
    auto* line = new MessageLine;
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
    if (fullWidth <= 0 || width >= fullWidth) return text;
    const auto characters = static_cast<std::size_t>(std::lround(width / fullWidth * text.size() / 3));
    return text.substr(0, characterBoundaryAtOrBefore(text, characters * 3));
}

std::string MessageLine::fontName() const {
    const LineImage* shown = image();
    return shown ? shown->fontName() : std::string();
}

}  // namespace story
