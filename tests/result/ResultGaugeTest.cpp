/*
 * Drives a ResultGauge by calling update() directly, a sixtieth of a second at a time, and
 * compares what it shows with the gauge's own constants and the theme's picture. The fixture
 * supplies the parsed theme and the chart's course. A test that varies either does so before
 * create(), while targetValue is set on the finished gauge. Of the two layers in rows, the second
 * is the filling: it stays hidden at zero and its view widens with shownValue.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResultFixture.h"
#include "engine/Sprite.h"
#include "fx/ScissorLayer.h"
#include "result/ResultGauge.h"

namespace {

using result_test::ResultFixture;

class ResultGaugeTest : public ResultFixture {};

TEST_F(ResultGaugeTest, FillsFromTheLeftAfterAPauseAtNinetyPercentASecond) {
    for (float target : {100.f, 45.f, 0.f}) {
        SCOPED_TRACE(target);
        engine::RefPtr<ResultGauge> gauge = ResultGauge::create();
        ASSERT_EQ(gauge->rows.size(), 2u);
        gauge->targetValue = target;
        const float scaleX = ThemeReader::getInstance()->getScale().width;
        const float dt = 1.f / 60.f;
        int frame = 0;
        // Eleven steps make 0.183 s, the last whole frame inside the 0.2 s pause, so nothing may
        // show yet.
        for (; frame < 11; ++frame) gauge->update(dt);
        EXPECT_EQ(gauge->shownValue, 0.f);
        EXPECT_FALSE(gauge->rows[1]->isVisible());
        // Full after 0.2 + target / 90 s, give or take the frame that crosses the pause.
        const float fullAt = ResultGauge::kStartDelay + target / ResultGauge::kFillRate;
        // A target of 0 skips this loop, leaving frame at 11. The cap of 600 ends the loop if the
        // gauge never gets there.
        while (gauge->shownValue < target && frame < 600) {
            gauge->update(dt);
            ++frame;
            if (gauge->shownValue > 0.f) {
                EXPECT_NEAR(gauge->rows[1]->viewRect.size.width,
                            gauge->gaugeLength * gauge->shownValue * 0.01f * scaleX, 0.01f);
            }
        }
        // For a target of 45 this expects 0.2 + 45 / 90 = 0.7 s, or 42 frames.
        EXPECT_NEAR(frame * dt, fullAt, 1.5f * dt);
        EXPECT_EQ(gauge->rows[1]->isVisible(), target > 0.f);
        // One step past full must not overshoot: the value stays exactly on the target.
        gauge->update(dt);
        EXPECT_EQ(gauge->shownValue, target);
    }
}

TEST_F(ResultGaugeTest, PiecesLieEdgeToEdgeAcrossTheGaugeForEveryCourse) {
    for (int course : {CourseKind::Easy, CourseKind::Normal, CourseKind::Oni}) {
        SCOPED_TRACE(course);
        TjaReader::getInstance()->course.kind = course;
        engine::RefPtr<ResultGauge> gauge = ResultGauge::create();
        ASSERT_EQ(gauge->rows.size(), 2u);
        const ImageParts& part = ThemeReader::getInstance()->part(ThemePart::RESULT_GAUGE_P1);
        const float scaleX = ThemeReader::getInstance()->getScale().width;
        for (ScissorLayer* row : gauge->rows) {
            // x walks along the row: it starts at the gauge's left end, cut to a whole theme unit,
            // and grows by each piece's scaled width, so a gap or overlap shows at the next piece.
            float x = std::trunc(part.position.x - gauge->gaugeLength / 2.f) * scaleX;
            for (const auto& child : row->getChildren()) {
                auto* piece = dynamic_cast<engine::Sprite*>(child.get());
                ASSERT_NE(piece, nullptr);
                EXPECT_NEAR(piece->getPositionX(), x, 0.01f);
                x += piece->getContentSize().width * piece->getScaleX();
            }
            const float right = (part.position.x + gauge->gaugeLength / 2.f) * scaleX;
            // Cutting the start can shift the row by up to one theme unit, hence the tolerance.
            EXPECT_NEAR(x, right, 1.f * scaleX);
        }
    }
}

TEST_F(ResultGaugeTest, ASheetOfOneRowOrNoneShowsNoFilling) {
    struct Case {
        const char* name;
        bool file;
        float rows;
        size_t layers;
    };
    // The part is changed in place and stays changed for the next case, so the case that clears
    // the file comes last.
    for (Case c : {Case{"one row", true, 1.f, 1u}, Case{"no picture", false, 2.f, 0u}}) {
        SCOPED_TRACE(c.name);
        ImageParts& part = ThemeReader::getInstance()->part(ThemePart::RESULT_GAUGE_P1);
        if (!c.file) part.file.clear();
        part.grid.height = c.rows;
        engine::RefPtr<ResultGauge> gauge = ResultGauge::create();
        ASSERT_NE(gauge, nullptr);
        gauge->targetValue = 100.f;
        // Two seconds, well past the 1.31 s a target of 100 takes, so a filling would have
        // appeared by now.
        for (int frame = 0; frame < 120; ++frame) gauge->update(1.f / 60.f);
        EXPECT_EQ(gauge->rows.size(), c.layers);
        for (ScissorLayer* row : gauge->rows) EXPECT_TRUE(row->isVisible());
    }
}

}  // namespace
