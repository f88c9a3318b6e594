/*
 * Creates the screens that can follow a play and changes to one through a timed wipe. A
 * destination is wrapped in the wipe first, and the director then receives the wipe in place of
 * the bare scene.
 */
#include "play/PlayExit.h"

#include "engine/Director.h"
#include "fx/TransitionTexture.h"
#include "result/ResultScene.h"
#include "select/SongSelectScene.h"
#include "theme/ThemeReader.h"

engine::RefPtr<engine::Scene> createResultScene() {
    return ResultScene::createScene();
}

engine::RefPtr<engine::Scene> createSongSelectScene() {
    return SongSelectScene::createScene();
}

void changeSceneFromPlay(engine::Scene* destination, int mode, bool popFirst) {
    // A null destination leaves the play running and the scene stack untouched.
    if (!destination) return;
    engine::Director& director = engine::Director::getInstance();
    const std::string& blind = ThemeReader::getInstance()->part(ThemePart::RESULT_BLIND).file;
    auto wipe = TransitionTexture::create(1.0f, destination, blind, mode);
    if (popFirst) director.popScene();
    director.replaceScene(wipe.get());
}
