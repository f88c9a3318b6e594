// The folding of typed and stored texts, and which songs a search finds in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/SongSearch.h"

namespace {

struct FoldCase {
    const char* text;
    const char* folded;
};

TEST(SongSearchFold, FoldsCaseWidthAndKana) {
    const FoldCase cases[] = {
        {"TAIKO", "taiko"},
        {"ｔａｉｋｏ", "taiko"},
        {"ＴＡＩＫＯ", "taiko"},
        {"Taiko no 1/2", "taiko no 1/2"},
        {"１２３！？　ｘ", "123!? x"},
        {"サクラ", "さくら"},
        {"さくら", "さくら"},
        {"ｻｸﾗ", "さくら"},
        // Half-width voiced and semi-voiced marks join the kana before them.
        {"ｶﾞｷﾞｸﾞ", "がぎぐ"},
        {"ﾊﾟﾋﾟﾌﾟ", "ぱぴぷ"},
        {"ﾄﾞﾝ", "どん"},
        {"ｳﾞ", "ゔ"},
        {"ヴ", "ゔ"},
        // Combining marks join too; a mark after a kana that cannot take it stays a mark.
        {"か\u3099", "が"},
        {"は\u309a", "ぱ"},
        {"ｱﾞ", "あ゛"},
        {"ﾞ", "゛"},
        {"ｰｯｬ｡", "ーっゃ。"},
        {"ヽヾ", "ゝゞ"},
        {"ÀÉÖ×Þ", "àéö×þ"},
        // Kanji and what has no other form stay as they are; bytes that are no UTF-8 too.
        {"太鼓の達人", "太鼓の達人"},
        {"\xff"
         "A\xe3\x81",
         "\xff"
         "a\xe3\x81"},
        {"", ""},
    };
    for (const FoldCase& c : cases) EXPECT_EQ(SongSearch::fold(c.text), c.folded) << c.text;
}

class SongSearchTest : public ::testing::Test {
  protected:
    Song& add(Genre& genre, const std::string& title, const std::string& fileName, int sequence) {
        Song& song = genre.songs.emplace_back();
        song.title = title;
        song.fileName = fileName;
        song.path = "/charts/" + fileName;
        song.sequence = sequence;
        return song;
    }
    void SetUp() override {
        Genre& pops = genres_.emplace_back();
        pops.name = "ポップス";
        add(pops, "Zebra Taiko", "b.tja", 0);
        add(pops, "桜", "z.tja", 1).subtitle = "--サクラ feat. someone";
        Genre& anime = genres_.emplace_back();
        anime.name = "Anime";
        add(anime, "Alpha", "taiko_remix.tja", 0);
        add(anime, "ｻｸﾗ Drop", "a.tja", 1);
        add(anime, "Moon", "m.tja", 2);
    }
    std::vector<SongSearch::Match> find(const std::string& text, int order = 0) {
        return SongSearch(genres_).find(text, order);
    }
    std::vector<Genre> genres_;
};

using M = SongSearch::Match;

TEST_F(SongSearchTest, MatchesTitleSubtitleGenreAndFileName) {
    // Title in one song, file name in another.
    EXPECT_EQ(find("TAIKO"), (std::vector<M>{{0, 0}, {1, 0}}));
    EXPECT_EQ(find("ｔａｉｋｏ"), find("taiko"));
    // Subtitle in the first genre, title in the second.
    EXPECT_EQ(find("さくら"), (std::vector<M>{{0, 1}, {1, 1}}));
    EXPECT_EQ(find("サクラ"), find("さくら"));
    // The genre's name finds all its songs.
    EXPECT_EQ(find("ぽっぷす"), (std::vector<M>{{0, 0}, {0, 1}}));
    EXPECT_EQ(find("anime").size(), 3u);
    EXPECT_TRUE(find("nothing like it").empty());
    EXPECT_EQ(find("").size(), 5u);
}

TEST_F(SongSearchTest, TextsAreSearchedOneByOne) {
    // "Moon" then the file name "m.tja": the end of one text and the start of the next never
    // make a match; a NUL typed in the text is dropped.
    EXPECT_TRUE(find("moonm").empty());
    EXPECT_EQ(find(std::string("mo\0on", 5)), (std::vector<M>{{1, 2}}));
}

TEST_F(SongSearchTest, OrderFollowsTheSongOrder) {
    // 0: genre by genre, songs as they stand.
    EXPECT_EQ(find("a", 0), (std::vector<M>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}));
    // 1: file names across genres: a, b, m, taiko_remix, z.
    EXPECT_EQ(find("a", 1), (std::vector<M>{{1, 1}, {0, 0}, {1, 2}, {1, 0}, {0, 1}}));
    // 2: titles by bytes: Alpha, Moon, Zebra Taiko, 桜 (E6 ..), ｻｸﾗ Drop (EF ..).
    EXPECT_EQ(find("a", 2), (std::vector<M>{{1, 0}, {1, 2}, {0, 0}, {0, 1}, {1, 1}}));
}

}  // namespace
