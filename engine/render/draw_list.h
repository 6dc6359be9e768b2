// A frame's drawing, kept to be drawn again later (a screenshot of the last frame on demand).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

// Records every call of a frame; beginFrame forgets the previous one. The textures are held until then.
class DrawList : public Renderer {
public:
    void beginFrame() override { commands_.clear(); }
    void drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) override;
    void drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

    // Draws the recorded frame into `target`, from its beginFrame to its endFrame.
    void replay(Renderer& target) const;
    size_t size() const { return commands_.size(); }

private:
    enum class Kind { Texture, ColorQuad, PushClip, PopClip };
    struct Command {
        Kind kind;
        RefPtr<Texture2D> texture;
        Rect rect;  // texture source, or the clip
        Affine transform;
        Size size;
        Color4B colors[4];
    };
    std::vector<Command> commands_;
};

}  // namespace eng
