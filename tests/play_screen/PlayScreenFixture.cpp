/*
 * Puts an empty layer in a running scene before each test and destroys the shared singletons
 * afterwards, so changed settings or theme data cannot reach the next test.
 */
#include "PlayScreenFixture.h"

#include "app/GameData.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace play_test {

void PlayScreenFixture::SetUp() {
    DirectorFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here.
    if (HasFatalFailure()) return;
    ThemeReader::getInstance()->checkDirectory("/nonexistent-chart-folder");
    ASSERT_GT(ThemeReader::getInstance()->resolution.width, 0.f);
    scene_ = engine::Scene::create();
    screen_ = engine::Layer::create();
    scene_->addChild(screen_);
    start(scene_.get());
}

void PlayScreenFixture::TearDown() {
    screen_ = nullptr;
    scene_ = nullptr;
    DirectorFixture::TearDown();
    engine::TextureCache::getInstance().removeAllTextures();
    ThemeReader::destroyInstance();
    Config::destroyInstance();
    GameData::destroyInstance();
}

}  // namespace play_test
