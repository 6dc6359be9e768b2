// The font map (assets/font_map.json): any text is either refused with a message naming the file,
// leaving the map as it was, or read whole; the game's font names then resolve without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/render/text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::FileUtils::instance().setSearchPaths({ESCAPE1_SOURCE_DIR "/assets"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::FontMap map;
    map.set("kept", {"kept.ttf"});
    std::string error;
    if (!map.parse(text, "font_map.json", error)) {
        fuzz_check::require(error.starts_with("font_map.json: "), "the message does not name the file");
        fuzz_check::require(map.entries().size() == 1 && map.entries().count("kept"), "a refused map changed the map");
        return 0;
    }
    for (const char* name : {"arial", "fonts/ipamp.ttf", "", "*", "no such font"}) (void)map.resolve(name);
    for (const auto& [name, files] : map.entries()) (void)map.resolve(name);
    return 0;
}
