// The texture cache with a renderer that draws from pixels: pictures decoded and prepared on the
// picture pool from the moment a node asks for them; with any other, nothing decoded before a draw.
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec_sdl/sdl_image_codec.h"
#include "engine/core/file_utils.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/image_codec.h"
#include "engine/render/picture_pool.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/asset_folder.h"
#include "support/image_bytes.h"
#include "support/log_capture.h"

namespace {

using eng::Image;
using eng::Size;
using eng::TextureCache;

// The desktop's codec, noting the threads it decodes on.
class NotingCodec final : public eng::ImageCodec {
public:
    // Noted before decoding, so a failed decode is counted too. Wrapping the real codec keeps the
    // pixels genuine while the thread is recorded.
    bool decode(const std::string& bytes, Image& out, std::string& error) override {
        note();
        return eng::sdlImageCodec().decode(bytes, out, error);
    }
    bool writePng(const Image& image, const std::string& path, std::string& error) override {
        return eng::sdlImageCodec().writePng(image, path, error);
    }
    // Passed on because the wrapped codec did the decoding on that thread and has to hear that it
    // ends.
    void threadEnding() override { eng::sdlImageCodec().threadEnding(); }
    std::vector<std::thread::id> threads() const {
        // Workers add to this list while the test reads it, so it is copied under the lock.
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void note() {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

// Its address marks prepared data as this renderer's, and is checked before the data is cast to
// Prepared.
const char kTag = 0;

// Files on disk, noting the threads that read them.
class NotingReader final : public eng::AssetReader {
public:
    bool exists(const std::string& path) const override { return std::filesystem::exists(path); }
    std::optional<std::string> read(const std::string& path, std::string* error) const override {
        {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        return eng::readWholeFile(path, error);
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::thread::id> threads_;
};

// Draws nothing, but reads each texture's pixels as a drawing backend does; its preparation keeps
// the size in points it was made for and the thread it ran on.
class PixelReadingRenderer final : public eng::Renderer {
public:
    struct Prepared {
        Size points;
        std::thread::id thread;
    };
    bool drawsFromPixels() const override { return true; }
    eng::PixelPreparation pixelPreparation(Size points) const override {
        return [points, replaces = replacesPixels, bytes = bytesPrepared](const Image&) {
            return eng::PreparedPixels{&kTag, std::make_shared<Prepared>(Prepared{points, std::this_thread::get_id()}), bytes,
                                       replaces};
        };
    }
    // Whether what it prepares stands for the pixels, and what it holds.
    bool replacesPixels = false;
    size_t bytesPrepared = 1000;
    void drawTexture(eng::Texture2D& texture, const eng::Rect&, const eng::Affine&, eng::Color4B) override {
        texture.pixels();
        drawn.push_back(texture.name());
    }
    std::vector<std::string> drawn;
};

class PreparedTextureTest : public testing::Test {
protected:
    void SetUp() override {
        // The codec goes in before the renderer, since a renderer that draws from pixels can start
        // decoding as soon as it is set.
        eng::setImageCodec(&codec);
        eng::Director::instance().setRenderer(&renderer);
    }
    void TearDown() override {
        // The renderer is detached first so that no new preparations are asked of it, then
        // clearing the cache stops the workers, and only then is the codec they use replaced. The
        // scale is reset because the cache is shared by all tests.
        eng::Director::instance().setRenderer(nullptr);
        cache.clear();
        eng::setImageCodec(&eng::sdlImageCodec());
        cache.setPixelsPerPoint(1);
    }
    void write(const std::string& name, int width, int height) { assets.write(name, image_bytes::png(width, height)); }

    eng::HeadlessPlatform platform;
    NotingCodec codec;
    PixelReadingRenderer renderer;
    TextureCache& cache = TextureCache::instance();
    AssetFolder assets;
};

TEST_F(PreparedTextureTest, AFirstDrawFindsThePicturesPixelsDecodedAndPreparedOffTheMainThread) {
    write("wall.png", 12, 8);
    // Set before the sprite asks for its picture, because the preparation is given the size in
    // points: 12 x 8 pixels at 2 pixels a point are 6 x 4.
    cache.setPixelsPerPoint(2);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Sprite::create("wall.png"));
    eng::Director::instance().runWithScene(scene);
    platform.runFrame();
    ASSERT_EQ(renderer.drawn, std::vector<std::string>{"wall.png"});
    eng::Texture2D* texture = cache.find("wall.png");
    EXPECT_EQ(texture->pixels().rgba, image_bytes::solid(12, 8, 200).rgba);
    // Both the draw and the line above asked for pixels, so a single entry shows that the worker's
    // result was kept and reused.
    ASSERT_EQ(codec.threads().size(), 1u);
    EXPECT_NE(codec.threads()[0], std::this_thread::get_id()) << "decoded on the main thread";
    eng::PreparedPixels prepared = texture->takePrepared();
    ASSERT_EQ(prepared.kind, &kTag);
    auto made = std::static_pointer_cast<const PixelReadingRenderer::Prepared>(prepared.data);
    EXPECT_EQ(made->points, Size(6, 4)) << "prepared for the picture's size in points";
    EXPECT_NE(made->thread, std::this_thread::get_id()) << "prepared on the main thread";
    // Taking moves the prepared data out of the texture, so a second take finds nothing.
    EXPECT_EQ(texture->takePrepared().data, nullptr) << "handed over once";
}

TEST_F(PreparedTextureTest, WithARendererThatDrawsNoPixelsNothingIsDecodedBeforeAFirstUse) {
    eng::NullRenderer headless;
    eng::Director::instance().setRenderer(&headless);
    write("wall.png", 12, 8);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Sprite::create("wall.png"));
    eng::Director::instance().runWithScene(scene);
    // Frames do run with the sprite in the scene, so it is the renderer's kind, not a lack of
    // frames, that keeps the picture undecoded.
    platform.runSeconds(0.5);
    EXPECT_TRUE(codec.threads().empty()) << "a picture was decoded in a run that draws nothing";
    EXPECT_FALSE(cache.find("wall.png")->hasPixels());
    EXPECT_EQ(cache.pixelBytes(), 0u);
    // With no job on the pool, the decode happens here, on the calling thread.
    cache.find("wall.png")->pixels();
    ASSERT_EQ(codec.threads().size(), 1u);
    EXPECT_EQ(codec.threads()[0], std::this_thread::get_id());
}

// The browser's renderer loads pictures by itself: it hears of each picture file as a node asks for
// it, once, before any frame, and of no missing one; nothing is decoded for it.
TEST_F(PreparedTextureTest, ARendererThatLoadsPicturesItselfHearsOfEachAsANodeAsksForIt) {
    struct Asked final : eng::Renderer {
        void pictureAsked(eng::Texture2D& texture) override { names.push_back(texture.name()); }
        std::vector<std::string> names;
    } asked;
    eng::Director::instance().setRenderer(&asked);
    write("wall.png", 12, 8);
    write("door.png", 4, 4);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Sprite::create("wall.png"));
    scene->addChild(eng::Sprite::create("wall.png"));
    scene->addChild(eng::Sprite::create("not_shipped.png"));
    EXPECT_EQ(asked.names, std::vector<std::string>{"wall.png"});
    cache.addImage("door.png");
    EXPECT_EQ(asked.names, (std::vector<std::string>{"wall.png", "door.png"})) << "a picture asked for ahead of its view";
    eng::Director::instance().runWithScene(scene);
    platform.runFrame();
    EXPECT_EQ(asked.names.size(), 2u);
    EXPECT_TRUE(codec.threads().empty());
}

// The bench and any platform that installs its renderer once the game has launched.
TEST_F(PreparedTextureTest, PicturesAskedForBeforeADrawingRendererCameArePreparedOnceItComes) {
    eng::NullRenderer headless;
    eng::Director::instance().setRenderer(&headless);
    write("early.png", 12, 8);
    write("drawn.png", 4, 4);
    eng::RefPtr<eng::Texture2D> early(cache.addImage("early.png"));
    // Decoded at once on this thread, so this is entry 0 of the codec's list. It already has its
    // pixels when the new renderer comes and must not be decoded again.
    cache.addImage("drawn.png")->pixels();
    // Setting a renderer that draws from pixels is what sends the waiting picture to the pool,
    // making it entry 1.
    eng::Director::instance().setRenderer(&renderer);
    EXPECT_EQ(early->pixels().rgba, image_bytes::solid(12, 8, 200).rgba);
    ASSERT_EQ(codec.threads().size(), 2u) << "each picture is decoded once";
    EXPECT_NE(codec.threads()[1], std::this_thread::get_id()) << "decoded on the main thread";
    EXPECT_EQ(early->takePrepared().kind, &kTag);
}

TEST_F(PreparedTextureTest, APictureThatFailsToDecodeGetsItsPlaceholderAndOneWarningNamingIt) {
    const std::string png = image_bytes::png(8, 4);
    // A PNG's signature and header chunk take 33 bytes, so 40 leave the size readable but only 7
    // bytes of what follows.
    assets.write("cut-short.png", png.substr(0, 40));  // its header, and not all of its pixels
    LogCapture log;
    eng::Texture2D* texture = cache.addImage("cut-short.png");
    EXPECT_FALSE(texture->isPlaceholder()) << "the header is sound";
    EXPECT_TRUE(log.warnings.empty()) << "warned before its first use, from the worker";
    // The failure comes out here, on the thread that uses the picture: the warning is logged and a
    // placeholder of the header's 8 x 4 takes the place of the pixels.
    const Image& pixels = texture->pixels();
    EXPECT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.height, 4);
    EXPECT_EQ(pixels.rgba, eng::makePlaceholderImage("cut-short.png", Size(8, 4)).rgba);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"cut-short.png\""), std::string::npos) << log.warnings[0];
    EXPECT_EQ(texture->takePrepared().data, nullptr);
    // The placeholder stays as the texture's pixels, so using the picture again neither decodes
    // nor warns a second time.
    cache.addImage("cut-short.png")->pixels();
    EXPECT_EQ(log.warnings.size(), 1u);
}

// A picture being made counts its decoded pixels from the start, and what was prepared with them
// until the backend takes it.
TEST_F(PreparedTextureTest, TheBudgetCountsAPictureBeingMadeAndWhatWasPreparedWithIt) {
    write("a.png", 10, 5);
    eng::Texture2D* texture = cache.addImage("a.png");
    // 10 x 5 pixels of 4 bytes are 200, known from the header and counted whether or not the
    // worker is done.
    EXPECT_EQ(cache.pixelBytes(), 200u);
    texture->pixels();
    // The 200 bytes of pixels and the 1000 reported by the preparation; the latter leave the count
    // when they are taken.
    EXPECT_EQ(cache.pixelBytes(), 1200u);
    texture->takePrepared();
    EXPECT_EQ(cache.pixelBytes(), 200u);
    // Pixels given outright replace the picture being made, and what it was expected to hold.
    write("b.png", 10, 5);
    eng::Texture2D* replaced = cache.addImage("b.png");
    replaced->setPixels(image_bytes::solid(2, 2, 9));
    // The first picture's 200 and 2 x 2 x 4 = 16 for the pixels given. Had the expected 200 of
    // "b.png" stayed in the count, the sum would be 416.
    EXPECT_EQ(cache.pixelBytes(), 200u + 16u);
}

TEST_F(PreparedTextureTest, PicturesLetGoBeforeTheirFirstDrawLeaveTheCacheAndThePoolSound) {
    // The cache outlives the test, so its budget is saved here and put back right after the trim.
    const size_t budget = cache.byteBudget();
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) write(name, 40, 30);
    eng::RefPtr<eng::Sprite> shown(eng::Sprite::create("d.png"));
    for (const char* name : {"a.png", "b.png", "c.png"}) cache.addImage(name);
    // One 40 x 30 picture is 4800 bytes, so the budget has room for the pixels of just one of the
    // four. The sprite's reference must decide which one stays.
    cache.setByteBudget(4800);
    cache.trim();
    cache.setByteBudget(budget);
    EXPECT_EQ(cache.find("a.png"), nullptr);
    EXPECT_EQ(cache.find("b.png"), nullptr);
    EXPECT_EQ(cache.find("c.png"), nullptr);
    EXPECT_EQ(cache.find("d.png"), shown->texture()) << "a picture in use was let go";
    eng::Texture2D* again = cache.addImage("a.png");
    // The picture was asked for a moment ago, so this may let it go while a worker is still on it.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.find("a.png"), nullptr);
    EXPECT_EQ(shown->texture()->pixels().width, 40);
    // Asked for afresh after being dropped twice, it must still come out whole, with nothing left
    // over from the abandoned jobs.
    again = cache.addImage("a.png");
    EXPECT_EQ(again->pixels().rgba, image_bytes::solid(40, 30, 200).rgba);
}

// Pictures asked for ahead of the views a tap leads to: made ready within the budget, whatever
// unused textures the cache still keeps, and kept until the next request. Each picture here holds
// 400 bytes whether decoded yet or not (10 x 10, nothing prepared beside), against a budget of 1000.
class AheadTest : public PreparedTextureTest {
protected:
    void SetUp() override {
        PreparedTextureTest::SetUp();
        renderer.bytesPrepared = 0;
        for (const char* name : {"old1.png", "old2.png", "new.png", "shown.png", "a.png", "b.png", "c.png"})
            write(name, 10, 10);
        budget = cache.byteBudget();
        cache.setByteBudget(1000);
    }
    void TearDown() override {
        cache.setByteBudget(budget);
        PreparedTextureTest::TearDown();
    }
    // Which of `names` the cache holds; asking marks them as recently asked for, so only at the end.
    std::vector<std::string> held(std::initializer_list<const char*> names) {
        std::vector<std::string> found;
        for (const char* name : names)
            if (cache.find(name)) found.emplace_back(name);
        return found;
    }
    size_t budget = 0;
};

TEST_F(AheadTest, PicturesAskedForAheadOutlastOtherUnusedTexturesThroughTrim) {
    cache.addImage("old1.png");
    cache.addImage("old2.png");
    cache.prepareSoon({"a.png", "b.png"});
    cache.addImage("new.png");  // asked for after them, and unused
    cache.trim();
    EXPECT_EQ(held({"old1.png", "old2.png", "new.png", "a.png", "b.png"}), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(AheadTest, TheNextRequestReplacesTheOneBefore) {
    cache.prepareSoon({"a.png", "b.png"});
    cache.prepareSoon({"c.png"});
    cache.addImage("new.png");
    cache.trim();
    // a and b are as any unused texture now, and the oldest.
    EXPECT_EQ(held({"a.png", "b.png", "c.png", "new.png"}), (std::vector<std::string>{"c.png", "new.png"}));
}

TEST_F(AheadTest, TexturesInUseCountAgainstTheBudgetOfThoseAskedFor) {
    eng::RefPtr<eng::Sprite> shown(eng::Sprite::create("shown.png"));
    cache.prepareSoon({"a.png", "b.png", "c.png"});
    EXPECT_EQ(held({"a.png", "b.png", "c.png"}), (std::vector<std::string>{"a.png"}));
}

TEST_F(AheadTest, WhenTexturesInUseGrowIntoTheirRoomTheFarthestAheadGoesFirst) {
    cache.prepareSoon({"a.png", "b.png"});
    eng::RefPtr<eng::Sprite> shown(eng::Sprite::create("shown.png"));
    cache.trim();
    EXPECT_EQ(held({"a.png", "b.png", "shown.png"}), (std::vector<std::string>{"a.png", "shown.png"}));
}

// A picture that cannot be made is left to its first use, which says why; asked for ahead, it takes
// nothing from the budget and says nothing.
TEST_F(AheadTest, APictureThatCannotBeReadOrDecodedIsNotAskedFor) {
    assets.write("damaged.png", "\x89PNG\r\n\x1a\n cut short");
    LogCapture log;
    cache.prepareSoon({"missing.png", "damaged.png", "a.png", "b.png"});
    EXPECT_EQ(held({"missing.png", "damaged.png", "a.png", "b.png"}), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
}

TEST_F(AheadTest, APurgeOfUnusedTexturesKeepsThoseAskedForAhead) {
    cache.addImage("old1.png");
    cache.prepareSoon({"a.png"});
    cache.removeUnusedTextures();
    EXPECT_EQ(held({"old1.png", "a.png"}), (std::vector<std::string>{"a.png"}));
}

// A picture asked for ahead is a view's, drawn at the size it was prepared for: where what was
// prepared stands for its pixels, they go where they were made, and a draw that needs them makes them
// again. One wanted now keeps them, for a first draw at another size (an item's button).
TEST_F(PreparedTextureTest, PixelsThatWhatWasPreparedReplacesAreLetGoOnlyForAPictureAskedForAhead) {
    renderer.replacesPixels = true;
    write("ahead.png", 10, 5);
    write("now.png", 10, 5);
    cache.prepareSoon({"ahead.png"});
    eng::Texture2D* ahead = cache.find("ahead.png");
    ASSERT_NE(ahead, nullptr);
    eng::RefPtr<eng::Texture2D> now(cache.addImage("now.png"));
    EXPECT_NE(ahead->takeMadePrepared().data, nullptr);
    EXPECT_NE(now->takeMadePrepared().data, nullptr);
    EXPECT_FALSE(ahead->hasPixels());
    EXPECT_EQ(ahead->pixelBytes(), 0u) << "nothing held once the backend took what was prepared";
    EXPECT_TRUE(now->hasPixels());
    const size_t decodedBefore = codec.threads().size();
    EXPECT_EQ(ahead->pixels().rgba, image_bytes::solid(10, 5, 200).rgba);
    ASSERT_EQ(codec.threads().size(), decodedBefore + 1);
    EXPECT_EQ(codec.threads().back(), std::this_thread::get_id()) << "made again where asked for";
    EXPECT_EQ(now->pixels().rgba, image_bytes::solid(10, 5, 200).rgba);
    EXPECT_EQ(codec.threads().size(), decodedBefore + 1) << "kept, not made again";
}

// A picture asked for ahead again, once let go, has its size known: its file is read on a worker,
// not during the view change that asks for it. A file gone meanwhile is not asked for.
TEST_F(PreparedTextureTest, APictureAskedForAheadAgainIsReadOnAWorker) {
    NotingReader reader;
    struct InUse {
        explicit InUse(const eng::AssetReader* reader) { eng::FileUtils::instance().setAssetReader(reader); }
        ~InUse() { eng::FileUtils::instance().setAssetReader(nullptr); }
    } inUse(&reader);
    write("a.png", 10, 5);
    write("gone.png", 6, 3);
    cache.prepareSoon({"a.png", "gone.png"});
    ASSERT_EQ(reader.threads().size(), 2u);
    EXPECT_EQ(reader.threads()[0], std::this_thread::get_id()) << "read here the first time, for its size";
    cache.prepareSoon({});
    cache.removeUnusedTextures();
    ASSERT_EQ(cache.find("a.png"), nullptr);
    std::filesystem::remove(assets.path("gone.png"));
    cache.prepareSoon({"a.png", "gone.png"});
    eng::Texture2D* again = cache.find("a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.find("gone.png"), nullptr);
    EXPECT_EQ(again->size(), Size(10, 5));
    EXPECT_EQ(again->pixels().rgba, image_bytes::solid(10, 5, 200).rgba);
    const std::vector<std::thread::id> threads = reader.threads();
    ASSERT_EQ(threads.size(), 3u) << "the file gone is not read";
    EXPECT_NE(threads[2], std::this_thread::get_id());
}

// The engine's reset (a platform's finish) stops the workers; a texture still held takes its pixels
// on the main thread after.
TEST_F(PreparedTextureTest, ATextureHeldPastTheCachesClearStillGetsItsPixels) {
    write("a.png", 6, 6);
    // This reference keeps the texture alive when the cache drops its own.
    eng::RefPtr<eng::Texture2D> held(cache.addImage("a.png"));
    cache.clear();
    EXPECT_EQ(eng::PicturePool::instance().queued(), 0u);
    // Whether the worker had finished or the job was withdrawn by the clear, the texture must
    // still come up with the same pixels.
    EXPECT_EQ(held->pixels().rgba, image_bytes::solid(6, 6, 200).rgba);
}

}  // namespace
