#pragma once
// The headless engine with the built-in theme read as the game reads it (a chart folder without
// a theme), and an empty screen layer in a running scene.

#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/DirectorFixture.h"

namespace play_test {

class PlayScreenFixture : public test::DirectorFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Layer> screen_;
};

}  // namespace play_test
