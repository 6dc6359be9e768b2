// The story layer over the room: plays the story page whose number the room wrote to
// "messageProgress", one step per message in the text box, taking every touch while it is up.
// Tapping past the last step closes it; pages 301 and 327 then tell the room what comes next.
#pragma once

#include <string>

#include "story/story_catalogue.h"
#include "story/text_box.h"

class Escape1NovelLayer : public story::TextBoxLayer {
public:
    static constexpr int kTouchCoverTag = 1, kTouchCoverZ = 0;
    static constexpr int kLargeImageTag = 5, kLargeImageZ = 2;
    // frame, arrow, portrait, name, then the top, middle and bottom lines: {z, tag}
    static constexpr story::TextBoxLayout kLayout{{3, 2}, {7, 3}, {4, 4}, {6, 9}, {{{5, 6}, {5, 7}, {5, 8}}}};
    static constexpr const char* kReturnMessage = "Escape1NovelLayerreturnMessage";

    // Null when "messageProgress" names no page: there is nothing to open.
    static Escape1NovelLayer* create();
    Escape1NovelLayer() : TextBoxLayer(kLayout) {}
    const char* className() const override { return "Escape1NovelLayer"; }

    bool init() override;
    // Reads "messageProgress" and shows step `pageStep` of that page; a number without a page closes
    // the layer (on reuse), so that the room is not left without touches.
    void makeNovel() override;
    // The builder of every page of the catalogue.
    void makeNovel0StoryLayer(const story::CataloguePage& page);
    void makeBackGround();
    // The large picture in the middle of the screen.
    void makeCharah(const std::string& file);
    // Closes the page: touches back to the room, the page's notification, the layer removed.
    void returnLayer();
    // On kReturnMessage: plays the page now in "messageProgress" again from `pageStep`.
    void returnMessage();

    int currentProgress() const { return currentProgress_; }
    const std::string& portraitImage() const { return portraitImage_; }
    const std::string& speakerName() const { return speakerName_; }
    const std::string& messageText() const { return messageText_; }

    bool isOverlay() const override { return true; }
    void describe(nlohmann::json& state) const override;
    char readHost() const override { return 'L'; }
    int readNumber() const override { return currentProgress_; }

private:
    // Reads "messageProgress" into currentProgress; null, with a warning, when it names no page.
    const story::CataloguePage* selectedPage();

    int currentProgress_ = 0;
    std::string portraitImage_;
    std::string speakerName_;
    std::string messageText_;
};
