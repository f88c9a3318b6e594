// The result screen as a player sees it once the gauge has filled and the message popped in, with
// the timing strip below the board.
// TAIKO_UPDATE_GOLDEN=1 writes the stored images afresh (then look at them).

#include <gtest/gtest.h>

#include <string>

#include "ResultFixture.h"
#include "library/Song.h"
#include "result/ResultScene.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

using result_test::ResultFixture;

class ResultGoldenTest : public ResultFixture {
  protected:
    void expectGolden(const std::string& name) {
        test::expectGolden(*backend_, backend_->graphics().readPixels(), name, folder_.file(name + ".png"));
    }
    test::TempDir folder_;
};

TEST_F(ResultGoldenTest, ClearedAndFailedPlays) {
    struct Case {
        const char* name;
        int great, good, bad, combo, crown;
        float gauge;
        bool newRecord;
    };
    const Case cases[] = {
        {"result_fullcombo", 180, 12, 0, 192, 4, 100.f, true},
        {"result_failed", 40, 30, 52, 17, 1, 38.6f, false},
    };
    Song song;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        director().setDrawingEnabled(true);
        GameData* data = GameData::getInstance();
        data->greatCount = c.great;
        data->goodCount = c.good;
        data->badCount = c.bad;
        data->maxCombo = c.combo;
        data->crown = c.crown;
        data->gauge = c.gauge;
        data->newRecord = c.newRecord;
        data->score = c.great * 1000 + c.good * 500;
        // Hits spread around +8 ms, a few far off, so the timing strip has a histogram to show.
        data->hitErrors.clear();
        for (int i = 0; i < c.great + c.good + c.bad; ++i)
            data->hitErrors.push_back(8.0 + (i * 37 % 121) - 60.0);
        data->selectedSong = &song;
        director().runWithScene(ResultScene::createScene().get());
        // The layout on the second frame, then the gauge filled and the message in: 1.6 s.
        frames(100);
        expectGolden(c.name);
    }
}

}  // namespace
