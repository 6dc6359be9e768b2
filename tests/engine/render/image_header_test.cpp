// Image sizes read from headers, checked against files the image library wrote and decodes.
#include "engine/render/image_size.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "support/image_bytes.h"

namespace {

// One picture to write and read back: the encoder's format name and the size asked for.
struct Written {
    const char* format;
    int width, height;
};

class ImageHeaderTest : public testing::TestWithParam<Written> {};

// The header's size is compared with the size asked for and with the decoder's, so the reader and
// the decoder cannot drift apart unnoticed.
TEST_P(ImageHeaderTest, GivesTheSizeThatTheDecoderFinds) {
    const Written& w = GetParam();
    const std::string bytes = image_bytes::encoded(w.width, w.height, w.format);
    std::optional<eng::ImageSize> size = eng::readImageSize(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, uint32_t(w.width));
    EXPECT_EQ(size->height, uint32_t(w.height));
    eng::Image decoded;
    std::string error;
    ASSERT_TRUE(eng::decodeImage(bytes, decoded, error)) << error;
    EXPECT_EQ(uint32_t(decoded.width), size->width);
    EXPECT_EQ(uint32_t(decoded.height), size->height);
}

// Width and height differ in each case, so swapping them would fail. The side of 300 needs two
// bytes (0x012c), which shows up a reader that takes only the low one.
INSTANTIATE_TEST_SUITE_P(Formats, ImageHeaderTest,
                         testing::Values(Written{"png", 150, 75}, Written{"png", 1, 300}, Written{"jpg", 120, 64},
                                         Written{"jpg", 33, 17}, Written{"bmp", 40, 30}),
                         [](const auto& info) {
                             // Gives names such as "png150x75". They must be unique and hold only
                             // letters, digits and underscores, so a new case needs a format and
                             // size not yet listed.
                             return std::string(info.param.format) + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Plain tests may share the suite name because the parameterised ones are registered under
// "Formats/ImageHeaderTest". The bytes 2c 01 read low byte first are 0x012c, which is 300.
TEST(ImageHeaderTest, ReadsAGifScreenSize) {
    // "GIF89a", width 300, height 2 (little endian), then the rest of a header.
    const std::string gif("GIF89a\x2c\x01\x02\x00\xf0\x00\x00", 13);
    std::optional<eng::ImageSize> size = eng::readImageSize(gif);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300u);
    EXPECT_EQ(size->height, 2u);
}

// The shortest header that holds a BMP's size: 26 bytes, the height negative for rows stored top down.
TEST(ImageHeaderTest, ReadsTheSizeFromTheShortestBmpHeader) {
    // Two signature bytes and 16 of filler put the width at offset 18 and the height at offset 22.
    std::string bmp = "BM" + std::string(16, '\0');
    bmp += std::string("\x40\x01\x00\x00", 4);  // 320
    bmp += std::string("\xce\xff\xff\xff", 4);  // -50
    ASSERT_EQ(bmp.size(), 26u);
    std::optional<eng::ImageSize> size = eng::readImageSize(bmp);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 320u);
    EXPECT_EQ(size->height, 50u);
    // One byte less cuts the height's last byte off, so no size may be given.
    EXPECT_FALSE(eng::readImageSize(bmp.substr(0, 25)));
}

TEST(ImageHeaderTest, GivesTheClaimedSizeOfAnAbsurdHeaderWithoutDecodingIt) {
    // readImageSize reports what the header claims, even far over the engine's limits; judging the
    // size is left to imageSizeProblem.
    std::optional<eng::ImageSize> size = eng::readImageSize(image_bytes::pngClaiming(100000, 0x7fffffff));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 100000u);
    EXPECT_EQ(size->height, 0x7fffffffu);
}

TEST(ImageHeaderTest, NothingForDataThatIsNoImageOrIsCutShort) {
    const std::string png = image_bytes::png(8, 8);
    const std::string jpg = image_bytes::encoded(8, 8, "jpg");
    // The 20 bytes of PNG end right after the width, before the height. The JPEG bytes written out
    // hold a segment length of 1, less than the two bytes the length field itself takes. The last
    // GIF stops after its signature.
    for (const std::string& bytes : {std::string(), std::string("garbage bytes, no picture at all"),
                                     std::string("<html>Not Found</html>"), png.substr(0, 20), jpg.substr(0, 3),
                                     std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::string("GIF89a", 6)}) {
        EXPECT_FALSE(eng::readImageSize(bytes)) << testing::PrintToString(bytes);
    }
}

}  // namespace
