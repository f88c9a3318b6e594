#pragma once
// Song select in the headless engine: a 1280 x 720 director, the virtual mixer, the application's
// files and built-in theme, Japanese texts in the bundled font, and a library scanned from a
// copy of the demo songs (so hi-score files are written to a temporary folder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GraphicsDevice.h"
#include "engine/KeyCode.h"
#include "library/Genre.h"
#include "select/SongSelectLayer.h"
#include "select/SongSelectScene.h"
#include "support/DirectorFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace select_test {

class SelectFixture : public test::DirectorFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Copies the demo songs below the chart folder and scans it (the genre "Demo Songs").
    void useDemoLibrary();
    /// Scans `folder` as the chart folder.
    void scanLibrary(const std::string& folder);
    /// Adds a genre of `songs` songs titled "Song 0", "Song 1", ... with no files behind them.
    Genre& addGenre(const std::string& name, int songs);
    /// Writes a chart `name`.tja (one oni course at level 3) into its own folder below the chart
    /// folder; returns its full path.
    std::string writeChart(const std::string& name, const std::string& header);
    /// Runs a new song select scene for a few frames; returns its layers.
    void startSongSelect();

    /// A fresh director on the same engine, for the next case of a table.
    void restartDirector();
    /// A key pressed and released, then `after` frames.
    void tapKey(engine::KeyCode key, int after = 30);
    /// A tap at world point (x, y) (y up), then `after` frames.
    void tapAt(float x, float y, int after = 30);
    /// World point (y up) of the centre of `node`'s content box.
    static engine::Vec2 centreOf(const engine::Node* node);
    /// The world centre of row i's item in `rows`.
    static engine::Vec2 rowCentre(LazyRowList& rows, int i);

    /// Compares the last frame with the stored picture `name`; TAIKO_UPDATE_GOLDEN rewrites it.
    void expectGolden(const std::string& name);
    /// The last drawn frame.
    engine::Image frame();

    test::TempDir folder_;
    /// The data folder (favourites, recently played) is below `folder_`.
    test::ScopedEnvironment environment_;
    /// Links the game asked the desktop to open.
    std::vector<std::string> openedLinks_;
    std::string chartFolder_;
    SongSelectScene* screen_ = nullptr;
    SongSelectLayer* lists_ = nullptr;
};

}  // namespace select_test
