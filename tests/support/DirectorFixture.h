#pragma once
// A fresh director over the 1280 x 720 headless engine (virtual clock as the wall clock, virtual
// audio, scripted dialogs), stepped frame by frame: the base of the screen tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessEngine.h"

namespace test {

class DirectorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        engine_ = engine::createHeadlessEngine({1280.f, 720.f});
        ASSERT_TRUE(engine_);
        backend_ = &engine_->backend();
        director().setBackend(backend_);
    }
    /// The engine itself goes with the fixture, after what a derived TearDown still releases.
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

    std::unique_ptr<engine::HeadlessEngine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
};

}  // namespace test
