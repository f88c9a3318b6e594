// Screenshots of the play screen with the built-in theme, compared with stored images: before
// the first note, mid-song, gogo time with a roll being drummed, a balloon being hit, a big
// note's explosion, doron (captions only), the notice about an over-large theme picture, the
// three branch lanes and the lyric line; and a whole play drawn on a theme whose pictures are all
// missing.
// Set TAIKO_UPDATE_GOLDEN=1 to write the stored images afresh (then look at them).

#include <gtest/gtest.h>

#include <string>

#include "PlayGoldenFixture.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "support/TestImages.h"
#include "theme/ThemeReader.h"

namespace {

// Two bars of each: small notes with close and far gaps, a roll in gogo time, a balloon, big
// notes, then more small notes with bar lines, at 120 BPM (a bar is 2 s).
constexpr const char* kChart =
    "1020102011221020,\n"
    "#GOGOSTART\n"
    "5000000800000000,\n"
    "#GOGOEND\n"
    "7000000800000000,\n"
    "3000400030004000,\n"
    "1010201011102220,\n"
    "1020102010201020,\n";

using PlayGoldenTest = PlayGoldenFixture;

TEST_F(PlayGoldenTest, MomentsOfAPlay) {
    ASSERT_TRUE(load(kChart, "TITLE:Golden Steps\nBPM:120\nBALLOON:30\n"));
    play();
    frames(2);  // the clock is set on the first visible frame, the screen built on the second
    const struct {
        const char* name;
        double clock;  // ms of play time the picture is taken at (the next frame)
    } moments[] = {
        {"play_before_first_note", -1000.0}, {"play_gogo_roll", 2600.0}, {"play_balloon", 4600.0},
        {"play_big_explosion", 6030.0},      {"play_mid_song", 9500.0},
    };
    for (const auto& moment : moments) {
        ASSERT_TRUE(runUntilClock(moment.clock)) << moment.name;
        compare(moment.name, shot());
    }
}

TEST_F(PlayGoldenTest, DoronShowsCaptionsOnly) {
    config().tk_doron = 1;
    ASSERT_TRUE(load(kChart, "TITLE:Golden Steps\nBPM:120\n"));
    play();
    frames(2);
    ASSERT_TRUE(runUntilClock(500.0));
    compare("play_doron", shot());
}

TEST_F(PlayGoldenTest, OverLargePictureShowsTheNotice) {
    // A theme whose judgement picture is one pixel wider than the device can hold.
    const int limit = engine::TextureCache::getInstance().getMaxTextureSize();
    ASSERT_GT(limit, 0);
    const std::string folder = dir_.path() + "/big";
    dir_.write("big/theme/default/default.csv", "#RESOLUTION,1280,720\n#SINGLE,play.csv\n");
    dir_.write("big/theme/default/play.csv", "#PARTS,JUDGE,judge_wide.png,0,0,0,0,3,1\n");
    ASSERT_TRUE(backend_->encodePng(test::solidImage(limit + 1, 2, {255, 0, 0, 255}),
                                    folder + "/theme/default/judge_wide.png"));
    ThemeReader::getInstance()->checkDirectory(folder);
    ASSERT_FALSE(ThemeReader::getInstance()->part(ThemePart::JUDGE).file.empty());
    ASSERT_TRUE(load(kChart, "TITLE:Golden Steps\nBPM:120\n"));
    GameScene& game = play();
    frames(30);  // built on the second frame, then 0.3 s of fading in
    EXPECT_EQ(game.state, PlayCore::Halted);
    EXPECT_EQ(game.oversizeImage, "judge_wide.png");
    compare("play_oversize", shot());
}

TEST_F(PlayGoldenTest, AThemeWithoutPicturesLeavesEveryPartOut) {
    // The lane's size stays (it paces the notes); its picture and every other part are missing.
    dir_.write("bare/theme/default/default.csv", "#RESOLUTION,1280,720\n#SINGLE,play.csv\n");
    dir_.write("bare/theme/default/play.csv", "#PARTS,SFIELD,missing.png,740,215,1080,130,1,1\n");
    ThemeReader::getInstance()->checkDirectory(dir_.path() + "/bare");
    ASSERT_TRUE(ThemeReader::getInstance()->part(ThemePart::NOTE).file.empty());
    ASSERT_EQ(ThemeReader::getInstance()->part(ThemePart::SFIELD).size.width, 1080.f);
    ASSERT_TRUE(load(kChart, "TITLE:Golden Steps\nBPM:120\nBALLOON:3\n"));
    GameScene& game = play();
    director().setDrawingEnabled(true);
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(game.handedOver);
    EXPECT_EQ(game.gauge.counts[2], 0);
    EXPECT_GT(game.score.total, 0);
}

// Automatic play earns expert at the first branch (100 % is below 101) and master at the
// second; each lyric comes with a bar, the last too wide for the lane.
constexpr const char* kBranchedChart =
    "#LYRIC Drums in the night\n"
    "1111,\n1111,\n"
    "#BRANCHSTART p,50,101\n#N\n1111,\n#E\n2222,\n#M\n3333,\n#BRANCHEND\n"
    "#LYRIC \xE4\xBA\x8C\xE8\xA1\x8C\xE7\x9B\xAE\\nsecond line\n"
    "1111,\n"
    "#BRANCHSTART p,50,100\n#N\n1010,\n#E\n2020,\n#M\n3030,\n#BRANCHEND\n"
    "#LYRIC and a last line of lyrics that is far too long to fit on the lane without being narrowed\n"
    "1111,\n1111,\n";

TEST_F(PlayGoldenTest, BranchLanesAndLyrics) {
    config().tk_branch = 1;
    ASSERT_TRUE(load(kBranchedChart, "TITLE:Golden Branches\nBPM:120\n"));
    GameScene& game = play();
    frames(2);
    const struct {
        const char* name;
        double clock;
        Branch branch;
    } moments[] = {
        {"play_branch_normal", 1000.0, Branch::Normal},   {"play_branch_sliding", 4100.0, Branch::Expert},
        {"play_branch_expert", 5000.0, Branch::Expert},   {"play_branch_master", 9000.0, Branch::Master},
        {"play_lyric_narrowed", 10500.0, Branch::Master},
    };
    for (const auto& moment : moments) {
        ASSERT_TRUE(runUntilClock(moment.clock)) << moment.name;
        EXPECT_EQ(game.branch(), moment.branch) << moment.name;
        compare(moment.name, shot());
    }
}

}  // namespace
