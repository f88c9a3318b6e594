#pragma once
// Shared fixture: a fresh director over a 1280 x 720 headless back end, stepped frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace scene_test {

class DirectorFixture : public testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        backend_ = engine::createHeadlessBackend({1280.f, 720.f});
        ASSERT_TRUE(backend_);
        director().setBackend(backend_.get());
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::getInstance(); }

    /// Runs `count` frames of 1/60 s (the first frame of a run reports a zero frame time).
    void frames(int count) {
        for (int i = 0; i < count; ++i) director().mainLoop();
    }

    /// Runs `scene` and enters it (one frame).
    engine::Scene* start(engine::Scene* scene) {
        director().runWithScene(scene);
        frames(1);
        return scene;
    }

    std::unique_ptr<engine::HeadlessBackend> backend_;
};

/// A scene that records its lifecycle calls into a shared log as "name:call".
class LoggingScene : public engine::Scene {
  public:
    static engine::RefPtr<LoggingScene> create(std::string name, std::vector<std::string>* log) {
        engine::RefPtr<LoggingScene> scene(new LoggingScene(std::move(name), log));
        return scene->init() ? scene : nullptr;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

  private:
    LoggingScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void note(const char* what) { log_->push_back(name_ + ":" + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace scene_test
