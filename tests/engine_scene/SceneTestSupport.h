#pragma once
// The screen tests' director fixture and a scene that logs its lifecycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "support/DirectorFixture.h"

namespace scene_test {

using test::DirectorFixture;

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
