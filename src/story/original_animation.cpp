#include "story/original_animation.h"

#include <utility>

#include "engine/core/log.h"
#include "story/message_line.h"

eng::Action* OriginalAnimation::novelArrowAnimation() {
    return eng::RepeatForever::create(eng::Sequence::create({eng::FadeOut::create(1), eng::FadeIn::create(1)}));
}

eng::Animate* OriginalAnimation::MessageAnimation(const std::string& text, float pace) {
    const int length = static_cast<int>(text.size());
    eng::log::debug("文字の長さ:%d", length);
    const int characters = static_cast<int>(static_cast<double>(length) / 3);
    eng::log::debug("文字の本当の長さ:%d", characters);

    story::LineImage* image = story::LineImage::create(text);
    const eng::Size size = image->size();
    const float widthPerByte = length > 0 ? size.width / static_cast<float>(length) : 0.0f;
    eng::Animation animation;
    animation.texture = image;
    animation.delayPerFrame = kRevealFrameSeconds * pace;
    animation.frames.reserve(characters + 1);
    for (int k = 0; k < characters; ++k)
        animation.frames.emplace_back(0, 0, widthPerByte * static_cast<float>(k) * 3, size.height);
    // The last frame is the whole line, also when bytes beyond whole 3-byte characters (ASCII) would
    // leave its end covered; the empty text has one frame of no width.
    animation.frames.emplace_back(0, 0, length > 0 ? size.width : 0.0f, size.height);
    eng::log::debug("文字の回数:%d", characters);
    return eng::Animate::create(std::move(animation));
}
