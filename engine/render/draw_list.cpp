/*
 * Turns each drawing call into a command on one ordered list, which replay() later feeds to
 * another renderer.
 */
#include "engine/render/draw_list.h"

namespace eng {

void DrawList::drawTexture(Texture2D& texture, const Rect& source, const Affine& transform, Color4B modulate) {
    // Only colors[0] carries the modulate; replay() reads no other corner for this kind.
    commands_.push_back(Command{Kind::Texture, RefPtr<Texture2D>(&texture), source, transform, {}, {modulate}});
}

void DrawList::drawColorQuad(const Affine& transform, Size size, const Color4B corners[4]) {
    commands_.push_back(
        Command{Kind::ColorQuad, {}, {}, transform, size, {corners[0], corners[1], corners[2], corners[3]}});
}

void DrawList::pushClip(const Rect& designRect) { commands_.push_back(Command{Kind::PushClip, {}, designRect, {}, {}, {}}); }

void DrawList::popClip() { commands_.push_back(Command{Kind::PopClip, {}, {}, {}, {}, {}}); }

// Recorded order is kept, since a clip affects the draws that follow it. The target must not be
// this same list: its beginFrame() would clear the commands before the loop.
void DrawList::replay(Renderer& target) const {
    target.beginFrame();
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Kind::Texture: target.drawTexture(*c.texture, c.rect, c.transform, c.colors[0]); break;
            case Kind::ColorQuad: target.drawColorQuad(c.transform, c.size, c.colors); break;
            case Kind::PushClip: target.pushClip(c.rect); break;
            case Kind::PopClip: target.popClip(); break;
        }
    }
    target.endFrame();
}

}  // namespace eng
