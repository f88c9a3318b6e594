// The play screen's list of pictures: the ones it checks stop it when too large for the device,
// and the start screen loads the ones it preloads.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/LogoScene.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"
#include "support/TestImages.h"
#include "theme/PlayPictures.h"
#include "theme/ThemeReader.h"

namespace {

using PlayPicturesTest = test::PlayFixture;

TEST_F(PlayPicturesTest, OnlyACheckedPictureTooLargeForTheDeviceHaltsThePlay) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const int max = cache.getMaxTextureSize();
    ASSERT_GT(max, 0);
    const std::string wide = dir_.file("wide.png");
    ASSERT_TRUE(backend_->encodePng(test::solidImage(max + 8, 4, {255, 0, 0, 255}), wide));
    for (const PlayPicture& picture : kPlayPictures) {
        SCOPED_TRACE(static_cast<int>(picture.part));
        cache.removeAllTextures();
        ASSERT_TRUE(load("1,\n"));
        ThemeReader::getInstance()->part(picture.part).file = wide;
        GameScene& game = play();
        for (int i = 0; i < 10 && game.visibleFrames() < 2; ++i) frames(1);
        ASSERT_GE(game.visibleFrames(), 2);
        EXPECT_EQ(game.state, picture.checked ? PlayCore::Halted : PlayCore::Playing);
        EXPECT_EQ(game.oversizeImage, picture.checked ? "wide.png" : "");
        ThemeReader::getInstance()->part(picture.part).file.clear();
        endPlay();
    }
}

TEST_F(PlayPicturesTest, TheStartScreenPreloadsExactlyThePreloadedPictures) {
    // A remote configuration received just now is still valid: the start screen asks for none.
    Config::getInstance()->tk_receive_time = static_cast<int32_t>(std::time(nullptr));
    engine::RefPtr<LogoScene> logo = LogoScene::create();
    ASSERT_TRUE(logo);
    // Each part gets a picture of its own, so a cached file tells which part was loaded.
    auto fileOf = [this](const PlayPicture& picture) {
        return dir_.file("part" + std::to_string(static_cast<int>(picture.part)) + ".png");
    };
    for (const PlayPicture& picture : kPlayPictures) {
        ASSERT_TRUE(backend_->encodePng(test::solidImage(4, 4, {0, 0, 255, 255}), fileOf(picture)));
        ThemeReader::getInstance()->part(picture.part).file = fileOf(picture);
    }
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    logo->step = 2;
    logo->update(0.f);
    EXPECT_EQ(logo->step, 3);
    int preloaded = 0;
    for (const PlayPicture& picture : kPlayPictures) {
        SCOPED_TRACE(static_cast<int>(picture.part));
        EXPECT_EQ(cache.getTextureForKey(fileOf(picture)) != nullptr, picture.preloaded);
        preloaded += picture.preloaded ? 1 : 0;
    }
    EXPECT_EQ(preloaded, 24);
}

}  // namespace
