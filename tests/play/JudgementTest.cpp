// Drum hits: which record is judged, its grade, big notes, drum sounds, rolls, balloons, potatoes.

#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

using play_test::CoreTest;
using Types = std::vector<std::string>;

TEST_F(CoreTest, WindowEdgesGradeByTheErrorOnEitherSide) {
    struct Case {
        double error;
        int side;
        const char* expected;  // "" for no judgement
    };
    // A hit after the note's last moment finds it missed.
    const Case cases[] = {
        {0.0, 1, "great 0"},   {49.9, 2, "great 0"}, {-49.9, 1, "great 0"}, {50.0, 1, "good 0"},
        {-149.9, 1, "good 0"}, {150.0, 1, "bad 0"},  {-209.9, 2, "bad 0"},  {210.0, 1, "miss 0"},
        {-210.0, 1, ""},       {0.0, 3, ""},  // a katsu side never judges a don
    };
    for (const Case& c : cases) {
        reset();
        add(NoteKind::Don, 1000.f);
        start();
        hitAt(1000.0 + c.error, c.side);
        EXPECT_EQ(eventTypes(), c.expected[0] ? Types{c.expected} : Types{}) << c.error << " side " << c.side;
    }
}

TEST_F(CoreTest, AJudgementCarriesItsErrorNegativeWhenEarly) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Katsu, 2000.f);
    add(NoteKind::Don, 3000.f);
    add(NoteKind::Don, 3300.f);
    start();
    hitAt(962.5, 2);    // early
    hitAt(2120.25, 4);  // late
    hitAt(3180.0, 1);   // bad for the first don, so the second one is judged
    EXPECT_EQ(eventTypes(), (Types{"great 0", "good 1", "good 3"}));
    EXPECT_EQ(reports_.errors, (std::vector<double>{-37.5, 120.25, -120.0}));
}

TEST_F(CoreTest, AHitsWalkStopsByTimeWithNegativeScrollsAndByScreenDistanceWithout) {
    struct Case {
        float barTime, barSpeed;
        bool scrollMinus;
        const char* expected;  // "" for no judgement
    };
    // A bar line before the don: 1500 screen units away but 150 ms, or 81 units but 8100 ms.
    const Case cases[] = {
        {1150.f, 10.f, true, "bad 1"},
        {1150.f, 10.f, false, ""},
        {9100.f, 0.01f, true, ""},
        {9100.f, 0.01f, false, "bad 1"},
    };
    for (const Case& c : cases) {
        reset();
        add(NoteKind::Barline, c.barTime, 0.f, 0, c.barSpeed);
        add(NoteKind::Don, 1160.f);
        start(c.scrollMinus);
        hitAt(1000.0, 1);
        EXPECT_EQ(eventTypes(), c.expected[0] ? Types{c.expected} : Types{})
            << c.barTime << " " << c.scrollMinus;
    }
}

TEST_F(CoreTest, ABadHitGoesToTheNextNoteOfItsColourWhenThatOneIsWithinGood) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Don, 1300.f);
    start();
    hitAt(1180.0, 1);  // 180 late for the first, 120 early for the second
    EXPECT_EQ(eventTypes(), (Types{"good 1"}));
    EXPECT_FALSE(notes_[0]->removed);
}

TEST_F(CoreTest, ABadHitStaysWhenTheNextNoteIsOfTheOtherColour) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Katsu, 1300.f);
    start();
    hitAt(1180.0, 1);
    EXPECT_EQ(eventTypes(), (Types{"bad 0"}));
    EXPECT_EQ(core().combo.count, 0);
}

TEST_F(CoreTest, ADonAndAKatsuSeventyMillisecondsApartAreJudgedByColour) {
    add(NoteKind::Don, 1000.f);
    add(NoteKind::Katsu, 1070.f);
    start();
    hitAt(1060.0, 3);  // the katsu 10 ms away: great; the don is skipped
    hitAt(1060.0, 1);  // the don 60 ms away: good
    EXPECT_EQ(eventTypes(), (Types{"great 1", "good 0"}));
}

TEST_F(CoreTest, BigNoteHitOnBothSidesInOneFrameScoresDoubleAndCountsOnce) {
    add(NoteKind::BigDon, 1000.f);
    start();
    hitAt(1000.0, 1);
    hitAt(1000.0, 2);
    EXPECT_EQ(core().pendingBig().kind, 0);
    EXPECT_EQ(core().combo.count, 1);
    EXPECT_EQ(core().gauge.counts[0], 1);
    EXPECT_EQ(log().events().size(), 1u);  // the second hit is no judgement of its own
    EXPECT_EQ(landedScore(), 600);
}

TEST_F(CoreTest, BigNoteHitOnceScoresSingleWhenFortyMillisecondsHavePassed) {
    add(NoteKind::BigKatsu, 1000.f);
    add(NoteKind::Don, 5000.f);
    start();
    hitAt(1000.0, 3);
    hitAt(1000.0, 1);  // the other colour is no second hit
    // A frame tests the clock it starts with.
    frameTo(1040.0);
    frameTo(1041.0);  // started at exactly 40 ms: still waiting
    EXPECT_EQ(core().pendingBig().kind, NoteKind::BigKatsu);
    frameTo(1042.0);
    EXPECT_EQ(core().pendingBig().kind, 0);
    EXPECT_EQ(landedScore(), 300);
    hitAt(1042.0, 4);  // too late to count
    EXPECT_EQ(landedScore(), 300);
}

TEST_F(CoreTest, ABadBigNoteWaitsForNoSecondHit) {
    add(NoteKind::BigDon, 1000.f);
    start();
    hitAt(1180.0, 1);
    EXPECT_EQ(core().pendingBig().kind, 0);
    hitAt(1190.0, 2);  // an ordinary hit: nothing left to judge
    EXPECT_EQ(eventTypes(), (Types{"bad 0"}));
    EXPECT_EQ(landedScore(), 0);
}

TEST_F(CoreTest, DrumSoundsAreLimitedToOneDonAndOneKaPerSixtiethOfASecondOnlyWithNegativeScrolls) {
    struct Hit {
        double ms;
        int side;
        bool sounds;
    };
    const double sixtieth = 1000.0 / 60.0;
    const Hit hits[] = {{100.0, 1, true},  {100.0, 2, false}, {100.0, 3, true},
                        {105.0, 4, false}, {110.0, 1, false}, {100.0 + sixtieth, 2, true},
                        {120.0, 3, true},  {130.0, 4, false}, {120.0 + 2 * sixtieth, 3, true}};
    for (bool scrollMinus : {true, false}) {
        reset();
        start(scrollMinus);
        std::vector<bool> expected;
        for (const Hit& hit : hits) {
            core().onTaikoTouch(hit.side, hit.ms);
            expected.push_back(hit.sounds || !scrollMinus);
        }
        EXPECT_EQ(reports_.drumSounds, expected) << scrollMinus;
    }
    settings_.taikoSound = false;
    reset();
    start();
    core().onTaikoTouch(1);
    EXPECT_EQ(reports_.drumSounds, std::vector<bool>{false});
}

TEST_F(CoreTest, RollsTakeBothColoursWhileActive) {
    add(NoteKind::Yellow, 1000.f, 2000.f);
    start();
    hitAt(999.0, 1);  // before its start: nothing
    hitAt(1000.0, 1);
    hitAt(1500.0, 3);
    hitAt(2000.0, 4);
    hitAt(2001.0, 2);
    EXPECT_EQ(eventTypes(), (Types{"roll 0", "roll 0", "roll 0"}));
    EXPECT_EQ(core().rollHits(), 3);
    EXPECT_EQ(core().longNoteHits(), 3);
    EXPECT_EQ(core().combo.count, 0);
    EXPECT_EQ(landedScore(), 600);
}

TEST_F(CoreTest, BalloonsBurstAtTheirCountForTheBonus) {
    struct Case {
        int32_t hitCount;
        std::vector<int32_t> remaining;
        int32_t score;
    };
    const Case cases[] = {{1, {}, 5000}, {5, {4, 3, 2, 1}, 4 * 300 + 5000}};
    for (const Case& c : cases) {
        reset();
        add(NoteKind::Balloon, 1000.f, 3000.f, c.hitCount);
        start();
        hitAt(1500.0, 3);  // katsu sides do nothing to a balloon
        for (int i = 0; i < c.hitCount; ++i) hitAt(1500.0 + i, i % 2 + 1);
        EXPECT_EQ(reports_.balloonRemaining, c.remaining);
        EXPECT_TRUE(notes_[0]->removed);
        EXPECT_EQ(core().currentBalloon(), nullptr);
        EXPECT_EQ(landedScore(), c.score);
        hitAt(1600.0, 1);  // burst: no more points
        EXPECT_EQ(landedScore(), c.score);
    }
}

TEST_F(CoreTest, APotatoPaysMoreWhenBurstBeforeItsBonusTime) {
    for (double at : {1499.0, 1500.0}) {
        reset();
        add(NoteKind::Potato, 1000.f, 2000.f, 1).bonusTime = 1500.f;
        start();
        hitAt(at, 1);
        EXPECT_EQ(landedScore(), at < 1500.0 ? 5000 : 1000) << at;
    }
}

TEST_F(CoreTest, AHitWithNothingWithinReachOnlySounds) {
    add(NoteKind::Don, 9100.f);
    start();
    hitAt(1000.0, 1);
    EXPECT_TRUE(log().events().empty());
    EXPECT_EQ(reports_.drumSounds.size(), 1u);
}

}  // namespace
