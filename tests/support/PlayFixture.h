#pragma once
// The play screen in the headless engine, frames run without drawing: writes a chart, parses a
// course, starts GameScene on it with the built-in theme and records the play log. Tests step
// frames and hit the drum by side, key or touch, then read the log, the rules' state and GameData.

#include <memory>
#include <string>

#include "engine/KeyCode.h"
#include "play/GameScene.h"
#include "play/PlayLog.h"
#include "support/DirectorFixture.h"
#include "support/TempDir.h"

class Config;

namespace test {

class PlayFixture : public DirectorFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    static Config& config();
    /// Writes "chart.tja" from `header` and the body of course oni (`body` between "#START" and
    /// "#END") and parses it; false when the parse fails.
    bool load(const std::string& body, const std::string& header = "BPM:120\n");
    /// Parses course `kind` of the chart file at `path`.
    bool loadFile(const std::string& path, int kind);
    /// Starts the play screen on the parsed course and enters it (no update has run yet).
    GameScene& play();
    /// Frames until the play clock reaches `ms` (at most `limit` frames); false if it did not.
    bool runUntilClock(double ms, int limit = 20000);
    /// Frames until the play hands over to the results or leaves (at most `limit`); false if not.
    bool runToEnd(int limit = 20000);

    /// Drops the running play (scenes, log) so that another can be loaded and started.
    void endPlay();

    /// One hit on `side` now, as the drum, a key or automatic play make it.
    void side(int s) { game_->onTaikoTouch(s); }
    /// A key pressed and released before the next frame.
    void key(engine::KeyCode code);
    /// A touch at design position (x, y up) before the next frame.
    void touch(float x, float y);

    GameScene& game() { return *game_; }
    const PlayLog& log() const { return *log_; }

    TempDir dir_;
    engine::RefPtr<engine::Scene> scene_;
    GameScene* game_ = nullptr;
    std::unique_ptr<PlayLog> log_;
};

}  // namespace test
