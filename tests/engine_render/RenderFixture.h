#pragma once
// A headless back end and a renderer whose world is the output in pixels (y up), so tests can
// draw a node tree and read back exact pixels.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/TestImages.h"

namespace render_test {

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 200;

    void SetUp() override;
    void TearDown() override;

    /// Visits `root` and renders one frame over `clear`; returns the frame.
    engine::Image drawFrame(engine::Node& root, engine::Color4B clear = {0, 0, 0, 255});

    std::unique_ptr<engine::HeadlessBackend> backend_;
    engine::Renderer renderer_;
};

using test::pixelAt;
using test::solidImage;
/// 16 x 16 picture of four 8 x 8 quadrants (rows from the top): red | green over blue | white.
engine::Image quadrantImage();

/// Expects every channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance);

}  // namespace render_test
