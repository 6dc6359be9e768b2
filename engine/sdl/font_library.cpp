/*
 * Fills a table of SDL2_ttf function pointers by name from the shared library and hands out one
 * table for the whole process.
 */
#include "engine/sdl/font_library.h"

#include "engine/shared_library/shared_library.h"

namespace eng::ttf {

bool load(const char* file, Library& out, std::string& error) {
    // Nothing checks that a name matches the member beside it: a mismatch would call the wrong
    // function.
    return loadFunctions(file, "the text", out, error, [](SharedLibrary& library, Library& lib) {
        library.find("TTF_Init", lib.init);
        library.find("TTF_Quit", lib.quit);
        library.find("TTF_OpenFont", lib.openFont);
        library.find("TTF_CloseFont", lib.closeFont);
        library.find("TTF_SizeUTF8", lib.sizeUtf8);
        library.find("TTF_FontLineSkip", lib.lineSkip);
        library.find("TTF_RenderUTF8_Blended", lib.renderUtf8Blended);
    });
}

const Library* library(std::string& error) {
    // A function's static is initialised once even when several threads arrive together.
    static LoadedOnFirstUse<Library> ttf(kLibraryFile, load);
    return ttf.get(error);
}

}  // namespace eng::ttf
