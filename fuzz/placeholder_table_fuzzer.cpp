// The placeholder table (assets/placeholder_sizes.tsv): a malformed line is refused naming the
// file and line, and every size the table gives a picture stays within what a placeholder may be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "fuzz_check.h"

namespace {

// The shipped pictures' names, and a few the table's patterns are written for.
std::vector<std::string>& pictureNames() {
    static std::vector<std::string> names;
    return names;
}

bool withinBounds(eng::Size size) {
    auto side = [](float s) { return s > 0 && s <= eng::kMaxPlaceholderSide; };
    return side(size.width) && side(size.height);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setLevel(eng::LogLevel::Off);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ESCAPE1_SOURCE_DIR "/assets/pictures", ec))
        pictureNames().push_back(entry.path().filename().string());
    for (const char* name : {"bg3-1-7a-3b-1aArm.png", "novel_arrow.png", "missing.png", "", "*"})
        pictureNames().push_back(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::TextureCache cache;
    std::string error;
    if (!cache.parsePlaceholderTable(text, "placeholder_sizes.tsv", error))
        fuzz_check::require(error.starts_with("placeholder_sizes.tsv:"), "the message does not name the file");
    for (const std::string& name : pictureNames()) {
        const eng::Size size = cache.placeholderSize(name);
        fuzz_check::require(withinBounds(size), "a placeholder size is not above 0 and at most 4096 a side");
    }
    // The pixels of one placeholder, kept small so that each input stays quick.
    const eng::Size first = cache.placeholderSize(pictureNames().front());
    if (first.width * first.height <= 256 * 256) {
        const eng::Image image = eng::makePlaceholderImage(pictureNames().front(), first);
        fuzz_check::require(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4,
                            "placeholder pixels do not match their size");
    }
    return 0;
}
