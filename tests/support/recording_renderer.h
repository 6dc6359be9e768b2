// A renderer that writes down every drawing call, for tests of what a frame draws and in what order.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

class RecordingRenderer : public eng::Renderer {
public:
    struct Call {
        std::string op;           // "texture", "quad", "pushClip", "popClip"
        std::string texture;      // the texture's name, for "texture"
        eng::Rect rect;           // source rectangle, or the clip rectangle
        eng::Affine transform;
        eng::Color4B color;       // modulate colour, or the first corner of a quad
    };

    void beginFrame() override { calls.clear(); }
    void drawTexture(eng::Texture2D& texture, const eng::Rect& source, const eng::Affine& transform,
                     eng::Color4B modulate) override {
        calls.push_back({"texture", texture.name(), source, transform, modulate});
    }
    void drawColorQuad(const eng::Affine& transform, eng::Size size, const eng::Color4B corners[4]) override {
        calls.push_back({"quad", "", eng::Rect(0, 0, size.width, size.height), transform, corners[0]});
    }
    void pushClip(const eng::Rect& rect) override { calls.push_back({"pushClip", "", rect, {}, {}}); }
    void popClip() override { calls.push_back({"popClip", "", {}, {}, {}}); }

    // The names of the textures drawn, in order.
    std::vector<std::string> textures() const {
        std::vector<std::string> names;
        for (const Call& c : calls)
            if (c.op == "texture") names.push_back(c.texture);
        return names;
    }
    // The operations in order, texture draws written as their texture's name.
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.op == "texture" ? c.texture : c.op);
        return out;
    }

    std::vector<Call> calls;  // of the last frame
};
