// A retry starts a play over: its record keeps the hits of the last attempt only, and a replay
// being watched gives its hits again from the first. A replay is never turned into a practice.

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "play/ReplayFeed.h"
#include "play/ReplayRecorder.h"

namespace {

using play_test::CoreTest;
using Types = std::vector<std::string>;

TEST_F(CoreTest, ARetryKeepsTheHitsOfTheLastAttemptOnly) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Don, 2000.f);
    start();
    ReplayRecorder recorder(core(), Replay{});
    frameTo(1000.0);
    core().hitAt(DrumSide::DonLeft, 1000.0);
    core().restart();
    ASSERT_TRUE(recorder.inputs().empty());
    core().hitAt(DrumSide::KatsuRight, 1990.0);
    ASSERT_EQ(recorder.inputs().size(), 1u);
    EXPECT_EQ(recorder.inputs()[0].side, DrumSide::KatsuRight);
}

TEST_F(CoreTest, AWatchedReplayGivesItsHitsAgainAfterARetryAndIsNeverPractised) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Don, 5000.f);
    start();
    ReplayFeed feed({{DrumSide::DonLeft, 1000.0, 0, false, 0}});
    core().setInputSource(&feed);
    core().addObserver(&feed);
    EXPECT_FALSE(core().startPractice(PracticeOptions{}));
    frameTo(1010.0);
    EXPECT_EQ(eventTypes(), Types{"great 0"});
    // The player's own hits are not taken while a replay plays.
    core().onTaikoTouch(DrumSide::DonLeft, 0.0);
    EXPECT_EQ(log().events().size(), 1u);
    core().restart();
    EXPECT_EQ(feed.remaining(), 1u);
}

}  // namespace
