// The judgement windows alone: the grade of an error at every window's edge, on either side.

#include <gtest/gtest.h>

#include <optional>

#include "play/HitWindows.h"

namespace {

// In milliseconds, how far inside an edge the last error of a grade is taken: for a great width of
// 50, 49.99 is still Great and 50 is already Good.
constexpr double kStep = 0.01;

TEST(HitWindows, EachWindowEndsJustBeforeItsWidthOnEitherSide) {
    for (const HitWindows windows :
         {HitWindows(50, 150, 210), HitWindows(20, 35, 90), HitWindows::automatic()}) {
        struct Case {
            double error;
            std::optional<Grade> grade;
        };
        const double great = windows.great();
        const double good = windows.good();
        const double bad = windows.bad();
        const Case cases[] = {
            {0.0, Grade::Great},  {great - kStep, Grade::Great},
            {great, Grade::Good}, {good - kStep, Grade::Good},
            {good, Grade::Bad},   {bad - kStep, Grade::Bad},
            {bad, std::nullopt},  {bad + 500.0, std::nullopt},
        };
        for (const Case& c : cases) {
            // The grade depends on the size of the error alone: with 50, 150, 210 both 150 and
            // -150 are Bad and not within good.
            for (const double sign : {1.0, -1.0}) {
                EXPECT_EQ(windows.gradeFor(sign * c.error), c.grade) << sign * c.error << " in " << bad;
                EXPECT_EQ(windows.withinGood(sign * c.error), c.error < good) << sign * c.error;
            }
        }
    }
}

TEST(HitWindows, ANoteCanBeHitUntilItIsTheBadWindowLate) {
    const HitWindows windows(50, 150, 210);
    // Here the sign matters, unlike for the grade: only lateness closes a note, so 5000 ms early
    // passes although gradeFor gives no grade there.
    EXPECT_TRUE(windows.canStillHit(-5000.0));  // still to come
    EXPECT_TRUE(windows.canStillHit(210.0 - kStep));
    EXPECT_FALSE(windows.canStillHit(210.0));
    EXPECT_FALSE(windows.canStillHit(211.0));
}

TEST(HitWindows, AutomaticPlayGradesEveryCrossingGreat) {
    const HitWindows windows = HitWindows::automatic();
    EXPECT_EQ(windows.gradeFor(1000.0 / 60.0), Grade::Great);  // a whole frame late
    // As widths are exclusive, the automatic great width lies above 16.67 and at most at 205 ms,
    // the good one above 205.
    EXPECT_EQ(windows.gradeFor(205.0), Grade::Good);
}

}  // namespace
