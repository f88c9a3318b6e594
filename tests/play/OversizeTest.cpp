// A theme picture larger than the device takes: the play screen stops with the oversize notice,
// unless pictures are reduced.

#include <gtest/gtest.h>

#include <string>

#include "engine/TextureCache.h"
#include "support/PlayFixture.h"
#include "support/TestImages.h"
#include "theme/ThemeReader.h"

namespace {

using OversizeTest = test::PlayFixture;

TEST_F(OversizeTest, APictureTooLargeForTheDeviceHaltsThePlayUnlessReduced) {
    const int max = engine::TextureCache::getInstance().getMaxTextureSize();
    ASSERT_GT(max, 0);
    const std::string wide = dir_.file("wide.png");
    ASSERT_TRUE(backend_->encodePng(test::solidImage(max + 8, 4, {255, 0, 0, 255}), wide));
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "not reduced");
        // Both rounds share the one cache, so it is emptied first; a texture kept from the round
        // before could hide the effect of the new setting.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::TextureCache::getInstance().setReduceOversized(reduce);
        ASSERT_TRUE(load("1,\n"));
        // The path is put in after load() and before play(), so that the scene starts with the
        // wide picture as its judge part.
        ThemeReader::getInstance()->part(ThemePart::JUDGE).file = wide;
        GameScene& game = play();
        // Ten frames at most, so a scene that never shows fails the assertion below instead of
        // looping forever.
        for (int i = 0; i < 10 && game.visibleFrames() < 2; ++i) frames(1);
        ASSERT_GE(game.visibleFrames(), 2);
        EXPECT_EQ(game.state, reduce ? PlayCore::Playing : PlayCore::Halted);
        EXPECT_EQ(game.oversizeImage, reduce ? "" : "wide.png");
        endPlay();
    }
    // The setting lives on in the singleton, so it is put back for later tests.
    engine::TextureCache::getInstance().setReduceOversized(false);
}

}  // namespace
