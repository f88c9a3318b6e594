// A hit is judged as things stand at its own clock, not at the last frame's: the notes whose last
// moment came before it are missed first, a big note's second hit must come within 40 ms of it,
// and gogo time is the one of that clock. So a replay's hits, given back in other frames, judge
// the same.

#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

using play_test::CoreTest;
using Types = std::vector<std::string>;

TEST_F(CoreTest, ABigNotesSecondHitCountsWithinFortyMillisecondsOfItsClock) {
    struct Case {
        double second;
        int32_t score;
    };
    for (const Case c : {Case{1040.0, 600}, Case{1041.0, 300}}) {
        reset();
        add(NoteKind::BigDon, 1000.f);
        add(NoteKind::Don, 5000.f);
        start();
        // No frame between the hits.
        core().hitAt(DrumSide::DonLeft, 1000.0);
        core().hitAt(DrumSide::DonRight, c.second);
        EXPECT_EQ(core().pendingBig().kind, 0) << c.second;
        EXPECT_EQ(landedScore(), c.score) << c.second;
    }
}

TEST_F(CoreTest, AHitFindsMissedTheNotesWhoseLastMomentCameBeforeIt) {
    struct Case {
        double at;
        Types events;
        int32_t combo;
    };
    const Case cases[] = {
        {1290.0, {"miss 0", "great 1"}, 1},  // the first don's window closed at 1210
        {1205.0, {"good 1"}, 1},             // still open: the nearer don is judged, the first waits
    };
    for (const Case& c : cases) {
        reset();
        add(NoteKind::Don, 1000.f);
        add(NoteKind::Don, 1300.f);
        start();
        frameTo(1100.0);
        core().hitAt(DrumSide::DonLeft, c.at);
        EXPECT_EQ(eventTypes(), c.events) << c.at;
        EXPECT_EQ(core().combo.count, c.combo) << c.at;
    }
}

TEST_F(CoreTest, AHitScoresTheGogoTimeOfItsOwnClock) {
    auto scoreWith = [&](bool gogo) {
        reset();
        add(NoteKind::Katsu, 1000.f);
        add(NoteKind::Don, 1100.f).gogo = gogo;
        start();
        frameTo(1050.0);
        // The don starting gogo time is past at the hit, though no frame has crossed it yet.
        core().hitAt(DrumSide::DonLeft, 1102.0);
        EXPECT_FALSE(core().gogoOn());
        EXPECT_EQ(eventTypes(), Types{"great 1"});
        return landedScore();
    };
    const int32_t plain = scoreWith(false);
    EXPECT_GT(plain, 0);
    EXPECT_GT(scoreWith(true), plain);
}

}  // namespace
