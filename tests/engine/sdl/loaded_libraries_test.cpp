// SDL2_ttf and SDL2_mixer are loaded when first needed: the system's have every function the
// backends call, and a library that cannot be loaded, or is not the one asked for, is named.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/font_library.h"
#include "engine/sdl/mixer_library.h"

namespace {

// Each library's loader, tried on `file`.
struct Loader {
    const char* name;
    const char* systemFile;
    const char* user;           // in the message of a library that cannot be loaded
    const char* firstFunction;  // the one a library without any of them is said to lack
    bool (*load)(const char* file, std::string& error);
};

template <typename Library, bool (*Load)(const char*, Library&, std::string&)>
bool tryLoad(const char* file, std::string& error) {
    Library lib{};
    return Load(file, lib, error);
}

const Loader kLoaders[] = {
    {"ttf", "libSDL2_ttf-2.0.so.0", "text", "TTF_Init", tryLoad<eng::ttf::Library, eng::ttf::load>},
    {"mixer", "libSDL2_mixer-2.0.so.0", "sound", "Mix_Init", tryLoad<eng::mixer::Library, eng::mixer::load>},
};

TEST(LoadedLibraries, TheSystemsHaveEveryFunctionAndFaultsAreNamed) {
    for (const Loader& loader : kLoaders) {
        SCOPED_TRACE(loader.name);
        std::string error;
        EXPECT_TRUE(loader.load(loader.systemFile, error)) << error;
        error.clear();
        EXPECT_FALSE(loader.load("libescape1-no-such-library.so.0", error));
        EXPECT_NE(error.find("libescape1-no-such-library.so.0"), std::string::npos) << error;
        EXPECT_NE(error.find(loader.user), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(loader.load("libSDL2-2.0.so.0", error)) << "SDL itself is neither";
        EXPECT_NE(error.find(loader.firstFunction), std::string::npos) << error;
    }
}

TEST(LoadedLibraries, TheLoadedFunctionsAnswer) {
    eng::ttf::Library ttf{};
    eng::mixer::Library mixer{};
    std::string error;
    ASSERT_TRUE(eng::ttf::load(eng::ttf::kLibraryFile, ttf, error)) << error;
    ASSERT_TRUE(eng::mixer::load(eng::mixer::kLibraryFile, mixer, error)) << error;
    ASSERT_EQ(ttf.init(), 0);
    EXPECT_EQ(ttf.openFont("/nonexistent/escape1-no-such-face.ttf", 12), nullptr);
    ttf.quit();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(mixer.querySpec(&rate, &format, &channels), 0) << "no device is open yet";
}

}  // namespace
