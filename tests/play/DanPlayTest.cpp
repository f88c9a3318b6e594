// Dan courses through the play screen: songs in a row with their own music and score values,
// the card between them, one gauge and a combo that carries over, and the exams.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"

namespace {

// Eight notes over three songs; the course's combo exam can only be gold when the combo carries
// over, and the second song's score exam counts its own score values (2000 a great, no rise).
const char* const kThreeSongs =
    "TITLE:Three\nBPM:120\nCOURSE:Dan\nLEVEL:10\nBALLOON:3\n"
    "EXAM1:g,90,100,m\nEXAM2:jb,3,1,l\nEXAM3:c,7,8,m\nEXAM4:a,95,100,m\n"
    "#START\n"
    "#NEXTSONG One,Sub one,Pops,one.ogg,1000,100\n1110,\n"
    "#NEXTSONG Two,,Rock,two.ogg,2000,0,9,Oni\nEXAM5:s,4000,4000,m\nEXAM6:r,5,10,m\n1500,\n000008,\n2,\n"
    "#NEXTSONG Three,Sub three,Anime,three.ogg,1000,100\nEXAM7:h,4,4,m\n1110,\n7008,\n"
    "#END\n";

class DanPlayTest : public test::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        const std::string tone = std::string(TAIKO_TEST_DATA) + "/audio/tone-0.5s.ogg";
        for (const char* name : {"one.ogg", "two.ogg", "three.ogg"})
            std::filesystem::copy_file(tone, dir_.file(name));
    }
    bool loadDan(const std::string& chart) { return loadFile(dir_.write("dan.tja", chart), CourseKind::Dan); }
};

TEST_F(DanPlayTest, AutomaticPlayPlaysEverySongToPassedGold) {
    config().tk_auto_play = true;
    ASSERT_TRUE(loadDan(kThreeSongs));
    play();
    ASSERT_TRUE(game().isDan());
    // The card between songs: the play stands between them for its seconds, then the next song
    // starts from its own lead-in.
    int cards = 0;
    double longestCard = 0.0;
    for (int i = 0; i < 20000 && game().state != PlayCore::Leaving; ++i) {
        const bool between = game().state == PlayCore::Between;
        frames(1);
        if (!between && game().state == PlayCore::Between) ++cards;
        if (game().state == PlayCore::Between) {
            longestCard = std::max(longestCard, game().cardTimer());
            EXPECT_LT(game().songIndex(), 2);
        }
    }
    ASSERT_EQ(game().state, PlayCore::Leaving);
    EXPECT_TRUE(game().handedOver);
    EXPECT_EQ(cards, 2);
    EXPECT_NEAR(longestCard, PlayCore::kCardSeconds, 0.05);
    EXPECT_EQ(game().songIndex(), 2);

    const GameData& data = *GameData::getInstance();
    ASSERT_TRUE(data.danPlay);
    EXPECT_EQ(data.dan.outcome, DanOutcome::PassedGold);
    EXPECT_EQ(data.greatCount, 8);
    EXPECT_EQ(data.maxCombo, 8);
    EXPECT_EQ(data.gauge, 100.f);
    ASSERT_EQ(data.dan.songs.size(), 3u);
    EXPECT_EQ(data.dan.titles[1], "Two");
    const DanCounts& one = data.dan.songs[0];
    const DanCounts& two = data.dan.songs[1];
    const DanCounts& three = data.dan.songs[2];
    EXPECT_EQ(one.great, 3);
    EXPECT_EQ(one.score, 3 * 1000);
    EXPECT_EQ(two.great, 2);
    EXPECT_GE(two.rolls, 10);
    EXPECT_EQ(two.score, 2 * 2000 + 200 * two.rolls);
    EXPECT_EQ(two.maxCombo, 5);  // the combo runs on from the first song's 3
    EXPECT_EQ(three.great, 3);
    EXPECT_EQ(three.rolls, 3);  // the balloon's hits
    EXPECT_EQ(three.score, 3 * 1000 + 2 * 300 + 5000);
    EXPECT_EQ(data.score, one.score + two.score + three.score);

    ASSERT_EQ(data.dan.exams.size(), 7u);
    for (const ExamState& exam : data.dan.exams)
        EXPECT_EQ(exam.outcome, ExamOutcome::Gold) << examTypeName(exam.exam.type) << " " << exam.value;
    EXPECT_EQ(data.dan.exams[2].value, 8.0);  // the combo over the songs
    EXPECT_EQ(data.dan.exams[4].song, 1);
    EXPECT_EQ(data.dan.exams[6].value, 6.0);  // three greats and three balloon hits
}

TEST_F(DanPlayTest, ABrokenLessThanExamFailsAtOnceAndThePlayGoesOn) {
    ASSERT_TRUE(loadDan(kThreeSongs));
    play();
    // Nothing is hit: "fewer than 3 bads" holds through two misses and breaks in the frame of
    // the third, while the first song still plays.
    auto badExam = [&] { return game().dan().exams()[1]; };
    for (int i = 0; i < 2000 && badExam().value < 2.0; ++i) frames(1);
    EXPECT_EQ(badExam().value, 2.0);
    EXPECT_FALSE(badExam().broken);
    EXPECT_EQ(badExam().outcome, ExamOutcome::Red);
    for (int i = 0; i < 2000 && badExam().value < 3.0; ++i) frames(1);
    EXPECT_EQ(badExam().value, 3.0);
    EXPECT_TRUE(badExam().broken);
    EXPECT_EQ(badExam().outcome, ExamOutcome::Failed);
    EXPECT_EQ(game().state, PlayCore::Playing);
    EXPECT_EQ(game().songIndex(), 0);

    // The back key leaves from the card between songs, without a result.
    for (int i = 0; i < 20000 && game().state != PlayCore::Between; ++i) frames(1);
    ASSERT_EQ(game().state, PlayCore::Between);
    key(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game().state, PlayCore::Leaving);
    EXPECT_FALSE(game().handedOver);
}

TEST_F(DanPlayTest, TheStoredBestKeepsTheBestOutcomeAndScore) {
    // Played by hand (automatic play keeps no best): each note on its time, rolls and balloons
    // every third frame, which passes every exam gold.
    struct Case {
        HiScore stored;
        bool scoreKept;
    };
    const Case cases[] = {
        {{1, DanOutcome::Passed, 10}, false},
        {{99999999, DanOutcome::Failed, 5}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadDan(kThreeSongs));
        GameData& data = *GameData::getInstance();
        Song song;
        song.path = dir_.file("dan.tja");
        song.hiScores[CourseKind::Dan] = c.stored;
        data.selectedSong = &song;
        play();
        game().saveHiScores = false;
        for (int i = 0; i < 20000 && game().state != PlayCore::Leaving; ++i) {
            for (const NotePtr& note : *game().notes()) {
                if (note->removed) continue;
                const double clock = game().clock;
                if (NoteKind::isHitNote(note->kind) && note->time <= clock + 8 && clock - note->time < 30) {
                    side(NoteKind::isDon(note->kind) ? 1 : 3);
                    break;
                }
                if (NoteKind::isLongNote(note->kind) && note->time <= clock &&
                    clock <= static_cast<const NoteYellow&>(*note).endTime && i % 3 == 0) {
                    side(1);
                    break;
                }
            }
            frames(1);
        }
        ASSERT_TRUE(game().handedOver);
        EXPECT_EQ(data.dan.outcome, DanOutcome::PassedGold);
        const HiScore& best = song.hiScores[CourseKind::Dan];
        EXPECT_EQ(best.crown, DanOutcome::PassedGold);
        if (c.scoreKept) {
            EXPECT_EQ(best.score, c.stored.score);
            EXPECT_EQ(best.rate, c.stored.rate);
        } else {
            EXPECT_EQ(best.score, data.score);
            EXPECT_EQ(best.rate, 100);
        }
        EXPECT_TRUE(data.newRecord != c.scoreKept);
        data.selectedSong = nullptr;
        endPlay();
    }
}

}  // namespace
