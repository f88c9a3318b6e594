// The result screen of a dan course: the outcome, each song's counts and each exam's value and
// verdict, in place of the single course's board. TAIKO_UPDATE_GOLDEN=1 stores its picture afresh.

#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "result/DanResultBoard.h"
#include "result/ResultScene.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

class DanResultTest : public result_test::ResultFixture {
  protected:
    void SetUp() override {
        ResultFixture::SetUp();
        // An ASSERT that fails inside the base SetUp returns from that function alone, so without
        // this check the lines below would go on filling singletons whose setup was cut short.
        if (HasFatalFailure()) return;
        TjaReader::getInstance()->title = "Dan Course";
        GameData& data = *GameData::getInstance();
        data.danPlay = true;
        data.score = 812340;
        data.dan.titles = {"Morning Road", "Evening Lights", "Night Train"};
        // The first five numbers of each song appear in its row in this order; the last two are
        // not part of the row. The three scores add up to the total above: 250000 + 290000 +
        // 272340 = 812340.
        data.dan.songs = {DanCounts{180, 12, 3, 40, 250000, 120, 90.f},
                          DanCounts{200, 5, 0, 12, 290000, 205, 100.f},
                          DanCounts{150, 30, 9, 66, 272340, 98, 88.f}};
        auto exam = [](ExamType type, double red, double gold, ExamRange range, int32_t song, double value,
                       ExamOutcome outcome) {
            ExamState state;
            state.exam.type = type;
            state.exam.red = red;
            state.exam.gold = gold;
            state.exam.range = range;
            state.song = song;
            state.value = value;
            state.outcome = outcome;
            return state;
        };
        // The song is a zero-based index and -1 stands for the whole course: 1 is printed as 2曲目,
        // -1 as 全体. The outcomes are stored here as given, so the board's verdicts come from this
        // data.
        data.dan.exams = {
            exam(ExamType::Gauge, 80, 100, ExamRange::AtLeast, -1, 88, ExamOutcome::Red),
            exam(ExamType::Bad, 20, 10, ExamRange::LessThan, -1, 12, ExamOutcome::Red),
            exam(ExamType::Combo, 100, 200, ExamRange::AtLeast, 1, 205, ExamOutcome::Gold),
            exam(ExamType::Accuracy, 95, 98, ExamRange::AtLeast, 2, 87.3, ExamOutcome::Failed),
        };
        data.dan.outcome = DanOutcome::Failed;
    }
};

TEST_F(DanResultTest, TheBoardShowsTheOutcomeSongsAndExams) {
    director().setDrawingEnabled(true);
    director().runWithScene(ResultScene::createScene().get());
    frames(100);
    engine::Node* layer = director().getRunningScene()->getChildren().front().get();
    auto* board = dynamic_cast<DanResultBoard*>(layer->getChildByTag(ResultScene::kDanBoardTag));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(layer->getChildByTag(ResultScene::kBoardTag), nullptr) << "no single-course board";
    const std::vector<std::string>& rows = board->rows();
    // One outcome row, three song rows and four exam rows, so songs are at indexes 1 to 3 and
    // exams at 4 to 7. The ASSERT keeps the indexing below within bounds.
    ASSERT_EQ(rows.size(), 1u + 3u + 4u);
    EXPECT_EQ(rows[0], "不合格");
    EXPECT_EQ(rows[2], "2. Evening Lights 200 5 0 12 290000");
    EXPECT_EQ(rows[4], "魂ゲージ 全体 88 80 / 100以上 赤");
    // For a LessThan exam the smaller limit is the harder one: 12 is under 20 but not under 10,
    // which makes it red and not gold.
    EXPECT_EQ(rows[5], "不可 全体 12 20 / 10未満 赤");
    EXPECT_EQ(rows[6], "最大コンボ数 2曲目 205 100 / 200以上 金");
    EXPECT_EQ(rows[7], "精度 3曲目 87.3 95 / 98以上 失敗");
    test::TempDir folder;
    test::expectGolden(*backend_, backend_->graphics().readPixels(), "result_dan",
                       folder.file("result_dan.png"));
}

}  // namespace
