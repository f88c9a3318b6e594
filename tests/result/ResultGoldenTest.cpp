// The result screen as a player sees it once the gauge has filled and the message popped in.
// TAIKO_UPDATE_GOLDEN=1 writes the stored images afresh (then look at them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ResultFixture.h"
#include "result/ResultScene.h"
#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using result_test::ResultFixture;

class ResultGoldenTest : public ResultFixture {
  protected:
    void expectGolden(const std::string& name) {
        const engine::Image actual = backend_->graphics().readPixels();
        const std::string golden = std::string(TAIKO_TEST_DATA "/golden/") + name + ".png";
        if (std::getenv("TAIKO_UPDATE_GOLDEN")) ASSERT_TRUE(backend_->encodePng(actual, golden));
        engine::Image expected;
        ASSERT_TRUE(test::loadImage(*backend_, golden, expected)) << "missing " << golden;
        const render_test::ImageDifference d = render_test::compareImages(actual, expected, 8);
        ASSERT_TRUE(d.sameSize);
        if (d.differingPixels > actual.width * actual.height / 500) {
            const std::string shot = folder_.file(name + ".png");
            backend_->encodePng(actual, shot);
            ADD_FAILURE() << name << ": " << d.differingPixels
                          << " pixels differ; this run's picture: " << shot;
        }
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
        director().runWithScene(ResultScene::createScene().get());
        // The layout on the second frame, then the gauge filled and the message in: 1.6 s.
        frames(100);
        expectGolden(c.name);
    }
}

}  // namespace
