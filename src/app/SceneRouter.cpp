#include "app/SceneRouter.h"

#include "app/GameData.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "fx/TransitionTexture.h"
#include "play/GameScene.h"
#include "result/ResultScene.h"
#include "select/SongSelectScene.h"
#include "settings/CalibrationScene.h"
#include "settings/Config.h"
#include "settings/SettingsScene.h"
#include "theme/ThemeReader.h"

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

bool keepMenu() {
    return Config::getInstance()->tk_menu_keep;
}

engine::RefPtr<engine::Scene> fade(engine::Scene* scene) {
    if (!scene) return nullptr;
    return engine::TransitionFade::create(SceneRouter::kFadeSeconds, scene);
}

// The theme's wipe of `kind` when its picture loads; a theme without one still changes screens.
engine::RefPtr<engine::Scene> wipeOrFade(engine::Scene* scene, WipeKind kind) {
    if (!scene) return nullptr;
    const std::string& blind = ThemeReader::getInstance()->part(ThemePart::RESULT_BLIND).file;
    if (!blind.empty() && engine::TextureCache::getInstance().addImage(blind))
        return TransitionTexture::create(SceneRouter::kWipeSeconds, scene, blind, kind);
    return fade(scene);
}

// The screen below the running one takes its place; a transition holds it while it is popped.
void dropBackTo(engine::RefPtr<engine::Scene> change) {
    director().popScene();
    director().replaceScene(change.get());
}

}  // namespace

void SceneRouter::startPlay() {
    auto change = wipeOrFade(GameScene::createScene().get(), WipeKind::FromLeft);
    // Kept, song select waits underneath with its lists open; else it is built anew after play.
    if (keepMenu())
        director().pushScene(change.get());
    else
        director().replaceScene(change.get());
}

namespace {

// The play screen takes the replay it plays back when it is made.
engine::RefPtr<engine::Scene> watchScene(std::shared_ptr<const Replay> replay) {
    GameData& data = *GameData::getInstance();
    data.watching = std::move(replay);
    engine::RefPtr<engine::Scene> scene = GameScene::createScene();
    data.watching.reset();
    return scene;
}

}  // namespace

void SceneRouter::watchFromSongSelect(std::shared_ptr<const Replay> replay) {
    auto change = wipeOrFade(watchScene(std::move(replay)).get(), WipeKind::FromLeft);
    if (keepMenu())
        director().pushScene(change.get());
    else
        director().replaceScene(change.get());
}

void SceneRouter::watchFromResult(std::shared_ptr<const Replay> replay) {
    // Song select, when kept, stays below: the watched play's results return to it.
    director().replaceScene(wipeOrFade(watchScene(std::move(replay)).get(), WipeKind::FromLeft).get());
}

void SceneRouter::showResult() {
    engine::RefPtr<engine::Scene> result = ResultScene::createScene();
    // A play that cannot show its results still ends, on song select.
    if (!result) {
        backToSongSelect();
        return;
    }
    director().replaceScene(wipeOrFade(result.get(), WipeKind::FromBottom).get());
}

void SceneRouter::backToSongSelect() {
    if (engine::Scene* below = director().getSceneBelowTop(); keepMenu() && below) {
        dropBackTo(wipeOrFade(below, WipeKind::FromRight));
        return;
    }
    director().replaceScene(wipeOrFade(SongSelectScene::createScene().get(), WipeKind::FromRight).get());
}

void SceneRouter::showFirstSongSelect() {
    director().replaceScene(fade(SongSelectScene::createScene().get()).get());
}

void SceneRouter::openSettings() {
    director().pushScene(fade(SettingsScene::createScene().get()).get());
}

void SceneRouter::openCalibration(CalibrationMode mode, std::function<void()> saved) {
    director().pushScene(fade(CalibrationScene::createScene(mode, std::move(saved)).get()).get());
}

void SceneRouter::closeCalibration() {
    if (engine::Scene* below = director().getSceneBelowTop()) dropBackTo(fade(below));
}

void SceneRouter::closeSettings(bool rebuild) {
    engine::Scene* below = director().getSceneBelowTop();
    if (rebuild || !below) {
        director().popToRootScene();
        director().replaceScene(fade(SongSelectScene::createScene().get()).get());
        return;
    }
    dropBackTo(fade(below));
}
