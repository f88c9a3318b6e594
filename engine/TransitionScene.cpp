#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {

TransitionScene::TransitionScene() = default;

RefPtr<TransitionScene> TransitionScene::create(float duration, Scene* scene) {
    RefPtr<TransitionScene> transition(new TransitionScene);
    return transition->initWithDuration(duration, scene) ? transition : nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    Director& director = Director::getInstance();
    inScene_ = scene;
    outScene_ = director.getRunningScene();
    // A running transition is itself the running scene, so its incoming scene is taken as the one
    // to leave; otherwise transitions would nest.
    if (auto* running = dynamic_cast<TransitionScene*>(outScene_.get())) outScene_ = running->getInScene();
    // With nothing running an empty scene stands in, so the later code can use outScene_ without a
    // null check.
    if (!outScene_) outScene_ = Scene::create();
    if (outScene_ == inScene_) return false;
    duration_ = duration;
    return true;
}

void TransitionScene::finish() {
    for (Scene* scene : {inScene_.get(), outScene_.get()}) {
        scene->setPosition(0.f, 0.f);
        scene->setScale(1.f);
        scene->setRotation(0.f);
    }
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    scheduleOnce([this](float) { setNewScene(); }, 0.f, "transition_finish");
}

void TransitionScene::setNewScene() {
    Director& director = Director::getInstance();
    // Whether this change was a replace (the old scene goes) or a push (it stays below).
    sendCleanupToScene_ = director.isSendCleanupToScene();
    director.replaceScene(inScene_);
    // finish() hid the outgoing scene; after a push it must be visible when it comes back.
    outScene_->setVisible(true);
}

void TransitionScene::cutShort(bool inSceneLeaves) {
    // The scene-level exit only: the effect's own onExit would also end the scenes' change.
    Scene::onExitTransitionDidStart();
    Scene::onExit();
    Scene::cleanup();  // drops the effect's actions and the pending finish
    Director::getInstance().getEventDispatcher().setEnabled(true);
    // A scene brought in by a change that was cut short itself may have left already.
    if (outScene_->isRunning()) outScene_->onExit();
    if (inSceneLeaves && inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
    outScene_->setVisible(true);
    inScene_->setVisible(true);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getEventDispatcher().setEnabled(true);
    if (outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToScene_) outScene_->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint32_t flags) {
    outScene_->visit(renderer, nodeToWorld, flags);
    inScene_->visit(renderer, nodeToWorld, flags);
}

}  // namespace engine
