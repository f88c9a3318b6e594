/*
 * Puts a layer into a new scene; a null layer and a failed scene creation share one error path.
 */
#include "app/ScreenScene.h"

#include <cstdio>

engine::RefPtr<engine::Scene> sceneHolding(engine::Layer* screen, const char* name) {
    engine::RefPtr<engine::Scene> scene = screen ? engine::Scene::create() : nullptr;
    if (!scene) {
        std::fprintf(stderr, "taiko: the %s screen could not be made\n", name);
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}
