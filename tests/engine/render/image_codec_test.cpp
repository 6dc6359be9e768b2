#include "engine/render/image_codec.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/render/image_size.h"
#include "support/image_bytes.h"

namespace {

using eng::Image;

// Hands back an image of the size it is given, and counts the calls.
class SizedCodec final : public eng::ImageCodec {
public:
    bool decode(const std::string&, Image& out, std::string&) override {
        ++decodes;
        out.width = width;
        out.height = height;
        // Casting the width first makes the whole product a size_t. The default 2 x 3 gives 24
        // bytes.
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        return true;
    }
    bool writePng(const Image&, const std::string&, std::string& error) override {
        error = "not here";
        return false;
    }

    // The default size differs from the 4 x 4 of `small`, so a 2 x 3 result can only have come
    // from this codec.
    int width = 2;
    int height = 3;
    int decodes = 0;
};

// The desktop's codec is given back to the other tests of this program.
class ImageCodecTest : public ::testing::Test {
protected:
    // The picture is made by the desktop's codec, before the test's takes over.
    void SetUp() override {
        oversize = image_bytes::pngClaiming(eng::kMaxImageSide + 1, 4);
        small = image_bytes::png(4, 4);
        // Registered by address, so TearDown has to replace it before this fixture and its codec
        // are destroyed.
        eng::setImageCodec(&codec);
    }
    void TearDown() override { eng::setImageCodec(&eng::sdlImageCodec()); }

    SizedCodec codec;
    std::string oversize;
    std::string small;
};

TEST_F(ImageCodecTest, DecodingGoesThroughTheRegisteredCodec) {
    Image image;
    std::string error;
    ASSERT_TRUE(eng::decodeImage(small, image, error)) << error;
    EXPECT_EQ(codec.decodes, 1);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 3);
    EXPECT_FALSE(eng::writePng(image, "/tmp/unused.png", error));
    EXPECT_EQ(error, "not here");
}

TEST_F(ImageCodecTest, AnOversizeHeaderIsRefusedBeforeTheCodecIsAsked) {
    Image image;
    std::string error;
    EXPECT_FALSE(eng::decodeImage(oversize, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(codec.decodes, 0);
}

TEST_F(ImageCodecTest, AnOversizeDecodedImageIsRefused) {
    // The header of `small` says 4 x 4 and passes, so the codec is called once. Its answer, one
    // pixel past the largest side, must then be refused by a second check on the decoded size.
    codec.width = static_cast<int>(eng::kMaxImageSide) + 1;
    codec.height = 1;
    Image image;
    std::string error;
    EXPECT_FALSE(eng::decodeImage(small, image, error));
    EXPECT_EQ(codec.decodes, 1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image.width, 0) << "the refused pixels are not handed out";
}

TEST_F(ImageCodecTest, DataOfNoDecodedFormatNeverReachesTheCodec) {
    // The array holds zero bytes, so the string below is built with an explicit length: `sizeof
    // kGif - 1` keeps all 14 bytes and drops only the terminator.
    static const char kGif[] = "GIF89a\x02\x00\x03\x00\x00\x00\x00;";  // a 2 x 3 GIF's header
    for (const std::string& bytes : {std::string("any bytes"), std::string("<svg xmlns='x'/>"),
                                    std::string(kGif, sizeof kGif - 1)}) {
        Image image;
        std::string error;
        EXPECT_FALSE(eng::decodeImage(bytes, image, error)) << bytes;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(codec.decodes, 0);
}

TEST_F(ImageCodecTest, WithoutACodecNothingDecodes) {
    // Clearing the registration affects the whole program until TearDown registers the desktop's
    // codec again.
    eng::setImageCodec(nullptr);
    Image image;
    std::string error;
    EXPECT_FALSE(eng::decodeImage(small, image, error));
    EXPECT_EQ(error, "no image codec on this platform");
    EXPECT_FALSE(eng::writePng(image, "/tmp/unused.png", error));
    EXPECT_EQ(error, "no image codec on this platform");
}

}  // namespace
