// "#LYRIC" lines kept with their times.

#include "ChartFixture.h"

namespace {

// One chart body and the lyrics it must yield, in list order. The name is only printed, through
// SCOPED_TRACE, when a check fails.
struct LyricCase {
    const char* name;
    const char* body;
    std::vector<Lyric> lyrics;
};

class LyricTest : public ChartTest {};

TEST_F(LyricTest, LyricsTakeTheTimeWhereTheyStand) {
    // At BPM 120 a 4/4 bar lasts 2000 ms.
    const LyricCase cases[] = {
        {"between bars", "#LYRIC one\n1,\n#LYRIC two words\n1,", {{0, "one"}, {2000, "two words"}}},
        {"inside a bar, after its first half", "10\n#LYRIC half\n10,", {{1000, "half"}}},
        {"an empty lyric clears the line", "#LYRIC a\n1,\n#LYRIC\n1,", {{0, "a"}, {2000, ""}}},
        {"a written \\n breaks the line", "#LYRIC up\\ndown\n1,", {{0, "up\ndown"}}},
        {"digits and commas are words, not notes", "#LYRIC 1, 2, 3,\n1,\n1,", {{0, "1, 2, 3,"}}},
        {"one copy of the words of each branch lane",
         "1,\n#BRANCHSTART p,50,90\n#LYRIC before a lane\n#N\n#LYRIC sung\n1,\n#E\n#LYRIC sung\n1,\n"
         "#M\n#LYRIC sung\n#LYRIC master only\n1,\n#BRANCHEND\n1,",
         {{2000, "before a lane"}, {2000, "sung"}, {2000, "master only"}}},
        {"a branch lane's words at that lane's time, in time order",
         "#BRANCHSTART p,50,90\n#N\n1,\n1,\n#LYRIC late\n1,\n#E\n1,\n#LYRIC early\n1,\n#BRANCHEND",
         {{2000, "early"}, {4000, "late"}}},
    };
    for (const LyricCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(parseBody(c.body));
        const std::vector<Lyric>& lyrics = reader().lyrics;
        // The size check has to stop the test, since the loop below indexes the expected list by
        // the reader's count.
        ASSERT_EQ(lyrics.size(), c.lyrics.size());
        for (size_t i = 0; i < lyrics.size(); ++i) {
            EXPECT_NEAR(lyrics[i].time, c.lyrics[i].time, 0.01) << i;
            EXPECT_EQ(lyrics[i].text, c.lyrics[i].text) << i;
        }
    }
}

TEST_F(LyricTest, LyricsDoNotChangeTheNotes) {
    // The second lyric splits a bar of two notes over two lines. Those notes still share one 2000
    // ms bar, so they fall at 0 and 1000 and the next bar's note at 2000. Digits of a lyric read
    // as notes would raise the count above 3.
    ASSERT_TRUE(parseBody("#LYRIC 12 notes\n1\n#LYRIC 2\n1,\n1,"));
    const std::vector<const NoteBase*> notes = notesOf();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NEAR(notes[1]->time, 1000, 0.01);
    EXPECT_NEAR(notes[2]->time, 2000, 0.01);
}

TEST_F(LyricTest, ShiftJisLyricIsConvertedBeforeLinesBreak) {
    // "表\n示": the second byte of 表 in Shift_JIS is a backslash, which must not break the line.
    ASSERT_TRUE(parseBody("#LYRIC \x95\x5C\\n\x8E\xA6\n1,"));
    ASSERT_EQ(reader().lyrics.size(), 1u);
    // The written backslash and n become a line feed, while 表 comes out as the UTF-8 bytes E8 A1
    // A8 and 示 as E7 A4 BA.
    EXPECT_EQ(reader().lyrics[0].text, "\xE8\xA1\xA8\n\xE7\xA4\xBA");
}

TEST_F(LyricTest, ALyricAndADanSongsTextsAreReadInTheFilesEncoding) {
    // "桜x" alone reads as Shift_JIS; in a file whose other text is UTF-8 it is UTF-8.
    const std::string title = "TITLE:\u3055\u304f\u3089\u306e\u3046\u305f\u3068\u306f\u308b\n";
    // The hiragana title gives the file enough text that can only sensibly be UTF-8, which then
    // decides how the short, ambiguous lyric is read.
    ASSERT_TRUE(parseBody("#LYRIC \u685cx\n1,", title + "BPM:120\n"));
    ASSERT_EQ(reader().lyrics.size(), 1u);
    EXPECT_EQ(reader().lyrics[0].text, "\u685cx");
    const std::string path = dir.write(
        "dan.tja", title + "BPM:120\nCOURSE:Dan\n#START\n#NEXTSONG \u685cx,\u685cy,,a.ogg\n1,\n#END\n");
    // The first two comma-separated fields of #NEXTSONG are the title and subtitle, and both must
    // follow the encoding of the whole file.
    ASSERT_TRUE(reader().parseCourse(path, CourseKind::Dan));
    ASSERT_EQ(reader().songs.size(), 1u);
    EXPECT_EQ(reader().songs[0].title, "\u685cx");
    EXPECT_EQ(reader().songs[0].subtitle, "\u685cy");
}

TEST_F(LyricTest, ANewParseForgetsTheLyrics) {
    ASSERT_TRUE(parseBody("#LYRIC a\n1,"));
    // The second body has no lyric, so anything left in the list would come from the first parse.
    ASSERT_TRUE(parseBody("1,"));
    EXPECT_TRUE(reader().lyrics.empty());
}

}  // namespace
