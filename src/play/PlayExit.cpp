#include "play/PlayExit.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "fx/TransitionTexture.h"
#include "select/SongSelectScene.h"
#include "theme/ThemeReader.h"

namespace {

// Stands in for a screen that is not built yet: an empty scene with one layer.
engine::RefPtr<engine::Scene> emptyScreen() {
    auto scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

}  // namespace

engine::RefPtr<engine::Scene> createResultScene() {
    return emptyScreen();
}

engine::RefPtr<engine::Scene> createSongSelectScene() {
    return SongSelectScene::createScene();
}

void changeSceneFromPlay(engine::Scene* destination, int mode, bool popFirst) {
    if (!destination) return;
    engine::Director& director = engine::Director::getInstance();
    const std::string& blind = ThemeReader::getInstance()->part(ThemePart::RESULT_BLIND).file;
    auto wipe = TransitionTexture::create(1.0f, destination, blind, mode);
    if (popFirst) director.popScene();
    director.replaceScene(wipe.get());
}
