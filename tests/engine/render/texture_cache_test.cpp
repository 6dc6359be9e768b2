/*
 * Checks how pictures get from files or raw bytes into the texture cache, when their pixels are
 * decoded, when textures are let go, and what stands in for a missing, broken or oversized
 * picture. The fixtures write small generated PNG files into two search folders, ask the
 * process-wide cache for them by name and compare sizes, pixels and warnings. Placeholder rules,
 * pixels per point and the byte budget are state shared through that cache, so the fixtures put
 * them back after a test. Budget tests decode pictures on purpose, because undecoded ones count
 * for nothing.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "engine/core/missing_files.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/asset_folder.h"
#include "support/image_bytes.h"
#include "support/log_capture.h"

namespace {

using eng::Image;
using eng::Size;
using eng::TextureCache;

// A picture with a different colour in each corner, so decoding errors show.
Image makeImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the whole product is worked out in size_t and not in int.
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Red rises from left to right and green from top to bottom. For a width of 5 the reds
            // are 0, 63, 127, 191 and 255. The max keeps a picture one pixel wide or high from
            // dividing by zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 77;
            // With full alpha, a format or decoder that drops or premultiplies alpha still gives
            // the same bytes, so whole buffers can be compared.
            p[3] = 255;
        }
    }
    return image;
}

// Goes through a file because writePng writes to a path. If the file cannot be read back the
// result is an empty string, which callers have to check for.
std::string pngBytes(const Image& image, const std::string& scratch) {
    std::string error;
    EXPECT_TRUE(eng::writePng(image, scratch, error)) << error;
    return eng::readWholeFile(scratch).value_or("");
}

std::string bmpBytes(const Image& image) {
    // The surface borrows the image's pixels without copying them, so the image must outlive it.
    // Saving only reads them, which makes the const_cast harmless. On a little-endian machine this
    // format lies in memory as R, G, B, A, the order of image.rgba.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    // The memory stream cannot grow, so the buffer is made large enough beforehand: the raw pixels
    // plus 1024 bytes for the BMP headers. A 12 x 7 picture gets 336 + 1024 = 1360 bytes.
    std::string buffer(static_cast<size_t>(image.width) * image.height * 4 + 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 leaves the stream open, because its position is still needed below.
    EXPECT_EQ(SDL_SaveBMP_RW(surface, rw, 0), 0) << SDL_GetError();
    // After the save the position is the length of the file, so the unused tail of the buffer is
    // cut off here.
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return buffer;
}

class TextureCacheTest : public testing::Test {
protected:
    // Settings left in the shared cache would change later tests: at two pixels a point, a picture
    // of 30 x 20 pixels would report 15 x 10.
    void TearDown() override {
        cache.setPlaceholderRules({});
        cache.setPixelsPerPoint(1);
    }
    // The ASSERT leaves only this helper when writing fails. The calling test is marked as failed
    // but runs on.
    void writeImage(const std::string& dir, const std::string& name, int width, int height) {
        std::string error;
        ASSERT_TRUE(eng::writePng(makeImage(width, height), assets.path(dir + "/" + name), error)) << error;
    }

    // Members are built in this order and destroyed in reverse, so the platform is there before
    // the asset folders and outlives them.
    eng::HeadlessPlatform platform;
    TextureCache& cache = TextureCache::instance();
    // The order of the names matters: "first" is searched before "second".
    AssetFolder assets{{"first", "second"}};
};

TEST_F(TextureCacheTest, ImageIsFoundOverTheSearchPathAndCachedByName) {
    writeImage("first", "bg-a.png", 30, 20);
    // The two files share a name but not a size, so the size alone tells which folder was read.
    writeImage("second", "bg-a.png", 40, 10);
    writeImage("second", "bg-b.png", 8, 6);
    eng::Texture2D* a = cache.addImage("bg-a.png");
    EXPECT_EQ(a->size(), Size(30, 20)) << "the first search directory wins";
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(cache.addImage("bg-a.png"), a) << "the second request is the cached texture";
    EXPECT_EQ(cache.find("bg-a.png"), a);
    // This picture exists only in the second folder, so the search has to go on after the first
    // one fails.
    EXPECT_EQ(cache.addImage("bg-b.png")->size(), Size(8, 6));
    // Four lookups of two names leave two entries. The exact count also needs the cache to be
    // empty when the test starts.
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, PicturesMadeAtTwiceTheirSizeKeepTheirSizeAndAllTheirPixels) {
    writeImage("first", "sharp.png", 40, 22);
    cache.setPixelsPerPoint(2);
    eng::Texture2D* texture = cache.addImage("sharp.png");
    // The size is in points, 40 / 2 = 20 and 22 / 2 = 11, while pixels() still gives the full 40 x
    // 22 picture.
    EXPECT_EQ(texture->size(), Size(20, 11));
    EXPECT_EQ(texture->pixels().width, 40);
    EXPECT_EQ(texture->pixels().height, 22);
    // image bytes from elsewhere (the own advertisements) are not the shipped art: one pixel a point
    std::string bytes = pngBytes(makeImage(40, 22), assets.path("scratch.png"));
    EXPECT_EQ(cache.addImageData("download/ad.png", bytes)->size(), Size(40, 22));
}

TEST_F(TextureCacheTest, ListsEachMissingFileOnceUntilCleared) {
    writeImage("first", "here.png", 4, 4);
    cache.addImage("gone-b.png");
    cache.addImage("gone-a.png");
    cache.addImage("gone-b.png");
    cache.addImage("here.png");
    // "gone-b.png" was asked for first and twice, yet it is expected once and after "gone-a.png":
    // the list is in name order, not in order of request. The picture that exists must not appear.
    EXPECT_EQ(eng::missing_files::list(eng::missing_files::Kind::Picture),
              (std::vector<std::string>{"gone-a.png", "gone-b.png"}));
    eng::missing_files::clear();
    EXPECT_TRUE(eng::missing_files::list(eng::missing_files::Kind::Picture).empty());
}

TEST_F(TextureCacheTest, DecodedPixelsAreThePicturesPixels) {
    Image original = makeImage(5, 4);
    std::string error;
    ASSERT_TRUE(eng::writePng(original, assets.path("first/px.png"), error)) << error;
    eng::Texture2D* texture = cache.addImage("px.png");
    const Image& pixels = texture->pixels();
    EXPECT_EQ(pixels.width, 5);
    EXPECT_EQ(pixels.height, 4);
    // Red changes only along x and green only along y, so flipped rows, mirrored columns or
    // swapped channels would all break this comparison.
    EXPECT_EQ(pixels.rgba, original.rgba);
}

TEST_F(TextureCacheTest, ImageBytesAreDecodedWhateverTheirFormatAndWhateverTheKey) {
    Image original = makeImage(12, 7);
    struct Case {
        const char* format;
        std::string bytes;
    };
    const Case cases[] = {{"png", pngBytes(original, assets.path("scratch.png"))}, {"bmp", bmpBytes(original)}};
    for (const Case& c : cases) {
        // An empty string means the encoding above failed. Stopping here keeps that from looking
        // like a decoding error.
        ASSERT_FALSE(c.bytes.empty()) << c.format;
        // The key says nothing about the format: it comes from the data.
        std::string key = std::string("download/ad-") + c.format + ".png";
        eng::Texture2D* texture = cache.addImageData(key, c.bytes);
        ASSERT_NE(texture, nullptr) << c.format;
        EXPECT_EQ(texture->size(), Size(12, 7)) << c.format;
        // BMP stores its rows from the bottom up and blue before red, so for that case equality
        // also proves that the decoder puts both back in order.
        EXPECT_EQ(texture->pixels().rgba, original.rgba) << c.format;
        EXPECT_EQ(cache.find(key), texture) << c.format;
    }
}

TEST_F(TextureCacheTest, BytesThatAreNoImageGiveNullAndAWarningNamingTheKey) {
    LogCapture log;
    // The last case starts with a proper PNG signature, so looking at the first eight bytes is not
    // enough to reject it.
    const std::string cases[] = {"", "not an image at all", std::string("\x89PNG\r\n\x1a\n", 8) + "truncated"};
    for (const std::string& bytes : cases) {
        // Cleared for each case, so that the count below means one warning per failed call and not
        // a running total.
        log.warnings.clear();
        EXPECT_EQ(cache.addImageData("ad-image", bytes), nullptr);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("ad-image"), std::string::npos) << log.warnings[0];
    }
    // A failed decode must leave no entry behind, or a later lookup would find a texture without a
    // picture.
    EXPECT_EQ(cache.find("ad-image"), nullptr);
}

TEST_F(TextureCacheTest, PurgeDropsOnlyTexturesThatNoNodeUses) {
    writeImage("first", "used.png", 4, 4);
    writeImage("first", "unused.png", 4, 4);
    // The sprite is in no scene. Being alive and holding the texture is enough to count as a use.
    eng::RefPtr<eng::Sprite> sprite(eng::Sprite::create("used.png"));
    cache.addImage("unused.png");
    eng::Sprite* swapped = eng::Sprite::create("unused.png");
    // The node is kept alive on purpose: "unused.png" can then become free only through the change
    // of texture, not through the node's end.
    eng::RefPtr<eng::Sprite> holdSwapped(swapped);
    swapped->setTexture("used.png");  // no longer uses "unused.png"
    platform.runFrame();
    eng::Director::instance().purgeCachedData();
    EXPECT_NE(cache.find("used.png"), nullptr);
    EXPECT_EQ(cache.find("unused.png"), nullptr);
    // The sprite and the cache must still share one texture object. Dropping it and loading it
    // again would give two.
    EXPECT_EQ(sprite->texture(), cache.find("used.png"));
}

// The cache's budget counts decoded pixels: four pictures of 4 x 4 pixels are 256 bytes.
class TextureBudgetTest : public TextureCacheTest {
protected:
    void SetUp() override {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writeImage("first", name, 4, 4);
    }
    // The budget goes back first, then the base class resets the rules and the scale.
    void TearDown() override {
        cache.setByteBudget(budget);
        TextureCacheTest::TearDown();
    }
    // Asked for and drawn (decoded) once, then used by no node.
    void show(const std::string& name) { cache.addImage(name)->pixels(); }
    // Read while the fixture is being constructed, before a test body can change the budget. The
    // base class's cache reference is already set by then.
    const size_t budget = cache.byteBudget();
};

TEST_F(TextureBudgetTest, TheLeastRecentlyAskedForUnusedTexturesGoFirst) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) show(name);
    EXPECT_EQ(cache.pixelBytes(), 256u);
    // The order from oldest to newest request is now b, c, d, a.
    cache.addImage("a.png");  // asked for again: now the most recent
    // 130 lies between two pictures (128 bytes) and three (192), so trimming has to drop exactly
    // two: b brings 256 down to 192, and c brings it to 128.
    cache.setByteBudget(130);
    // Called directly, as no frame runs here in which the director would do it.
    cache.trim();
    EXPECT_EQ(cache.pixelBytes(), 128u);
    const std::set<std::string> kept = {"a.png", "d.png"};
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        EXPECT_EQ(cache.find(name) != nullptr, kept.contains(name)) << name;
}

TEST_F(TextureBudgetTest, TexturesInUseAreNeverLetGoAndTheDirectorKeepsToTheBudgetEveryFrame) {
    eng::RefPtr<eng::Sprite> shown(eng::Sprite::create("a.png"));
    // Asking for the pixels decodes them, so this texture counts against the budget although it
    // may not be dropped.
    shown->texture()->pixels();
    show("b.png");
    cache.addImage("c.png");  // never drawn: only its size is known
    // With a budget of zero nothing fits, so whatever survives the frame does so because of its
    // use or because it was never decoded.
    cache.setByteBudget(0);
    platform.runFrame();
    EXPECT_EQ(cache.find("a.png"), shown->texture()) << "the sprite's texture was let go";
    EXPECT_EQ(shown->texture()->pixels().rgba, makeImage(4, 4).rgba);
    EXPECT_EQ(cache.find("b.png"), nullptr);
    EXPECT_NE(cache.find("c.png"), nullptr) << "undecoded textures cost the budget nothing";
    // What remains is the 64 bytes of "a.png". The budget is a target, and textures in use may
    // exceed it.
    EXPECT_EQ(cache.pixelBytes(), 64u);
}

TEST_F(TextureBudgetTest, APictureLetGoIsReadAgainWhenAskedFor) {
    show("b.png");
    cache.setByteBudget(0);
    cache.trim();
    // Without this check the request below could simply return the old texture, and nothing would
    // have been read again.
    ASSERT_EQ(cache.find("b.png"), nullptr);
    eng::Texture2D* again = cache.addImage("b.png");
    EXPECT_FALSE(again->isPlaceholder());
    EXPECT_EQ(again->pixels().rgba, makeImage(4, 4).rgba);
}

// The outgoing scene holds its textures until its fade is over; the purge that came with the change
// lets them go then.
TEST_F(TextureBudgetTest, APurgeWithASceneChangeLetsGoOfTheOutgoingScenesTexturesOnceItHasLeft) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* outgoing = eng::Scene::create();
    outgoing->addChild(eng::Sprite::create("a.png"));
    director.runWithScene(outgoing);
    // One frame makes the first scene the running one, so that the replacement below has a scene
    // to fade out.
    platform.runFrame();
    eng::Scene* incoming = eng::Scene::create();
    incoming->addChild(eng::Sprite::create("b.png"));
    director.replaceScene(incoming, 1.0f);
    // Asked for while the fade is still to come, when the outgoing scene's sprite still uses
    // "a.png".
    director.purgeCachedData();
    platform.runFrame();
    EXPECT_NE(cache.find("a.png"), nullptr) << "let go while its scene fades out";
    // Slightly longer than the fade of 1.0 second, so that it has surely ended. No second purge is
    // asked for: the single call above has to last until the scene has left.
    platform.runSeconds(1.1);
    EXPECT_EQ(cache.find("a.png"), nullptr);
    EXPECT_NE(cache.find("b.png"), nullptr);
}

TEST_F(TextureCacheTest, UndecodableFileGetsAPlaceholder) {
    assets.write("first/broken.png", "this is not a picture");
    LogCapture log;
    eng::Texture2D* texture = cache.addImage("broken.png");
    EXPECT_TRUE(texture->isPlaceholder());
    // A file that exists but cannot be decoded is warned about at once, unlike a missing file,
    // which is only noted in the list.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("broken.png"), std::string::npos);
}

// Headless play never draws, so it never pays for decoding: the size comes from the header.
TEST_F(TextureCacheTest, APicturesPixelsAreDecodedOnlyOnFirstUse) {
    writeImage("first", "lazy.png", 6, 3);
    eng::Texture2D* texture = cache.addImage("lazy.png");
    EXPECT_EQ(texture->size(), Size(6, 3));
    // This has to be asked before pixels(), because that call does the decoding.
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->pixels().rgba, makeImage(6, 3).rgba);
}

TEST_F(TextureCacheTest, APictureWhosePixelsCannotBeDecodedIsDrawnAsAPlaceholderOfItsSize) {
    std::string png;
    std::string error;
    ASSERT_TRUE(eng::writePng(makeImage(8, 4), assets.path("first/cut.png"), error)) << error;
    std::ifstream in(assets.path("first/cut.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold the whole header
    // and 7 bytes of what follows. The size can be read but the pixels cannot.
    assets.write("first/cut.png", png.substr(0, 40));  // the header, and not all of the pixels
    LogCapture log;
    eng::Texture2D* texture = cache.addImage("cut.png");
    EXPECT_EQ(texture->size(), Size(8, 4));
    // Nothing has been decoded yet, so the damage is not noticed until pixels() is called.
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(texture->pixels().width, 8);
    EXPECT_EQ(texture->pixels().height, 4);
    // The first pixels() call gives the warning and the second adds none, so the failure is
    // remembered.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("cut.png"), std::string::npos);
}

// The placeholder table of the game's assets.
class PlaceholderTest : public TextureCacheTest {
protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        std::string error;
        // The rules go into the shared cache, and the inherited TearDown clears them again. Since
        // this is the game's own table, a change to its rows can change the sizes expected below.
        ASSERT_TRUE(cache.loadPlaceholderTable(std::string(ESCAPE1_SOURCE_DIR) + "/assets/placeholder_sizes.tsv", error))
            << error;
    }
};

TEST_F(PlaceholderTest, MissingImageGetsAPlaceholderOfTheTablesSize) {
    struct Case {
        const char* name;
        Size size;
    };
    // The arrows differ in orientation, 80 x 60 and 60 x 80, so swapped columns would show. The
    // last two names get 100 x 100, the size that the tests with hand-made rules expect where no
    // pattern matches.
    const Case cases[] = {
        {"bg3-1.png", Size(854, 480)},          {"bg3-3-5a.png", Size(854, 480)},
        {"item3_7.png", Size(200, 200)},        {"item3_21blPiece3.png", Size(110, 110)},
        {"item3_5l.png", Size(480, 480)},       {"menubutton1.png", Size(90, 90)},
        {"novelframe.png", Size(820, 150)},     {"arrow_bottom.png", Size(80, 60)},
        {"arrow_left.png", Size(60, 80)},       {"something.png", Size(100, 100)},
        {"not-a-png.jpg", Size(100, 100)},
    };
    for (const Case& c : cases) {
        // The size must agree in three places: the rule lookup, the texture's reported size and
        // the pixels that are drawn.
        EXPECT_EQ(cache.placeholderSize(c.name), c.size) << c.name;
        eng::Texture2D* texture = cache.addImage(c.name);
        EXPECT_TRUE(texture->isPlaceholder()) << c.name;
        EXPECT_EQ(texture->size(), c.size) << c.name;
        EXPECT_EQ(texture->pixels().width, static_cast<int>(c.size.width)) << c.name;
        EXPECT_EQ(texture->pixels().height, static_cast<int>(c.size.height)) << c.name;
    }
}

TEST_F(PlaceholderTest, MissingImageIsNotedOnceWithoutALogLine) {
    LogCapture log;
    cache.addImage("enginetest_missing_once.png");
    // No node uses the placeholder, so it is dropped here and the next request is a fresh search
    // instead of a cache hit.
    cache.removeUnusedTextures();
    cache.addImage("enginetest_missing_once.png");  // looked up again after the purge
    eng::Sprite::create("enginetest_missing_once.png");
    EXPECT_EQ(log.warnings, std::vector<std::string>{}) << "missing files are summed up at the end, not each logged";
    std::vector<std::string> missing = eng::missing_files::list(eng::missing_files::Kind::Picture);
    // Counts this one name instead of comparing the whole list, so other missing files noted in
    // the same run do no harm.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "enginetest_missing_once.png"), 1);
}

TEST_F(PlaceholderTest, SpriteOfAMissingFileIsSizedByTheTable) {
    // The sprite takes its size from the placeholder texture, so layout that reads the content
    // size works without the file.
    eng::Sprite* sprite = eng::Sprite::create("bg9-9.png");
    EXPECT_EQ(sprite->contentSize(), Size(854, 480));
}

TEST_F(TextureCacheTest, MalformedTableLineIsAnErrorNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        int badLine;  // 0: no error
    };
    const Case cases[] = {
        {"well formed", "# comment\n\nbg*.png 854 480\n  # indented comment\n   \nitem*.png\t200\t200\r\n", 0},
        {"missing height", "bg*.png 854 480\nitem*.png 200\n", 2},
        {"not a number", "# x\nbg*.png wide 480\n", 2},
        {"extra column", "bg*.png 854 480 9\n", 1},
        {"no size", "a\n", 1},
        {"zero width", "x.png 10 10\ny.png 0 5\n", 2},
        {"zero height", "x.png 10 0\n", 1},
        {"the smallest size", "x.png 1 1\n", 0},
        {"negative size", "x.png 10 10\ny.png -1 5\n", 2},
    };
    for (const Case& c : cases) {
        std::string path = assets.path("table.tsv"), error;
        assets.write("table.tsv", c.text);
        // Each case starts without rules, so nothing carries over from the one before.
        cache.setPlaceholderRules({});
        EXPECT_EQ(cache.loadPlaceholderTable(path, error), c.badLine == 0) << c.what;
        if (c.badLine == 0) continue;
        EXPECT_NE(error.find(path + ":" + std::to_string(c.badLine) + ":"), std::string::npos)
            << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(cache.loadPlaceholderTable(assets.path("absent.tsv"), error));
    EXPECT_NE(error.find("absent.tsv"), std::string::npos) << error;
}

TEST_F(TextureCacheTest, RulesBeforeAMalformedLineAreKept) {
    assets.write("table.tsv", "first*.png 10 20\nbroken\nlater*.png 30 40\n");
    std::string error;
    EXPECT_FALSE(cache.loadPlaceholderTable(assets.path("table.tsv"), error));
    EXPECT_EQ(cache.placeholderSize("first1.png"), Size(10, 20));
    EXPECT_EQ(cache.placeholderSize("later1.png"), Size(100, 100));
}

TEST_F(TextureCacheTest, FirstMatchingPatternWins) {
    // "item3_4bl.png" fits both patterns, so the order decides: with the two rules swapped it
    // would get 200 x 200. Narrow patterns have to come before wide ones.
    cache.setPlaceholderRules({{"item3_*bl.png", Size(480, 480)}, {"item*.png", Size(200, 200)}});
    EXPECT_EQ(cache.placeholderSize("item3_4bl.png"), Size(480, 480));
    EXPECT_EQ(cache.placeholderSize("item3_4.png"), Size(200, 200));
    EXPECT_EQ(cache.placeholderSize("xitem3_4.png"), Size(100, 100)) << "patterns match the whole name";
}

TEST_F(TextureCacheTest, OversizedPlaceholderRowsAreCutToTheLimitWithAWarningNamingTheLine) {
    assets.write("table.tsv", "bg*.png 854 480\n* 100000 100000\n");
    assets.write("wide.tsv", "wide*.png 30000 20\n");
    LogCapture log;
    std::string error;
    // A size over the limit is cut and the table still loads, whereas a size of zero or less makes
    // loading fail.
    EXPECT_TRUE(cache.loadPlaceholderTable(assets.path("table.tsv"), error)) << error;
    EXPECT_EQ(cache.placeholderSize("bg3-1.png"), Size(854, 480));
    EXPECT_EQ(cache.placeholderSize("item3_7.png"), Size(4096, 4096));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(assets.path("table.tsv") + ":2:"), std::string::npos) << log.warnings[0];
    EXPECT_TRUE(cache.loadPlaceholderTable(assets.path("wide.tsv"), error)) << error;
    // Each side is cut by itself, so the proportions are not kept: 30000 becomes 4096 and 20
    // stays.
    EXPECT_EQ(cache.placeholderSize("wide1.png"), Size(4096, 20));
    // The log is not cleared between the two tables, so this is one warning from each.
    EXPECT_EQ(log.warnings.size(), 2u);
}

// Needs no fixture, as the placeholder image is made by a free function without the cache.
TEST(PlaceholderImage, SidesStayBetweenOneAndTheLimit) {
    struct Case {
        Size asked;
        int width, height;
    };
    // Sizes are floats, and turning 1e30 or NaN into an int is undefined in C++, so the limits
    // have to be applied before the conversion. NaN, zero and negative sides become 1.
    const Case cases[] = {
        {Size(30000, 30000), 4096, 4096}, {Size(1e30f, 3), 4096, 3}, {Size(0, -5), 1, 1},
        {Size(std::nanf(""), 7), 1, 7},   {Size(4096, 4096), 4096, 4096},
    };
    for (const Case& c : cases) {
        const Image image = eng::makePlaceholderImage("x.png", c.asked);
        EXPECT_EQ(image.width, c.width) << c.asked.width;
        EXPECT_EQ(image.height, c.height) << c.asked.height;
        // The buffer has to follow the cut sides at 4 bytes a pixel: 4096 x 4096 gives 67,108,864
        // bytes.
        EXPECT_EQ(image.rgba.size(), size_t(c.width) * c.height * 4);
    }
}

// A PNG whose header says 20000 x 20000: a few bytes that would decode to 1.6 GB.
std::string hugePngHeader() {
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first one.
    std::string chunk = std::string("IHDR") + std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00", 13);
    // A PNG checksum covers a chunk's type and data but not its length field, so it is taken
    // before the length is put in front.
    const uint32_t crc = image_bytes::crc32(chunk);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\x00\x00\x00\x0d", 4) + chunk;
    // PNG numbers have their highest byte first, hence the shifts 24, 16, 8 and 0.
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((crc >> shift) & 0xff);
    return png + std::string(1000, '\0');
}

TEST_F(TextureCacheTest, AnImageLargerThanAPictureMayBeIsRefusedBeforeDecodingWithAPlaceholder) {
    assets.write("first/huge.png", hugePngHeader());
    // This size differs from the one in the header, so the check below shows that the placeholder
    // follows the rule and not the refused file.
    cache.setPlaceholderRules({{"huge.png", Size(854, 480)}});
    LogCapture log;
    eng::Texture2D* texture = cache.addImage("huge.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(texture->size(), Size(854, 480));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"huge.png\""), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[0].find("20000 x 20000 pixels"), std::string::npos) << log.warnings[0];
    // Raw bytes get no placeholder: the same refusal gives null here, and the caller has to handle
    // it.
    EXPECT_EQ(cache.addImageData("ad-image", hugePngHeader()), nullptr);
}

}  // namespace
