// The pictures the game ships: every file name that the game's tables and code ask for has its
// picture in assets/pictures, made at twice the size the game draws it, and the set stays within
// what the browser build may download.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/texture_cache.h"
#include "room/view_catalogue.h"
#include "state/item_catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = ESCAPE1_SOURCE_DIR;
const fs::path kPictures = kSource / "assets" / "pictures";
constexpr int kPixelsPerPoint = 2;

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Width and height from a PNG's header; zero when the file is not a PNG.
PngSize pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head)) return {};
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    return {be(16), be(20)};
}

std::vector<std::string> missingOf(const std::set<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!fs::exists(kPictures / name)) missing.push_back(name);
    return missing;
}

// Every "….png" written in the game's sources: the names its tables and code ask for as they stand.
std::set<std::string> pngLiteralsInSources() {
    static const std::regex kLiteral(R"re("([A-Za-z0-9_\-]+\.png)")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), kLiteral), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// The counters' digit pictures: "riddle" + set + "button" + k + "count" + d + ".png" for every
// button k and every digit d the counter can show (a digit of 0 hides the picture).
struct Counter {
    int set;
    int buttons;
    int ring;
};
constexpr Counter kCounters[] = {{2, 3, 4}, {5, 4, 10}, {3, 4, 15}, {6, 3, 10}};

std::set<std::string> counterPictures() {
    std::set<std::string> names;
    for (const Counter& c : kCounters)
        for (int k = 1; k <= c.buttons; ++k)
            for (int d = 1; d < c.ring; ++d)
                names.insert("riddle" + std::to_string(c.set) + "button" + std::to_string(k) + "count" +
                             std::to_string(d) + ".png");
    return names;
}

TEST(ShippedPicturesTest, EveryViewOfTheRoomHasItsBackgroundAndItsPictureNodes) {
    std::set<std::string> names;
    for (const room::View& view : room::allViews()) {
        names.insert(std::string(view.background));
        for (const room::NodeRow& node : view.nodes)
            if (node.kind == room::NodeKind::Picture) names.insert(std::string(node.picture));
    }
    EXPECT_GT(names.size(), 190u);
    EXPECT_EQ(missingOf(names), std::vector<std::string>{});
}

TEST(ShippedPicturesTest, EveryCounterDigitHasItsPicture) {
    const std::set<std::string> names = counterPictures();
    EXPECT_EQ(names.size(), 9u + 36u + 56u + 27u);
    EXPECT_EQ(missingOf(names), std::vector<std::string>{});
}

TEST(ShippedPicturesTest, EveryItemHasItsPicture) {
    std::set<std::string> names;
    for (const state::CatalogueItem& item : state::itemCatalogue()) names.insert(std::string(item.name) + ".png");
    EXPECT_EQ(names.size(), 41u);
    EXPECT_EQ(missingOf(names), std::vector<std::string>{});
}

TEST(ShippedPicturesTest, EveryPictureNamedInTheGamesSourcesExists) {
    const std::set<std::string> names = pngLiteralsInSources();
    // spot checks that the scan reads the tables: a wall, a portrait-free screen, a key of the code
    EXPECT_TRUE(names.count("bg3-4b.png"));
    EXPECT_TRUE(names.count("mainframe2.png"));
    EXPECT_TRUE(names.count("riddle1row3button4.png"));
    EXPECT_EQ(missingOf(names), std::vector<std::string>{});
}

// Every picture file shipped, the language folders' forms (assets/pictures/en/NAME.png) with them.
std::vector<fs::path> shippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kPictures))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(ShippedPicturesTest, PicturesAreMadeAtTwiceTheirSize) {
    std::vector<std::string> wrong;
    for (const fs::path& file : shippedFiles()) {
        const PngSize size = pngSize(file);
        if (size.width == 0 || size.width % kPixelsPerPoint != 0 || size.height % kPixelsPerPoint != 0)
            wrong.push_back(file.lexically_relative(kPictures).string() + " " + std::to_string(size.width) + "x" +
                            std::to_string(size.height));
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(ShippedPicturesTest, EveryBackgroundOfTheRoomFillsTheWindow) {
    std::vector<std::string> wrong;
    for (const room::View& view : room::allViews()) {
        const PngSize size = pngSize(kPictures / std::string(view.background));
        if (size.width != 854u * kPixelsPerPoint || size.height != 480u * kPixelsPerPoint)
            wrong.push_back(std::string(view.background));
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// A picture a modder removes is drawn as a placeholder of the same size, so the layout stays.
TEST(ShippedPicturesTest, EveryPictureHasThePlaceholderSizeOfItsName) {
    eng::TextureCache cache;
    std::string error;
    ASSERT_TRUE(cache.loadPlaceholderTable((kSource / "assets" / "placeholder_sizes.tsv").string(), error)) << error;
    std::vector<std::string> wrong;
    for (const fs::path& file : shippedFiles()) {
        const PngSize size = pngSize(file);
        const eng::Size placeholder = cache.placeholderSize(file.filename().string());
        if (placeholder.width * kPixelsPerPoint != float(size.width) || placeholder.height * kPixelsPerPoint != float(size.height))
            wrong.push_back(file.lexically_relative(kPictures).string());
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(ShippedPicturesTest, TheSetStaysWithinItsDownloadBudget) {
    uintmax_t bytes = 0;
    for (const fs::path& file : shippedFiles()) bytes += fs::file_size(file);
    EXPECT_LE(bytes, 40u * 1000 * 1000);
}

}  // namespace
