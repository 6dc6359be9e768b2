// The image codec seam in the browser build, for pictures that come as bytes (the own ads over
// HTTP). The browser decodes them as they arrive (the fetch hands their pixels over with their
// bytes), so the page carries no decoder of its own; picture files are decoded by the browser from
// their address (web_renderer.h). The page writes no files.
#pragma once

#include <deque>

#include "engine/render/image_codec.h"

namespace eng {

class PageImageCodec final : public ImageCodec {
public:
    // The pixels the browser decoded from `bytes`, given once by decode() when it is asked for them.
    void decoded(std::string bytes, Image image);
    // The pixels of bytes the browser decoded; other bytes are refused.
    bool decode(const std::string& bytes, Image& out, std::string& error) override;
    bool writePng(const Image& image, const std::string& path, std::string& error) override;

private:
    struct Decoded {
        std::string bytes;
        Image image;
    };
    std::deque<Decoded> decoded_;  // the latest few, should some never be asked for
};

PageImageCodec& pageImageCodec();

}  // namespace eng
