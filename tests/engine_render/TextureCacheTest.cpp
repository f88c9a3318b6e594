/*
 * Pictures are written to a temporary folder through the headless back end, loaded again through
 * the one shared texture cache, and compared by pixel, size, key and entry count. Other tests hand
 * over pictures that are too large or damaged and expect a refusal from the cache or the decoder.
 * The last two tests need no back end: one reads sizes from bare header bytes, the other halves
 * images in memory. The entry counts rest on the cache being empty when a test begins.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/PictureSize.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"

namespace render_test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

class TextureCacheTest : public RenderFixture {
  protected:
    // The base comes first because writePng needs its back end. A fatal failure here keeps gtest
    // from running the test body, so no picture is written to a path without its folder.
    void SetUp() override {
        RenderFixture::SetUp();
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { RenderFixture::TearDown(); }
    // ASSERT returns without a value and cannot stand in a function that returns a string, so
    // EXPECT is used and the path comes back even when encoding failed.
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
    // The same file spelled with an extra "." step must give the same object: paths are brought to
    // one form before they serve as keys.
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
    // The returned reference is dropped at once, so only the cache holds this texture and
    // removeUnusedTextures may take it; held.png has a second holder.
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
    // Not reduced, a picture the device cannot take is not decoded: it is the zero-width texture.
    float factor = 0.f;
    RefPtr<Texture2D> kept = cache_.addImage(path, false, &factor);
    ASSERT_TRUE(kept);
    EXPECT_EQ(factor, 1.f);
    EXPECT_EQ(kept->getPixelsWide(), 0);
    EXPECT_EQ(kept->getPixelsHigh(), 0);
    EXPECT_EQ(kept->getDeviceId(backend_->graphics()), 0u);

    // The path is cached with its zero-width texture by now; that entry has to go before a load
    // with reduction can be seen at work.
    cache_.removeAllTextures();
    RefPtr<Texture2D> reduced = cache_.addImage(path, true, &factor);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(factor, 0.5f);
    // Integer halving: for a limit of 4096 the width 4097 becomes 2048.
    EXPECT_EQ(reduced->getPixelsWide(), (max + 1) / 2);
    EXPECT_EQ(reduced->getPixel(0, 0), (Color4B{200, 100, 50, 255}));
    EXPECT_NE(reduced->getDeviceId(backend_->graphics()), 0u);
}

TEST_F(TextureCacheTest, PicturesBeyondTheDecodableSizeAreRefusedByName) {
    // Small files (one row), but longer than any picture is decoded.
    const std::string path = writePng("long.png", solidImage(kLargestDecodedPicture + 1, 1, {1, 2, 3, 255}));
    // Capture runs from here to GetCapturedStderr, which returns the text; the message must carry
    // the path and the size, one over the limit of 16384.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache_.addImage(path, true));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("16385 x 1"), std::string::npos) << said;
    // Not to be reduced, it is just too large for the device.
    RefPtr<Texture2D> kept = cache_.addImage(path, false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getPixelsWide(), 0);
    // The back end refuses to decode it whoever asks.
    const std::string bytes = test::readFile(path);
    Image image;
    EXPECT_FALSE(backend_->decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), image));
}

TEST_F(TextureCacheTest, PicturesOfTooManyPixelsAreRefusedThoughNoEdgeIsTooLong) {
    // A GIF whose screen claims 13366 x 13868 pixels (found by fuzzing a theme): each edge is
    // decodable, but its copies while decoding took gigabytes.
    std::string gif = "GIF89a";
    // Little-endian 16-bit edges: 36 34 is 0x3436 = 13366 and 2c 36 is 0x362c = 13868. Both are
    // under 16384, but together they make 185359688 pixels, so the area limit is what refuses it.
    gif += std::string("\x36\x34\x2c\x36", 4) + std::string(7, '\0') + ";";
    const std::string path = (dir_ / "wide.gif").string();
    test::writeFile(path, gif);
    ASSERT_TRUE(readPictureSize(gif));
    EXPECT_FALSE(isDecodable(*readPictureSize(gif)));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache_.addImage(path, true));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("13366 x 13868"), std::string::npos) << said;
    Image image;
    EXPECT_FALSE(backend_->decodeImage(std::vector<uint8_t>(gif.begin(), gif.end()), image));
    EXPECT_TRUE(isDecodable({kLargestDecodedPicture, int(kLargestDecodedArea / kLargestDecodedPicture)}));
}

TEST_F(TextureCacheTest, APngWithAChunkCutShortIsRefusedAtOnce) {
    // The decoder read on past such a chunk for ever (a theme picture found by fuzzing).
    const std::string whole = test::readFile(writePng("whole.png", solidImage(4, 4, {5, 6, 7, 255})));
    Image image;
    ASSERT_TRUE(backend_->decodeImage(std::vector<uint8_t>(whole.begin(), whole.end()), image));
    std::string cut = whole.substr(0, 33);  // signature and header
    // The length field reads 0x0a06 = 2566 bytes, while 6 bytes of data follow before the old
    // chunks go on. The explicit 4 keeps the leading zero bytes, at which a plain literal would
    // end.
    const std::string background = std::string("\0\0\x0a\x06", 4) + "bKGD" + std::string(6, '\xff');
    cut += background + whole.substr(33);
    EXPECT_FALSE(backend_->decodeImage(std::vector<uint8_t>(cut.begin(), cut.end()), image));
    // The last 5 bytes are the closing chunk's 4-byte checksum and the last letter of its type, so
    // that chunk's header is itself incomplete.
    const std::string headerCut = whole.substr(0, whole.size() - 5);
    EXPECT_FALSE(backend_->decodeImage(std::vector<uint8_t>(headerCut.begin(), headerCut.end()), image));
}

TEST_F(TextureCacheTest, SpritesFromFilesFollowTheReductionSetting) {
    const int max = cache_.getMaxTextureSize();
    std::string path = writePng("tall.png", solidImage(2, max + 1, {9, 8, 7, 255}));
    cache_.setReduceOversized(true);
    RefPtr<Sprite> reduced = Sprite::create(path);
    // The setting belongs to the shared cache, so it goes back before the first ASSERT that could
    // leave the test early.
    cache_.setReduceOversized(false);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->getTexture()->getPixelsHigh(), (max + 1) / 2);
    EXPECT_EQ(reduced->getTexture()->getLoadScale(), 0.5f);

    // Emptying the cache makes the second sprite load the file anew instead of meeting the halved
    // texture under the same path.
    cache_.removeAllTextures();
    RefPtr<Sprite> full = Sprite::create(path);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getTexture()->getPixelsWide(), 0);
    EXPECT_EQ(full->getContentSize(), Size());
}

TEST(PictureSizeTest, ReadFromTheHeaderAlone) {
    using namespace std::string_literals;
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += char(v >> (8 * i) & 0xFF);
        return out;
    };
    // The s suffix keeps zero bytes in a literal; without it the string would end at the first
    // one.
    const std::string png =
        "\x89PNG\r\n\x1a\n"s + be32(13) + "IHDR" + be32(30000) + be32(30000) + "\x01\x00"s;
    // An application segment, a fill byte and a table before the (progressive) frame header.
    const std::string jpeg = "\xFF\xD8\xFF\xE0\x00\x04"s + "ab" + "\xFF\xFF\xC4\x00\x03x"s +
                             "\xFF\xC2\x00\x0B\x08\x02\x58\x03\x20\x01"s;
    // A negative height marks rows stored from the top; the reader must return 480, not the two's
    // complement value.
    const std::string bmp = "BM"s + std::string(12, '\0') + le(40, 4) + le(640, 4) + le(uint32_t(-480), 4);
    // The 12-byte header has 16-bit edges where the 40-byte one has 32-bit edges, so the header's
    // own length decides how the fields are read.
    const std::string oldBmp = "BM"s + std::string(12, '\0') + le(12, 4) + le(64, 2) + le(32, 2) + "xxxxxx";
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;  // 0: no size
    };
    // The PNG cut at 20 bytes keeps signature, chunk length, type and width (8 + 4 + 4 + 4) but
    // loses the height. The JPEG's frame header gives 0x0258 = 600 rows, then 0x0320 = 800
    // columns; cut at 12 bytes it ends inside the table segment's length. A scan ends the search,
    // although a 1 x 1 frame header follows it.
    const Case cases[] = {
        {"PNG", png, 30000, 30000},
        {"PNG cut short", png.substr(0, 20), 0, 0},
        {"PNG of zero width", "\x89PNG\r\n\x1a\n"s + be32(13) + "IHDR" + be32(0) + be32(5), 0, 0},
        {"progressive JPEG after other segments", jpeg, 800, 600},
        {"JPEG whose scan comes first", "\xFF\xD8\xFF\xDA\x00\x02\xFF\xC0\x00\x0B\x08\x00\x01\x00\x01\x01"s,
         0, 0},
        {"JPEG cut inside a segment", jpeg.substr(0, 12), 0, 0},
        {"bottom-up and top-down BMP", bmp, 640, 480},
        {"BMP with the old header", oldBmp, 64, 32},
        {"GIF", "GIF89a"s + le(320, 2) + le(200, 2), 320, 200},
        // The decoder makes a frame's own size: a frame larger than the screen counts (found by
        // fuzzing a theme), past a colour table of 2 entries, an extension and stray bytes, which
        // the decoder passes over too.
        {"GIF frame beyond its screen",
         "GIF89a"s + le(310, 2) + le(257, 2) + "\x80\0\0"s + std::string(6, 'c') + "\x21\xF9\x04"s +
             "abcd\0"s + "stray bytes"s + "\x2C"s + le(0, 4) + le(40000, 2) + le(3000, 2) + "\0\x02\x01"s +
             "x\0\x3B"s,
         40000, 3000},
        // The decoder passes over a frame it cannot start (a code size over 12, an empty edge)
        // just after its code size, and makes the next one.
        {"GIF frames the decoder cannot start, then one it makes",
         "GIF89a"s + le(310, 2) + le(257, 2) + "\0\0\0"s + "\x2C"s + le(0, 4) + le(100, 2) + le(100, 2) +
             "\0\x0D"s + "\x2C"s + le(0, 4) + le(0, 2) + le(9000, 2) + "\0\x02"s + "\x2C"s + le(0, 4) +
             le(50000, 2) + le(2000, 2) + "\0\x02\x01x\0\x3B"s,
         50000, 2000},
        {"text", "not a picture at all", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PictureSize> size = readPictureSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.width != 0) << c.name;
        if (!size) continue;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
    }
}

// An edge equal to the limit fits. Each halving rounds down: 300 x 20 goes to 150 x 10, 75 x 5 and
// 37 x 2, three halvings and so a factor of 0.125.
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
