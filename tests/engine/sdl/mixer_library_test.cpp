// SDL2_mixer is loaded when the sound starts; a library that cannot be loaded is named in the
// message, and the system's has every function the audio backend calls.
#include "engine/sdl/mixer_library.h"

#include <gtest/gtest.h>

namespace {

TEST(MixerLibrary, TheSystemsLibraryHasEveryFunction) {
    eng::mixer::Library lib{};
    std::string error;
    ASSERT_TRUE(eng::mixer::load(eng::mixer::kLibraryFile, lib, error)) << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(lib.querySpec(&rate, &format, &channels), 0) << "the mixer answers: no device is open yet";
}

TEST(MixerLibrary, ALibraryThatCannotBeLoadedIsNamed) {
    eng::mixer::Library lib{};
    std::string error;
    EXPECT_FALSE(eng::mixer::load("libescape1-no-such-mixer.so.0", lib, error));
    EXPECT_NE(error.find("libescape1-no-such-mixer.so.0"), std::string::npos) << error;
    EXPECT_NE(error.find("sound"), std::string::npos) << error;
}

TEST(MixerLibrary, SdlItselfIsNotTheMixer) {
    eng::mixer::Library lib{};
    std::string error;
    EXPECT_FALSE(eng::mixer::load("libSDL2-2.0.so.0", lib, error));
    EXPECT_NE(error.find("Mix_Init"), std::string::npos) << error;
}

}  // namespace
