// A text label: text, font name and size; its content size comes from the text backend's metrics.
#pragma once

#include <functional>
#include <string>

#include "engine/render/text.h"
#include "engine/scene/node.h"

namespace eng {

class Texture2D;

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    const char* className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setString(const std::string& text);
    const std::string& fontName() const { return style_.fontName; }
    void setFontName(const std::string& name);
    float fontSize() const { return style_.fontSize; }
    void setFontSize(float size);
    void setHorizontalAlignment(TextAlign align);
    TextAlign horizontalAlignment() const { return style_.align; }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Label(const std::string& text, const std::string& fontName, float fontSize);
    void relayout();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture2D> rendered_;  // made on first draw after a change
    bool renderedValid_ = false;
    std::function<Image()> render_;  // the render begun by the last change, until a draw takes it
    unsigned faces_ = 0;  // the text backend's faces it was measured in
};

}  // namespace eng
