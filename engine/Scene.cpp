/*
 * Creates a scene as large as the director's visible area; if `init` fails, the RefPtr frees it
 * and the caller gets null.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() = default;

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene(new Scene);
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.f, 0.f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
