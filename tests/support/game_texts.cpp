// Every test program reads the shipped text tables, as the game does at start, so that screens
// show their real texts; a test that needs other tables loads its own.
#include <gtest/gtest.h>

#include "app/game_text.h"

namespace {

class ShippedTexts : public testing::Environment {
public:
    void SetUp() override { game_text::load(ESCAPE1_SOURCE_DIR "/assets"); }
};

const testing::Environment* const kShippedTexts = testing::AddGlobalTestEnvironment(new ShippedTexts);

}  // namespace
