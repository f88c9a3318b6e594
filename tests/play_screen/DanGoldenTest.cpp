// Screenshots of a dan course's play with the built-in theme: the exam panel during a song and
// the next song's card between two songs. Set TAIKO_UPDATE_GOLDEN=1 to store them afresh.

#include <gtest/gtest.h>

#include <string>

#include "PlayGoldenFixture.h"
#include "play/DanPanel.h"
#include "play/PlayLayers.h"

namespace {

constexpr const char* kDan =
    "TITLE:Dan Golden\nBPM:120\nCOURSE:Dan\nLEVEL:10\n"
    "EXAM1:g,80,100,m\nEXAM2:jb,5,1,l\n"
    "#START\n"
    "#NEXTSONG Morning Road,First of two,Pops,one.ogg,1000,100\nEXAM3:c,10,16,m\n"
    "1020102010201020,\n1111222211112222,\n"
    "#NEXTSONG Evening Lights,The second song,Rock,two.ogg,1200,120,9,Oni\nEXAM3:a,95,99,m\nEXAM4:r,20,40,m\n"
    "1020102010201020,\n"
    "#END\n";

using DanGoldenTest = PlayGoldenFixture;

TEST_F(DanGoldenTest, ExamPanelAndSongCard) {
    ASSERT_TRUE(loadFile(dir_.write("dan.tja", kDan), CourseKind::Dan));
    play();
    frames(2);
    ASSERT_TRUE(runUntilClock(3100.0));
    auto* panel = dynamic_cast<DanPanel*>(game().getChildByTag(PlayTag::DanPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rowCount(), 3);  // the course's two exams and the song's combo
    EXPECT_EQ(panel->valueText(1), "0");
    compare("dan_exam_panel", shot());

    for (int i = 0; i < 20000 && !(game().state == PlayCore::Between && game().cardTimer() > 1.5); ++i)
        frames(1);
    ASSERT_EQ(game().state, PlayCore::Between);
    ASSERT_NE(game().getChildByTag(PlayTag::SongCard), nullptr);
    compare("dan_song_card", shot());

    // The next song's exams replace the first song's on the panel.
    for (int i = 0; i < 20000 && game().state == PlayCore::Between; ++i) frames(1);
    EXPECT_EQ(game().getChildByTag(PlayTag::SongCard) == nullptr ||
                  game().getChildByTag(PlayTag::SongCard)->getTag() == -1,
              true);
    EXPECT_EQ(panel->rowCount(), 4);
}

}  // namespace
