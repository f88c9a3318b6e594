#pragma once
// Sizes and places shared by the pictures and the theme's definition files, in theme units of
// the 1280 x 720 design (y from the top); one pixel of a picture is one theme unit.

namespace art::layout {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Play screen bands, top to bottom: title strip, character and gauge band, lane, caption strip.
constexpr int kTitleY = 22, kTitleH = 44;
constexpr int kLaneX = 740, kLaneY = 215, kLaneW = 1080, kLaneH = 130;
constexpr int kCaptionStripY = 297, kCaptionStripH = 34;
constexpr int kTargetArea = 110;  // judgement mark from the lane's left end
constexpr int kDrumX = 100, kDrumW = 200, kDrumH = 130;

constexpr int kNoteCell = 104, kNoteCols = 15, kNoteRows = 2;
constexpr int kSmallNoteR = 32, kBigNoteR = 48;
constexpr int kCaptionW = 96, kCaptionH = 28, kCaptionCols = 12;

constexpr int kJudgeW = 120, kJudgeH = 44;
constexpr int kExplosionCell = 180, kExplosionCols = 6, kExplosionRows = 4;
constexpr int kFireCell = 200, kFireCols = 4, kFireRows = 2;
constexpr int kSoulCell = 72, kSoulCols = 4;
constexpr int kSoulBurstCell = 140, kSoulBurstCols = 5, kSoulBurstRows = 2;
constexpr int kParticle = 20;

constexpr int kGaugeX = 950, kGaugeY = 98, kGaugeLength = 500;
constexpr int kGaugeCellW = 120, kGaugeCellH = 36, kGaugeCols = 6, kGaugeRows = 4;

constexpr int kCharX = 120, kCharY = 96;
constexpr int kCharW = 180, kCharH = 104, kCharCols = 4, kCharRows = 5;
constexpr int kBalloonCharCols = 3;
constexpr int kRunnerCell = 56, kRunnerCols = 4, kRunnerRows = 3;
constexpr int kCourseW = 120, kCourseH = 40;
constexpr int kCourseX = 612, kCourseY = 98;
constexpr int kBubbleW = 200, kBubbleH = 84, kBubbleX = 400, kBubbleY = 96;

constexpr int kBgTileW = 512;
constexpr int kStageH = 400, kStageY = 520;
constexpr int kMobH = 170;
constexpr int kMobJump = 26;
constexpr int kDancerW = 150, kDancerH = 190, kDancerCols = 4, kDancerRows = 2;
constexpr int kDancerCount = 5;
constexpr int kDancerX[kDancerCount] = {640, 420, 860, 200, 1080};
constexpr int kDancerY[kDancerCount] = {425, 435, 435, 445, 445};

// Number sheets: ten-cell digit strips, and the 73-cell character sheet of converted texts.
constexpr int kCharSheetCells = 73;
constexpr int kScoreW = 28, kScoreH = 40;
constexpr int kAddScoreW = 22, kAddScoreH = 30;
constexpr int kScoreX = 180, kScoreY = 322, kAddScoreY = 292;
constexpr int kComboW = 36, kComboH = 50;
constexpr int kComboLargeW = 32, kComboLargeH = 50;
constexpr int kCountW = 40, kCountH = 52;
constexpr int kResultDigitW = 26, kResultDigitH = 36;

// Result screen.
constexpr int kBoardX = 640, kBoardY = 420, kBoardW = 1040, kBoardH = 420;
constexpr int kResultGaugeX = 560, kResultGaugeY = 272, kResultGaugeLength = 600;
constexpr int kResultGaugeCell = 24, kResultGaugeRowH = 32;
constexpr int kMessageW = 1120, kMessageH = 90;
constexpr int kEmblem = 150, kEmblemX = 1020, kEmblemY = 470;

// Song select.
constexpr int kStarCell = 24;
constexpr int kClearMarkCell = 48, kClearMarkCells = 5;

}  // namespace art::layout
