// Replay files: what is written reads back to the bit, and a broken file is refused with a
// message that says why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "chart/ChartHash.h"
#include "play/ReplayFile.h"
#include "support/TempDir.h"

namespace {

// Round-trips a replay through its JSON text and through files, then damages that text and checks
// the message for the damage. The replay built here feeds the tests that write or parse a full
// one: they compare it whole, compare it with its hits removed, or edit its formatted text. Those
// edits search for literal pieces such as "[4,-3016" and ",0,0,901]", so a changed value here can
// need a changed search string there.
Replay sample() {
    Replay replay;
    replay.chartPath = "/charts/a song/\xe6\xbc\xa2.tja";
    replay.chartHash = std::string(64, 'a');
    replay.title = "A \"quoted\" title";
    replay.course = 6;
    replay.recordedAt = 1'800'000'000;
    replay.sequence = 41;
    replay.settings.judge[0] = 35;
    // The float is widened to double before the sum and brings its rounding error along, so the
    // result is not the double nearest 0.075.
    replay.settings.scoreOffset = -0.025f + 0.1;  // a float's sum, as the play makes it
    replay.settings.displayOffset = -12;
    replay.settings.speedType = 1;
    replay.settings.speedValue = 7;
    replay.settings.turn = true;
    replay.settings.shuffle = 2;
    // Above 2147483647, so a reader going through a signed 32-bit integer would not give it back.
    replay.settings.shuffleSeed = 4'000'000'000u;
    replay.settings.scrollMinus = true;
    replay.settings.branch = 1;
    replay.totals = {123456, 300, 20, 5, 77, 250, 98, 2};
    // The third value is the song and does not go down from hit to hit (0, 0, 0, 2), though the
    // clock of the fourth hit is below that of the third.
    replay.inputs = {{DrumSide::KatsuRight, -3016.6666666666665, 0, true, 1},
                     {DrumSide::DonLeft, 0.1 + 0.2, 0, false, 200},
                     {DrumSide::DonRight, 12345.678901234567, 0, false, 901},
                     {DrumSide::KatsuLeft, 1e-9, 2, true, 5000}};
    return replay;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackToTheBit) {
    const Replay replay = sample();
    Replay read;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(ReplayFile::format(replay), read, error)) << error;
    EXPECT_EQ(read, replay);
    // Compared without tolerance: the sum is 0.30000000000000004, and a writer that shortened it
    // to 0.3 would fail here.
    EXPECT_EQ(read.inputs[1].clock, 0.1 + 0.2);

    test::TempDir dir;
    ASSERT_TRUE(ReplayFile::write(dir.file("r.json"), replay, error)) << error;
    // The target still holds the four hits parsed above, so reading has to replace them; appending
    // would give eight.
    ASSERT_TRUE(ReplayFile::read(dir.file("r.json"), read, error)) << error;
    EXPECT_EQ(read, replay);
}

TEST(ReplayFileTest, ASummaryIsTheReplayWithoutItsHits) {
    Replay replay = sample();
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(ReplayFile::write(dir.file("r.json"), replay, error)) << error;
    // Laid out otherwise, the whole file is read.
    const std::string bytes = ReplayFile::format(replay);
    // Moves the hits to the front, which needs them to be the last member. With
    // {"a":1,"inputs":[2]} the comma is at 6, the cut up to the last bracket gives "inputs":[2],
    // and the result is {"inputs":[2],"a":1}.
    const size_t inputs = bytes.find(",\"inputs\":");
    ASSERT_NE(inputs, std::string::npos);
    const std::string hitsFirst = "{" + bytes.substr(inputs + 1, bytes.rfind(']') + 1 - inputs - 1) + "," +
                                  bytes.substr(1, inputs - 1) + "}";
    dir.write("reordered.json", hitsFirst);
    replay.inputs.clear();
    for (const char* name : {"r.json", "reordered.json"}) {
        Replay summary;
        ASSERT_TRUE(ReplayFile::readSummary(dir.file(name), summary, error)) << name << ": " << error;
        EXPECT_EQ(summary, replay) << name;
    }
}

TEST(ReplayFileTest, BrokenFilesAreRefusedSayingWhy) {
    const std::string good = ReplayFile::format(sample());
    // Changes the first match only. A text not found is reported with EXPECT, because ASSERT
    // cannot be used in a lambda that returns a value.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    struct Case {
        std::string bytes;
        const char* says;
    };
    // Hits are counted from 1 in the messages. The added x makes the hash 65 characters long, and
    // dropping 35 leaves two windows. Raising the third hit's song to 3 puts the fourth, in song
    // 2, out of order, so hit 4 is named. Spaces after the object are valid JSON, so the last case
    // fails on size alone.
    const Case cases[] = {
        {"", "no JSON object"},
        {"[1,2]", "no JSON object"},
        {good.substr(0, good.size() / 2), "no JSON object"},
        {replaced("\"version\":1", "\"version\":2"), "version 2"},
        {replaced("\"version\":1", "\"version\":\"1\""), "\"version\""},
        {replaced("\"hash\":\"", "\"hash\":\"x"), "SHA-256"},
        {replaced("\"course\":6", "\"course\":9"), "\"course\" is out of range"},
        {replaced("\"judge\":[35,", "\"judge\":["), "three windows"},
        {replaced("\"judge\":[35,", "\"judge\":[0,"), "window"},
        {replaced("\"turn\":true", "\"turn\":1"), "\"turn\""},
        {replaced("\"totals\":{", "\"totalz\":{"), "\"totals\""},
        {replaced("\"inputs\":", "\"hits\":"), "\"inputs\""},
        {replaced("[4,-3016", "[5,-3016"), "hit 1"},
        {replaced("[4,-3016.6666666666665,", "[4,\"-3016\","), "hit 1"},
        {replaced(",0,1,1]", ",0,1]"), "hit 1"},
        {replaced(",0,1,1]", ",0,2,1]"), "hit 1"},
        {replaced(",2,1,5000]", ",-1,1,5000]"), "hit 4"},
        {replaced(",0,0,901]", ",3,0,901]"), "hit 4 belongs to a song before"},
        {good + std::string(ReplayFile::kMaxBytes, ' '), "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        Replay replay;
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(c.bytes, replay, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.says << " / said: " << error;
    }
}

TEST(ReplayFileTest, AnOversizedFileIsRefusedUnread) {
    test::TempDir dir;
    // A lone brace is no valid replay either, so the exact message below shows that size is what
    // gets reported.
    const std::string path = dir.write("big.json", "{");
    std::filesystem::resize_file(path, ReplayFile::kMaxBytes + 1);
    Replay replay;
    std::string error;
    EXPECT_FALSE(ReplayFile::read(path, replay, error));
    EXPECT_EQ(error, "larger than 16 MiB");
    EXPECT_FALSE(ReplayFile::read(dir.file("none.json"), replay, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // A FIFO is refused without waiting for a writer.
    const std::string fifo = dir.file("fifo.json");
    // Opening a FIFO to read normally blocks until a writer opens it, and none does here: a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReplayFile::read(fifo, replay, error));
    EXPECT_EQ(error, "cannot be read (not a file)");
    EXPECT_FALSE(chartHash(fifo)) << "nor is a chart named by a replay read from one";
}

}  // namespace
