#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"

namespace render_test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

class TextureCacheTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { RenderFixture::TearDown(); }
    std::string writePng(const std::string& name, const Image& image) {
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(backend_->encodePng(image, path));
        return path;
    }
    test::TempDir folder_;
    fs::path dir_;
    TextureCache& cache_ = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, OneTexturePerFullPath) {
    std::string path = writePng("a.png", quadrantImage());
    RefPtr<Texture2D> first = cache_.addImage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 16);
    EXPECT_EQ(first->getPixel(12, 2), (Color4B{0, 255, 0, 255}));  // y down: top-right quadrant
    EXPECT_EQ(cache_.addImage((dir_ / "." / "a.png").string()).get(), first.get());
    EXPECT_EQ(cache_.getTextureForKey(path).get(), first.get());
    EXPECT_EQ(first->getPath(), path);
    EXPECT_EQ(cache_.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNothing) {
    folder_.write("broken.png", "not a picture");
    EXPECT_FALSE(cache_.addImage((dir_ / "missing.png").string()));
    EXPECT_FALSE(cache_.addImage((dir_ / "broken.png").string()));
    EXPECT_FALSE(Sprite::create((dir_ / "missing.png").string()));
    EXPECT_EQ(cache_.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalKeepsTexturesInUse) {
    RefPtr<Texture2D> held = cache_.addImage(writePng("held.png", solidImage(4, 4, {1, 2, 3, 255})));
    cache_.addImage(writePng("loose.png", solidImage(4, 4, {4, 5, 6, 255})));
    ASSERT_EQ(cache_.getTextureCount(), 2u);
    cache_.removeUnusedTextures();
    EXPECT_EQ(cache_.getTextureCount(), 1u);
    EXPECT_EQ(cache_.getTextureForKey((dir_ / "held.png").string()).get(), held.get());
    cache_.removeTextureForKey((dir_ / "held.png").string());
    EXPECT_EQ(cache_.getTextureCount(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 4);  // the holder's reference stays valid

    cache_.addImage(solidImage(2, 2, {}), "made in code");
    EXPECT_TRUE(cache_.getTextureForKey("made in code"));
    cache_.removeAllTextures();
    EXPECT_EQ(cache_.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, OversizedPicturesAreHalvedOnlyWhenAsked) {
    const int max = cache_.getMaxTextureSize();
    ASSERT_GT(max, 0);
    std::string path = writePng("wide.png", solidImage(max + 1, 3, {200, 100, 50, 255}));
    float factor = 0.f;
    RefPtr<Texture2D> kept = cache_.addImage(path, false, &factor);
    ASSERT_TRUE(kept);
    EXPECT_EQ(factor, 1.f);
    EXPECT_EQ(kept->getPixelsWide(), max + 1);
    EXPECT_EQ(kept->getDeviceId(backend_->graphics()), 0u);  // too large for the device

    cache_.removeAllTextures();
    RefPtr<Texture2D> reduced = cache_.addImage(path, true, &factor);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(factor, 0.5f);
    EXPECT_EQ(reduced->getPixelsWide(), (max + 1) / 2);
    EXPECT_EQ(reduced->getPixel(0, 0), (Color4B{200, 100, 50, 255}));
    EXPECT_NE(reduced->getDeviceId(backend_->graphics()), 0u);
}

TEST_F(TextureCacheTest, SpritesFromFilesFollowTheReductionSetting) {
    const int max = cache_.getMaxTextureSize();
    std::string path = writePng("tall.png", solidImage(2, max + 1, {9, 8, 7, 255}));
    cache_.setReduceOversized(true);
    RefPtr<Sprite> reduced = Sprite::create(path);
    cache_.setReduceOversized(false);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->getTexture()->getPixelsHigh(), (max + 1) / 2);
    EXPECT_EQ(reduced->getTexture()->getLoadScale(), 0.5f);

    cache_.removeAllTextures();
    RefPtr<Sprite> full = Sprite::create(path);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getTexture()->getPixelsHigh(), max + 1);
}

TEST(ReduceToFit, HalvesUntilBothEdgesFit) {
    struct Case {
        int w, h, max;
        float factor;
        int outW, outH;
    };
    const Case cases[] = {{64, 64, 64, 1.f, 64, 64},
                          {65, 10, 64, 0.5f, 32, 5},
                          {300, 20, 64, 0.125f, 37, 2},
                          {10, 257, 64, 0.25f, 2, 64}};
    for (const Case& c : cases) {
        Image image = solidImage(c.w, c.h, {10, 20, 30, 255});
        EXPECT_EQ(reduceToFit(image, c.max), c.factor) << c.w << "x" << c.h;
        EXPECT_EQ(image.width, c.outW);
        EXPECT_EQ(image.height, c.outH);
        EXPECT_EQ(image.pixels.size(), size_t(c.outW) * c.outH * 4);
    }
}

}  // namespace
}  // namespace render_test
