/*
 * Runs the frame loop: each pass reads the clock, acts on pending input, updates the scheduler,
 * drains the main-thread queue, makes a requested scene change, draws, and waits for the next
 * frame while still taking input. Requests to push, replace or pop a scene only edit the stack and
 * note the next scene; the change itself waits until updates and queued tasks are done. A back end
 * must be set first, since a pass without one returns at once. One world-to-pixel transform serves
 * drawing and, inverted, the input positions.
 */
#include "engine/Director.h"

#include <algorithm>
#include <climits>

#include "engine/ActionManager.h"
#include "engine/Backend.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/MainThreadQueue.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextEntryDialog.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {

Director* instance = nullptr;

constexpr float kDesignHeight = 720.f;
const Size kDefaultDesignSize{1280.f, kDesignHeight};

}  // namespace

Director& Director::getInstance() {
    if (!instance) instance = new Director;
    return *instance;
}

// Unlike getInstance this creates nothing, so it gives null before first use and after
// destroyInstance.
Director* Director::peekInstance() {
    return instance;
}

void Director::destroyInstance() {
    if (!instance) return;
    // Runs while `instance` is still set, so scene exit and cleanup code that calls getInstance
    // reaches this director instead of creating a second one.
    instance->reset();
    delete instance;
    instance = nullptr;
}

Director::Director()
    : renderer_(std::make_unique<Renderer>()),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    scheduleActions();
}

void Director::scheduleActions() {
    // Actions move before any node's own update looks at them.
    scheduler_->scheduleUpdate(
        actionManager_.get(), INT_MIN, [this](float dt) { actionManager_->update(dt); }, false);
}

Director::~Director() = default;

// Forgets the last frame's time, because another back end's clock may count from another start;
// the next frame then has a delta of 0. The design size is worked out anew from the output, so a
// size set by hand has to be set after this call.
void Director::setBackend(Backend* backend) {
    backend_ = backend;
    haveLastTime_ = false;
    if (backend_) designSize_ = designSizeFor(backend_->graphics().outputSize());
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0.f && height > 0.f) designSize_ = {width, height};
}

// The height stays at 720 units and the width follows the output's shape: 1024 by 768 pixels give
// 1024 * 720 / 768 = 960 by 720. An output without area gets the default size, which also avoids
// dividing by zero.
Size Director::designSizeFor(const Size& pixels) {
    if (pixels.width <= 0.f || pixels.height <= 0.f) return kDefaultDesignSize;
    return {pixels.width * kDesignHeight / pixels.height, kDesignHeight};
}

// Scales both axes alike by the smaller ratio, centres the result and flips y, since world y
// points up and pixel y down. A 1280 by 720 design on 1280 by 800 pixels has scale 1, left 0 and
// top 40, so world y 0 lands on pixel row 760 and world y 720 on row 40.
AffineTransform Director::getWorldToPixels() const {
    const Size out = backend_ ? backend_->graphics().outputSize() : designSize_;
    const float scale = std::min(out.width / designSize_.width, out.height / designSize_.height);
    const float left = (out.width - designSize_.width * scale) / 2.f;
    const float top = (out.height - designSize_.height * scale) / 2.f;
    return {scale, 0.f, 0.f, -scale, left, top + designSize_.height * scale};
}

Vec2 Director::convertToWorld(float pixelX, float pixelY) const {
    return getWorldToPixels().inverted().apply({pixelX, pixelY});
}

void Director::startAnimation() {
    animating_ = true;
    // The time spent stopped is not a frame time.
    nextDeltaTimeZero_ = true;
}

void Director::mainLoop() {
    if (!backend_) return;
    const double now = backend_->now();
    // The delta is 0 on the first frame and after startAnimation, and a clock that steps back
    // gives 0 rather than a negative time.
    const float deltaTime =
        (!haveLastTime_ || nextDeltaTimeZero_) ? 0.f : static_cast<float>(std::max(0.0, now - lastTime_));
    nextDeltaTimeZero_ = false;
    lastTime_ = now;
    haveLastTime_ = true;

    std::vector<InputEvent> events;
    backend_->pollEvents(events);
    for (const InputEvent& event : events) handleInput(event);

    if (animating_ && !ended_) scheduler_->update(deltaTime);
    // Drained even while the animation is stopped or the director has ended, so queued tasks do
    // not depend on scene updates.
    MainThreadQueue::getInstance().drain(now);
    // Tested again because the update or a queued task may have changed either flag.
    if (animating_ && !ended_) {
        if (nextScene_) setNextScene();
        if (drawingEnabled_) drawScene();
        ++totalFrames_;
    }
    // Input that comes while the frame is awaited is acted on at once: a drum hit sounds then.
    backend_->waitForNextFrame(animationInterval_, [this](std::vector<InputEvent>& arrived) {
        for (const InputEvent& event : arrived) handleInput(event);
    });
}

void Director::run() {
    while (backend_ && !ended_) mainLoop();
}

void Director::handleInput(const InputEvent& event) {
    using T = InputEvent::Type;
    switch (event.type) {
        case T::TouchBegan:
        case T::TouchMoved:
        case T::TouchEnded:
        case T::TouchCancelled: {
            const Vec2 location = convertToWorld(event.x, event.y);
            auto it = touches_.find(event.id);
            EventTouch::EventCode code;
            if (event.type == T::TouchBegan) {
                // A second begin with the same id replaces the touch still stored under it.
                it = touches_.insert_or_assign(event.id, Touch(event.id, location)).first;
                code = EventTouch::EventCode::Began;
            } else {
                if (it == touches_.end()) return;  // a touch that began before we listened
                it->second.moveTo(location);
                code = event.type == T::TouchMoved   ? EventTouch::EventCode::Moved
                       : event.type == T::TouchEnded ? EventTouch::EventCode::Ended
                                                     : EventTouch::EventCode::Cancelled;
            }
            // The event points at the Touch stored in the map, so an ended or cancelled touch is
            // erased only after the dispatch.
            EventTouch touchEvent(code, {&it->second});
            touchEvent.setInstant(event.instant);
            eventDispatcher_->dispatchEvent(&touchEvent);
            if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) {
                touches_.erase(event.id);
            }
            break;
        }
        case T::KeyPressed:
        case T::KeyReleased: {
            EventKeyboard keyEvent(event.key, event.type == T::KeyPressed);
            keyEvent.setInstant(event.instant);
            eventDispatcher_->dispatchEvent(&keyEvent);
            break;
        }
        case T::Background:
            eventDispatcher_->dispatchCustomEvent("event_come_to_background");
            break;
        case T::Foreground:
            eventDispatcher_->dispatchCustomEvent("event_come_to_foreground");
            break;
        case T::FocusLost:
            eventDispatcher_->dispatchCustomEvent(kFocusLostEvent);
            break;
        case T::Quit:
            end();
            break;
        case T::TextInput:
            deliverTextInput(event.text);
            break;
        case T::MouseScroll: {
            // Only the pointer position is converted to world units; the scroll amounts stay in
            // wheel steps.
            EventMouse mouseEvent(convertToWorld(event.x, event.y), event.scrollX, event.scrollY);
            mouseEvent.setInstant(event.instant);
            eventDispatcher_->dispatchEvent(&mouseEvent);
            break;
        }
    }
}

void Director::drawScene() {
    GraphicsDevice& device = backend_->graphics();
    device.beginFrame({0, 0, 0, 255});
    renderer_->clear();
    renderer_->setProjection(getWorldToPixels());
    // A window of another shape than the design shows bars that nothing may be drawn into.
    const RectI area = renderer_->toPixels({0.f, 0.f, designSize_.width, designSize_.height});
    const Size out = device.outputSize();
    // With a 1280 by 720 design on 1280 by 800 pixels, bars 40 pixels high remain above and below,
    // so bounds are set. When the area fills the output, no bounds are needed.
    const bool boxed = area.x > 0 || area.y > 0 || float(area.w) < out.width || float(area.h) < out.height;
    renderer_->setBounds(boxed ? std::optional<RectI>(area) : std::nullopt);
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 0);
    renderer_->render(device);
    device.endFrame();
}

// Between two plain scenes the old one exits, then the new one enters. When a transition comes in
// over a plain scene, the old scene's exit is left to it. When a running transition gives way to
// anything but its own incoming scene, it is cut short. When it gives way to that scene, the
// transition exits and the scene is not entered twice.
void Director::setNextScene() {
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_.get());
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(nextScene_.get()) != nullptr;
    // A transition ending on its own hands over to its incoming scene, which has entered already.
    const bool finishing = runningTransition && nextScene_ == runningTransition->getInScene();
    // Holds the outgoing scene through its exit calls, since the stack may have dropped it already
    // and runningScene_ is about to be reassigned.
    RefPtr<Scene> old = runningScene_;
    if (runningTransition && !finishing) {
        cutShort(*runningTransition, nextIsTransition);
    } else if (old && (finishing || !nextIsTransition)) {
        // A transition takes over the old scene's exit; it calls it when it ends, also when what
        // it brought in is itself a change of scene.
        old->onExitTransitionDidStart();
        old->onExit();
        // The flag is false after a push: the covered scene is still on the stack and must be able
        // to return.
        if (sendCleanupToScene_) old->cleanup();
    }
    runningScene_ = nextScene_;
    // Cleared before the enter calls, so that a scene asking for another change from onEnter has
    // its request kept for the next frame.
    nextScene_ = nullptr;
    if (!finishing && runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    cleanupReplacedScenes();
}

void Director::cutShort(TransitionScene& transition, bool nextIsTransition) {
    // Both scenes are held here so that they outlive whatever references the transition gives up.
    RefPtr<Scene> out = transition.getOutScene();
    RefPtr<Scene> in = transition.getInScene();
    // On the stack the change stands for the scene it was bringing in.
    std::replace(stack_.begin(), stack_.end(), static_cast<Scene*>(&transition), in.get());
    // A new transition starts from the incoming scene, so that one stays entered.
    transition.cutShort(!nextIsTransition);
    // A scene is finished with only if it is not coming next, is not on the stack, and is not
    // waiting in replaced_, where cleanupReplacedScenes deals with it; this keeps it from being
    // cleaned up twice.
    auto done = [&](Scene* scene) {
        return scene != nextScene_ && std::find(stack_.begin(), stack_.end(), scene) == stack_.end() &&
               std::find(replaced_.begin(), replaced_.end(), scene) == replaced_.end();
    };
    if (done(out)) out->cleanup();
    if (!nextIsTransition && done(in)) in->cleanup();
}

void Director::cleanupReplacedScenes() {
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    // Taken into a local list because the loop puts some scenes back into replaced_.
    std::vector<RefPtr<Scene>> replaced = std::move(replaced_);
    replaced_.clear();
    for (auto& scene : replaced) {
        if (transition && (scene == transition->getInScene() || scene == transition->getOutScene())) {
            // The running transition still uses this scene, so the decision waits for a later
            // scene change.
            replaced_.push_back(scene);
        } else if (scene != runningScene_ && std::find(stack_.begin(), stack_.end(), scene) == stack_.end()) {
            scene->cleanup();
        }
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

// Two replacements in one frame show the rule: with A running, replacing by B and then by C puts B
// in replaced_, because B is on top but not running. The change goes straight from A to C, and B
// is cleaned up without ever having entered.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    // A replaced scene that is not showing gets no exit from the scene change; it is cleaned up
    // once it is clear that no transition brings it back.
    if (stack_.back() != runningScene_ && stack_.back() != scene) replaced_.push_back(stack_.back());
    stack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

// Popping the last scene ends the director and leaves the running scene in place. Otherwise a
// popped running scene stays alive through runningScene_ until the change exits it.
void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
}

// `level` is the number of scenes to keep: with five on the stack, level 2 drops three and shows
// the second. A level at or above the current depth changes nothing, and 0 or less ends the
// director.
void Director::popToSceneStackLevel(int level) {
    if (level <= 0) {
        end();
        return;
    }
    if (static_cast<size_t>(level) >= stack_.size()) return;
    while (stack_.size() > static_cast<size_t>(level)) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        // The running scene is exited and cleaned up by the scene change itself.
        if (top != runningScene_) top->cleanup();
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
}

Scene* Director::getSceneBelowTop() const {
    return stack_.size() >= 2 ? stack_[stack_.size() - 2].get() : nullptr;
}

// Returns the director to its starting state. Scenes are exited and cleaned up first, while the
// scheduler, the action manager and the dispatcher still hold their entries; only then are those
// emptied.
void Director::reset() {
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
    }
    for (auto& scene : stack_) {
        // The running scene is usually on the stack as well and has just been cleaned up.
        if (scene != runningScene_) scene->cleanup();
    }
    for (auto& scene : replaced_) scene->cleanup();
    replaced_.clear();
    stack_.clear();
    nextScene_ = nullptr;
    runningScene_ = nullptr;
    touches_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.f);
    // unscheduleAll also dropped the action manager's update, so it is registered again; without
    // this, actions would stand still after a reset.
    scheduleActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    renderer_->clear();
    // With no back end, mainLoop does nothing until setBackend is called again.
    backend_ = nullptr;
    designSize_ = kDefaultDesignSize;
    animationInterval_ = 1.0 / 60.0;
    haveLastTime_ = false;
    totalFrames_ = 0;
    nextDeltaTimeZero_ = false;
    animating_ = true;
    drawingEnabled_ = true;
    ended_ = false;
    sendCleanupToScene_ = false;
}

}  // namespace engine
