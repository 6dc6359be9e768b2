// What the decoder refuses before any pixel is decoded: formats the game has no use for, and PNG
// data whose chunks claim more bytes than there are. The files of fuzz/corpus/own_ad_image named
// here were found by fuzzing the own ads' image bytes: on each, the library's decoder asked for
// gigabytes, ran for seconds, or never returned.
#include "engine/render/image.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/image_bytes.h"

namespace {

std::string foundByFuzzing(const std::string& name) {
    std::ifstream in(std::string(ESCAPE1_SOURCE_DIR) + "/fuzz/corpus/own_ad_image/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A chunk of `type` claiming `length` bytes, holding `data`; the checksum is not checked before decoding.
std::string chunk(const std::string& type, uint32_t length, const std::string& data) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xff);
    return bytes + type + data + std::string(4, '\0');
}

// The signature and header chunk of a 4 x 4 PNG, then `rest`.
std::string pngHeaderThen(const std::string& rest) { return image_bytes::png(4, 4).substr(0, 33) + rest; }

struct Refused {
    const char* name;
    std::string bytes;
    const char* reason;
};

void expectRefused(const Refused& c) {
    eng::Image image;
    std::string error;
    EXPECT_FALSE(eng::decodeImage(c.bytes, image, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(image.width, 0) << c.name;
}

TEST(ImageDecode, RefusesWhatIsNoPngJpegOrBmpWithoutDecodingIt) {
    const Refused cases[] = {
        {"svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", "not a PNG, JPEG, GIF or BMP"},
        {"gimp", std::string("gimp xcf v011\0\0\0\x10\0\0\0\x10", 22), "not a PNG, JPEG, GIF or BMP"},
        {"empty", "", "not a PNG, JPEG, GIF or BMP image (0 bytes)"},
        {"whole gif", foundByFuzzing("pixel_1x1.gif"), "a GIF image, which is not decoded"},
        {"gif asking 2 GB", foundByFuzzing("gif_decoder_asks_2gb.gif"), "a GIF image, which is not decoded"},
        {"gif taking seconds", foundByFuzzing("gif_decoder_runs_for_seconds.gif"), "a GIF image, which is not decoded"},
        {"png cut in its header", image_bytes::png(4, 4).substr(0, 20), "the PNG header is cut short or damaged"},
    };
    for (const Refused& c : cases) expectRefused(c);
}

TEST(ImageDecode, RefusesAPngWhoseChunksRunPastItsData) {
    const Refused cases[] = {
        // 127 bytes whose transparency chunk claims 16 MB.
        {"decoder loops forever", foundByFuzzing("png_decoder_loops_forever.png"),
         "the PNG chunk at byte 48 claims 16777217 bytes, more than the data holds"},
        {"chunk claiming 4 GB", pngHeaderThen(chunk("IDAT", 0xffffffff, "x")), "claims 4294967295 bytes"},
        {"no end chunk", pngHeaderThen(chunk("tEXt", 3, "a=b")), "the PNG data ends before its end chunk"},
    };
    for (const Refused& c : cases) {
        expectRefused(c);
        // Only decoding looks at the chunks: the header alone is sound.
        EXPECT_EQ(eng::headerProblem(c.bytes), "") << c.name;
    }
}

TEST(ImageDecode, DecodesTheFormatsItReads) {
    for (const char* format : {"png", "jpg", "bmp"}) {
        const std::string bytes = image_bytes::encoded(7, 5, format);
        eng::Image image;
        std::string error;
        EXPECT_TRUE(eng::decodeImage(bytes, image, error)) << format << ": " << error;
        EXPECT_EQ(image.width, 7) << format;
        EXPECT_EQ(image.height, 5) << format;
        EXPECT_EQ(eng::headerProblem(bytes), "") << format;
    }
}

}  // namespace
