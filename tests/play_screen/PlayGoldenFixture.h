#pragma once
// A play drawn at half the window size with the built-in theme and automatic play, for golden
// screenshots. Set TAIKO_UPDATE_GOLDEN=1 to write the stored images afresh (then look at them).

#include <string>

#include "play/Runner.h"
#include "settings/Config.h"
#include "support/Golden.h"
#include "support/PlayFixture.h"

class PlayGoldenFixture : public test::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        if (HasFatalFailure()) return;
        // Half the window keeps the stored images small; the design area stays 1280 x 720.
        director().reset();
        engine_.reset();
        engine_ = engine::createHeadlessEngine({640.f, 360.f});
        ASSERT_TRUE(engine_);
        backend_ = &engine_->backend();
        director().setBackend(backend_);
        director().setDrawingEnabled(false);
        config().tk_auto_play = true;
        // The running figures' rows are random: one seed keeps them the same every time.
        Runner::seedRandom(1);
    }

    // The next frame drawn.
    engine::Image shot() {
        director().setDrawingEnabled(true);
        frames(1);
        director().setDrawingEnabled(false);
        return backend_->graphics().readPixels();
    }

    void compare(const std::string& name, const engine::Image& actual) {
        SCOPED_TRACE(name);
        test::expectGolden(*backend_, actual, name, dir_.file(name + ".png"));
    }
};
