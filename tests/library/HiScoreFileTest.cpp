/*
 * Checks how a chart's best results and its settings are written to the file beside the chart and
 * read back. Most tests save with saveHiScore or place raw text with the fixture's write, call
 * parseHiScore on the chart's path and compare the scores and the offset. The parser fills arrays
 * the caller has set beforehand, so the tests start from marked values to tell a field that was
 * read from one left alone. Other tests pin the exact bytes, the independence from the locale, and
 * that a failed save leaves the previous file as it was.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "engine/AtomicFile.h"
#include "library/LibraryFixture.h"
#include "library/SongList.h"
#include "support/CommaLocale.h"

namespace {

// HiScore is filled in the order score, crown, rate, so course 1 has crown 2 and rate 77. Courses
// 0, 2, 4 and 5 stay zero, which lets the tests see that unplayed courses are written as well.
std::array<HiScore, 6> sampleScores() {
    std::array<HiScore, 6> scores{};
    scores[1] = {123456, 2, 77};
    scores[3] = {1000000, 4, 100};
    return scores;
}

}  // namespace

using HiScoreFile = LibraryFixture;

// In "x.tja.txt" just ".txt" goes; the inner ".tja" stays part of the name.
TEST_F(HiScoreFile, NameReplacesTheLastExtension) {
    EXPECT_EQ(SongList::hiScorePath("/c/abc.tja"), "/c/abc.tjhiscr");
    EXPECT_EQ(SongList::hiScorePath("/c/x.tja.txt"), "/c/x.tja.tjhiscr");
}

// Tabs, line breaks, key order and number format are all fixed here, so any change to the written
// layout shows up in this test.
TEST_F(HiScoreFile, WrittenBytesAreExact) {
    const std::string chartPath = (root / "song.tja").string();
    ASSERT_TRUE(SongList::saveHiScore(chartPath, sampleScores(), SongSettings{-0.025f}));
    std::string expected = "{\n\t\"hiscore\":[\n";
    // The columns are score, rate, crown, the order of the file. That differs from the order in
    // HiScore, so course 1 reads 123456, 77, 2 here and {123456, 2, 77} in sampleScores.
    const int values[6][3] = {{0, 0, 0}, {123456, 77, 2}, {0, 0, 0}, {1000000, 100, 4}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 6; ++k) {
        expected += "\t\t{\n\t\t\t\"course\":" + std::to_string(k) +
                    ",\n\t\t\t\"score\":" + std::to_string(values[k][0]) +
                    ",\n\t\t\t\"rate\":" + std::to_string(values[k][1]) +
                    ",\n\t\t\t\"crown\":" + std::to_string(values[k][2]) + "\n" +
                    (k < 5 ? "\t\t},\n" : "\t\t}\n");
    }
    // The offset has six decimals, so -0.025f is rounded to -0.025000.
    expected += "\t],\n\t\"settings\":{\"offset\":-0.025000}\n}\n";
    EXPECT_EQ(test::readFile(root / "song.tjhiscr"), expected);
    // After a successful save the temporary file has become the real one, so nothing is left under
    // its name.
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor((root / "song.tjhiscr").string())));
}

TEST_F(HiScoreFile, WrittenFileReadsBackTheSame) {
    const std::string chartPath = (root / "song.tja").string();
    for (float offset : {0.0f, -0.025f, 1.5f}) {
        ASSERT_TRUE(SongList::saveHiScore(chartPath, sampleScores(), SongSettings{offset}));
        std::array<HiScore, 6> read{};
        // 9 is none of the offsets tried. A parser that left the offset alone would be noticed,
        // even in the case where the saved offset is 0.
        SongSettings settings{9.0f};
        SongList::parseHiScore(chartPath, read, &settings);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(read[k].score, sampleScores()[k].score);
            EXPECT_EQ(read[k].crown, sampleScores()[k].crown);
            EXPECT_EQ(read[k].rate, sampleScores()[k].rate);
        }
        EXPECT_FLOAT_EQ(settings.offset, offset);
    }
}

// Each case is parsed into results that already hold known values, so the table shows both what a
// file sets and what it leaves. Course 3 is compared in full; an offset still at 7 means the file
// gave none.
TEST_F(HiScoreFile, ReadingPartialInvalidAndStringValuedFiles) {
    struct Case {
        const char* file;
        HiScore course3;
        HiScore course0;
        float offset;
    };
    // Nonzero in every field, so a field that is wrongly reset to 0 can be told from one that was
    // left alone.
    const HiScore untouched{11, 1, 22};
    // A field missing from an entry keeps its earlier value: the third case sets score 12345 and
    // crown 3 from strings, while the rate stays 22. Courses outside 0 to 5, or entries without a
    // course, are passed over. When course 3 comes twice the later entry wins, giving score 2.
    // Scores are kept within 0 to INT32_MAX, crowns within 0 to 4 and rates within 0 to 100, so
    // -5, 250 and 9 become score 0, rate 100 and crown 4.
    const Case cases[] = {
        {"{\"hiscore\":[{\"course\":3,\"score\":500,\"rate\":50,\"crown\":2}]}",
         {500, 2, 50},
         untouched,
         7.0f},
        {"{\"hiscore\":[{\"course\":7,\"score\":1},{\"course\":-1,\"score\":2},{\"score\":3}]}", untouched,
         untouched, 7.0f},
        {"{\"hiscore\":[{\"course\":\"3\",\"score\":\"12345\",\"crown\":\"3\"}],\"settings\":{\"offset\":\"-"
         "0.5\"}}",
         {12345, 3, 22},
         untouched,
         -0.5f},
        {"{\"hiscore\":[{\"course\":3,\"score\":1},{\"course\":3,\"score\":2}]}",
         {2, 1, 22},
         untouched,
         7.0f},
        {"{\"hiscore\":[{\"course\":0}]}", untouched, untouched, 7.0f},
        {"{\"hiscore\":{\"course\":3}}", untouched, untouched, 7.0f},
        // Numbers no play can give are brought into range; an offset beyond the float range is 0.
        {"{\"hiscore\":[{\"course\":3,\"score\":-5,\"rate\":250,\"crown\":9},{\"course\":0,\"score\":1e20}],"
         "\"settings\":{\"offset\":1e300}}",
         {0, 4, 100},
         {INT32_MAX, 1, 22},
         0.0f},
        {"{\"hiscore\":[{\"course\":3,\"score\":\"99999999999\",\"rate\":-1,\"crown\":\"-3\"}],"
         "\"settings\":{\"offset\":\"-1e99\"}}",
         {INT32_MAX, 0, 0},
         untouched,
         0.0f},
        // A pack's offset of 1e30 s would keep the play from starting: it is kept within 10 s.
        {"{\"settings\":{\"offset\":1e30}}", untouched, untouched, 10.0f},
        {"{\"settings\":{\"offset\":\"-25.5\"}}", untouched, untouched, -10.0f},
        {"{\"settings\":{\"offset\":-9.75}}", untouched, untouched, -9.75f},
        {"not json at all", untouched, untouched, 7.0f},
        {"", untouched, untouched, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write("s.tjhiscr", c.file);
        std::array<HiScore, 6> read;
        // Set again for each case, so nothing read from one file carries over to the next.
        read.fill(untouched);
        SongSettings settings{7.0f};
        SongList::parseHiScore((root / "s.tja").string(), read, &settings);
        EXPECT_EQ(read[3].score, c.course3.score);
        EXPECT_EQ(read[3].crown, c.course3.crown);
        EXPECT_EQ(read[3].rate, c.course3.rate);
        EXPECT_EQ(read[0].score, c.course0.score);
        EXPECT_FLOAT_EQ(settings.offset, c.offset);
    }
}

TEST_F(HiScoreFile, SavesOnlyNumbersItsReaderTakes) {
    // An offset that is not finite is written as 0, so the best results survive the next read.
    const std::string chartPath = (root / "song.tja").string();
    for (float offset : {INFINITY, -INFINITY, NAN}) {
        ASSERT_TRUE(SongList::saveHiScore(chartPath, sampleScores(), SongSettings{offset}));
        // The closing brace is part of the search, so the number has to end right there. JSON has
        // no form for infinity or NaN; writing one of them would make the whole file unreadable,
        // scores included.
        EXPECT_NE(test::readFile(root / "song.tjhiscr").find("\"offset\":0.000000}"), std::string::npos);
        std::array<HiScore, 6> read{};
        SongSettings settings{9.0f};
        SongList::parseHiScore(chartPath, read, &settings);
        EXPECT_EQ(read[3].score, 1000000);
        EXPECT_EQ(settings.offset, 0.0f);
    }
}

// Three ways for a save to stop halfway: a temporary file left behind, a temporary file that
// cannot be made, and a folder without write permission. After each one the old bytes must still
// be there.
TEST_F(HiScoreFile, FailedOrInterruptedSaveKeepsThePreviousFile) {
    const std::string chartPath = (root / "song.tja").string();
    const std::string hiScorePath = SongList::hiScorePath(chartPath);
    ASSERT_TRUE(SongList::saveHiScore(chartPath, sampleScores(), SongSettings{}));
    const std::string before = test::readFile(hiScorePath);
    std::array<HiScore, 6> better = sampleScores();
    // The new results must differ from the saved ones, or an overwritten file would look the same
    // as a kept one.
    better[3].score = 2000000;

    // A crash after the temporary file was written but before the rename.
    ASSERT_TRUE(engine::writeTemporaryFile(hiScorePath, SongList::formatHiScore(better, SongSettings{})));
    EXPECT_EQ(test::readFile(hiScorePath), before);
    // The leftover file has to go first, because the next step makes a folder under the same name.
    std::filesystem::remove(engine::temporaryPathFor(hiScorePath));

    // The temporary file cannot be created (a folder stands in its way, which stops root too).
    std::filesystem::create_directory(engine::temporaryPathFor(hiScorePath));
    // The capture starts just before the save and ends with GetCapturedStderr below, so the
    // message is checked instead of landing in the test's output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SongList::saveHiScore(chartPath, better, SongSettings{}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved to " + hiScorePath),
              std::string::npos)
        << "a lost best is told, not silent";
    EXPECT_EQ(test::readFile(hiScorePath), before);
    std::filesystem::remove(engine::temporaryPathFor(hiScorePath));

    // The superuser may write to a folder whatever its permission bits say, so this part would
    // prove nothing there. Mode 0555 stops new files from being made in the folder.
    if (::geteuid() != 0) {
        ::chmod(root.c_str(), 0555);
        // A failed EXPECT does not leave the test, so the folder gets its write permission back
        // either way and can be removed later.
        EXPECT_FALSE(SongList::saveHiScore(chartPath, better, SongSettings{}));
        ::chmod(root.c_str(), 0755);
        EXPECT_EQ(test::readFile(hiScorePath), before);
    }
}

TEST_F(HiScoreFile, NumbersIgnoreTheLocale) {
    // Declared outside the block so that the results outlive the comma locale, and the checks with
    // their messages run after it has gone.
    std::string written;
    SongSettings settings;
    {
        const test::CommaLocale comma;
        // The skip returns from the test; the locale object is still destroyed on the way out.
        if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma";
        const std::string chartPath = (root / "song.tja").string();
        ASSERT_TRUE(SongList::saveHiScore(chartPath, sampleScores(), SongSettings{-0.025f}));
        // The offset is a string here, so it has to be turned into a number from text. A
        // conversion that follows the locale would stop at the point and give 1 instead of 1.5.
        write("s.tjhiscr", "{\"settings\":{\"offset\":\"1.5\"}}");
        std::array<HiScore, 6> scores{};
        SongList::parseHiScore((root / "s.tja").string(), scores, &settings);
        written = test::readFile(SongList::hiScorePath(chartPath));
    }
    // Formatting that follows the locale would write -0,025000, and the comma would break the
    // JSON.
    EXPECT_NE(written.find("\"offset\":-0.025000}"), std::string::npos) << written;
    EXPECT_FLOAT_EQ(settings.offset, 1.5f);
}
