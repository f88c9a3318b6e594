// The replays folder keeps the best play of every course and the last plays, and nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/ReplayStore.h"
#include "support/TempDir.h"

namespace {

// The score also shifts the time of the one drum input, so plays with different scores differ in
// their inputs too.
Replay play(const std::string& chart, int course, int score) {
    Replay replay;
    replay.chartPath = chart;
    replay.chartHash = std::string(64, '0');
    replay.course = course;
    replay.totals.score = score;
    replay.inputs = {{DrumSide::DonLeft, 100.0 + score, 0, false, 7}};
    return replay;
}

class ReplayStoreTest : public ::testing::Test {
  protected:
    // Reports the store's own error when no file name comes back, so each test can use the name
    // without checking it again.
    std::string save(ReplayStore& store, const Replay& replay) {
        std::string error;
        const std::string file = store.save(replay, error);
        EXPECT_FALSE(file.empty()) << error;
        return file;
    }

    // Must stand before folder_, whose first value is made from it: members are set up in the
    // order they are declared.
    test::TempDir dir_;
    std::string folder_ = dir_.file("replays");
};

TEST_F(ReplayStoreTest, TheBestOfEachCourseAndTheLastPlaysAreKept) {
    ReplayStore store(folder_);
    std::vector<std::string> files;
    // The order of these saves matters, since the checks pick files by index. There are 25 in all:
    // course 2 at index 0, the best of course 3 at 1, an equal score at 2, then 22 lower ones.
    files.push_back(save(store, play("/x.tja", 2, 10)));      // the only play of course 2
    files.push_back(save(store, play("/x.tja", 3, 900000)));  // the best of course 3
    files.push_back(save(store, play("/x.tja", 3, 900000)));  // as good, later: not the best
    for (int i = 0; i < 22; ++i) files.push_back(save(store, play("/x.tja", 3, 1000 + i)));

    // The two best plays come first, followed by the last kLastKept saves, all in the order they
    // were saved. This equals the store's list as long as the two parts do not overlap.
    std::vector<std::string> kept = {files[0], files[1]};
    kept.insert(kept.end(), files.end() - ReplayStore::kLastKept, files.end());
    EXPECT_EQ(store.files(), kept);
    // The list alone is not enough: each file on disk must be there exactly when it is among the
    // kept ones, so dropped plays are really deleted.
    for (const std::string& file : files)
        EXPECT_EQ(std::filesystem::exists(file), std::find(kept.begin(), kept.end(), file) != kept.end())
            << file;
    EXPECT_EQ(store.bestFile("/x.tja", 3), files[1]);
    EXPECT_EQ(store.bestFile("/x.tja", 2), files[0]);
    EXPECT_EQ(store.bestFile("/x.tja", 4), std::nullopt);
    EXPECT_EQ(store.bestFile("/y.tja", 3), std::nullopt);

    // A better play takes over; the old best goes, being none of the last.
    const std::string better = save(store, play("/x.tja", 3, 950000));
    EXPECT_EQ(store.bestFile("/x.tja", 3), better);
    EXPECT_FALSE(std::filesystem::exists(files[1]));
    // The new play is both the best of course 3 and one of the last plays, so it counts once. The
    // one file beyond the last plays is the best of course 2.
    EXPECT_EQ(store.files().size(), ReplayStore::kLastKept + 1);
}

TEST_F(ReplayStoreTest, AnotherRunReadsTheFolderAgainAndLeavesBrokenFilesAlone) {
    {
        // This store is gone at the end of the block, so the one made below knows just what the
        // files on disk tell it.
        ReplayStore store(folder_);
        save(store, play("/x.tja", 3, 500));
        save(store, play("/x.tja", 3, 700));
    }
    // Carries the number 99 but is cut short, so it must affect neither the list of plays nor the
    // numbering.
    const std::string broken = dir_.write("replays/replay-00000099.json", "{\"version\":1");
    const std::string other = dir_.write("replays/notes.txt", "mine");
    ReplayStore store(folder_);
    const std::optional<std::string> best = store.bestFile("/x.tja", 3);
    ASSERT_TRUE(best);
    // The second save had the higher score, 700 against 500, so the best was found from the
    // content of the files.
    EXPECT_NE(best->find("replay-00000002.json"), std::string::npos) << *best;
    EXPECT_EQ(store.files().size(), 2u);
    // Numbered after the last play read, not after the broken file.
    const std::string next = save(store, play("/x.tja", 3, 100));
    EXPECT_NE(next.find("replay-00000003.json"), std::string::npos) << next;
    // Enough saves to make the store delete old plays, which is when the broken file and the notes
    // could be lost.
    for (int i = 0; i < 25; ++i) save(store, play("/x.tja", 3, 1));
    EXPECT_TRUE(std::filesystem::exists(broken));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(ReplayStoreTest, WithoutAFolderNothingIsKept) {
    ReplayStore store("");
    std::string error;
    // Called directly, not through the fixture's save, because that helper takes an empty file
    // name for a failure.
    EXPECT_EQ(store.save(play("/x.tja", 3, 1), error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.bestFile("/x.tja", 3), std::nullopt);
}

}  // namespace
