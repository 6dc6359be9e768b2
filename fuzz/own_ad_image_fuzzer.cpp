// The bytes of a downloaded own-ad image, through what the title does with an answer of the ad
// server: the header's size read and checked, then the decode into a texture. A picture file of
// the assets goes through the same header reading and decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/image.h"
#include "engine/render/image_size.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "fuzz_check.h"
#include "host/own_ads.h"

namespace {

void checkPixels(const eng::Image& image) {
    fuzz_check::require(image.width > 0 && image.height > 0, "a decoded image has no pixels");
    fuzz_check::require(eng::imageSizeProblem({static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)})
                            .empty(),
                        "an image beyond the limits was decoded");
    fuzz_check::require(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4,
                        "decoded pixels do not match their size");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setLevel(eng::LogLevel::Off);
    static eng::HeadlessPlatform platform;  // the director the ad's menu is placed in
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::HttpResponse answer;
    answer.ok = true;
    answer.status = 200;
    answer.body.assign(reinterpret_cast<const char*>(data), size);
    if (makeOwnAdButton(kOwnAds[0], answer, [](eng::Node*) {})) {
        const std::optional<eng::ImageSize> declared = eng::readImageSize(answer.body);
        fuzz_check::require(declared && declared->width <= kMaxOwnAdSide && declared->height <= kMaxOwnAdSide,
                            "an own ad was made from an image beyond its limits");
        eng::Texture2D* texture = eng::TextureCache::instance().find(kOwnAds[0].name);
        fuzz_check::require(texture != nullptr, "an own ad's button has no texture");
        checkPixels(texture->pixels());
    }
    eng::Image image;
    std::string error;
    if (eng::decodeImage(answer.body, image, error)) checkPixels(image);
    else fuzz_check::require(!error.empty(), "a refused image has no reason");
    eng::AutoreleasePool::current().drain();
    eng::TextureCache::instance().clear();
    return 0;
}
