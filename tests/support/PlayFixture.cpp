/*
 * Runs a chart through the real game scene on the headless director, with fresh singletons for
 * each test. A test loads a chart, calls play(), then injects input and steps frames until a clock
 * time or the end. The run functions use game_ unchecked, so play() must come first.
 */
#include "support/PlayFixture.h"

#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/TextPlatform.h"
#include "theme/ThemeReader.h"

namespace test {

void PlayFixture::SetUp() {
    DirectorFixture::SetUp();
    // A failed ASSERT in the base only returns from the base's SetUp, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    director().setDrawingEnabled(false);
    installTextPlatform();
    Config::destroyInstance();
    TjaReader::destroyInstance();
    GameData::destroyInstance();
    TjaReader::getInstance()->seedRandom(1);
    // No chart folder theme: the built-in one.
    ThemeReader::getInstance()->checkDirectory(dir_.file("no-theme"));
}

void PlayFixture::TearDown() {
    // The log was built on the game, so it goes first; scene_ is held until the director has been
    // reset.
    log_.reset();
    game_ = nullptr;
    DirectorFixture::TearDown();
    scene_ = nullptr;
    engine::TextureCache::getInstance().removeAllTextures();
    ThemeReader::destroyInstance();
    TjaReader::destroyInstance();
    GameData::destroyInstance();
    Config::destroyInstance();
}

Config& PlayFixture::config() {
    return *Config::getInstance();
}

bool PlayFixture::load(const std::string& body, const std::string& header) {
    const std::string path =
        dir_.write("chart.tja", header + "COURSE:Oni\nLEVEL:8\n#START\n" + body + "\n#END\n");
    return loadFile(path, 3);
}

bool PlayFixture::loadFile(const std::string& path, int kind) {
    return TjaReader::getInstance()->parseCourse(path, kind);
}

GameScene& PlayFixture::play() {
    scene_ = GameScene::createScene();
    // Unchecked cast: it relies on the scene's first child being the GameScene.
    game_ = static_cast<GameScene*>(scene_->getChildren().front().get());
    log_ = std::make_unique<PlayLog>(*game_);
    director().runWithScene(scene_.get());
    frames(1);
    return *game_;
}

// Unlike TearDown this keeps the engine and singletons, so play() can follow again; the backend
// and the drawing switch are set anew after the reset.
void PlayFixture::endPlay() {
    log_.reset();
    game_ = nullptr;
    director().reset();
    director().setBackend(backend_);
    director().setDrawingEnabled(false);
    scene_ = nullptr;
}

// The limit counts frames, so a stalled clock ends in false instead of a hang.
bool PlayFixture::runUntilClock(double ms, int limit) {
    for (int i = 0; i < limit && game_->clock < ms; ++i) frames(1);
    return game_->clock >= ms;
}

bool PlayFixture::runToEnd(int limit) {
    for (int i = 0; i < limit && game_->state != PlayCore::Leaving; ++i) frames(1);
    return game_->state == PlayCore::Leaving;
}

// Press and release are both queued without running a frame; the caller steps on.
void PlayFixture::key(engine::KeyCode code) {
    backend_->injectKeyPressed(code);
    backend_->injectKeyReleased(code);
}

void PlayFixture::touch(float x, float y) {
    // Callers give y upwards, the backend takes it downwards: 100 becomes 620.
    backend_->injectTouchBegan(9, x, 720.f - y);
    backend_->injectTouchEnded(9, x, 720.f - y);
}

}  // namespace test
