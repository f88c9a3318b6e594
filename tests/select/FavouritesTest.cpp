// Favourites and recently played in song select: marking by key, pad or the star button, the
// star on the row, the lists above the genres, and charts that have gone.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameData.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "library/ChartMarks.h"
#include "select/SelectFixture.h"
#include "settings/Config.h"
#include "support/TempDir.h"

namespace select_test {
namespace {

using engine::KeyCode;
namespace fs = std::filesystem;

class FavouritesTest : public SelectFixture {
  protected:
    void SetUp() override {
        SelectFixture::SetUp();
        Config::getInstance()->tk_text_language = Config::kEnglish;
        for (int g = 0; g < 2; ++g) {
            Genre& genre = addGenre("Genre " + std::to_string(g), 3);
            for (int s = 0; s < 3; ++s) {
                genre.songs[size_t(s)].title = "G" + std::to_string(g) + " S" + std::to_string(s);
                genre.songs[size_t(s)].path =
                    chartFolder_ + "/g" + std::to_string(g) + "/s" + std::to_string(s) + ".tja";
            }
        }
    }
    std::string file(const char* name) { return folder_.file(std::string("data/taiko/") + name); }
    Song& song(int g, int s) { return GameData::getInstance()->songList.genres[size_t(g)].songs[size_t(s)]; }
    // Whether song row i of the open list carries the star picture.
    bool starred(int i) {
        my::Menu* row = lists_->songRows().build(i);
        auto* item = static_cast<engine::MenuItemSprite*>(row->getChildren().front().get());
        for (const auto& child : item->getNormalImage()->getChildren()) {
            if (dynamic_cast<engine::Sprite*>(child.get())) return true;
        }
        return false;
    }
    std::vector<std::string> shelfNames() {
        std::vector<std::string> names;
        for (const auto& shelf : lists_->shelves()) names.push_back(shelf.name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(FavouritesTest, F2PadXAndTheStarMarkAndTheListSitsOnTop) {
    startSongSelect();
    EXPECT_TRUE(lists_->shelves().empty());
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);  // Genre 1
    tapKey(KeyCode::Down);
    EXPECT_FALSE(starred(1));
    tapKey(KeyCode::F2);
    EXPECT_TRUE(starred(1));
    // The Favourites list came above the genres; the player is still on the same song.
    EXPECT_EQ(shelfNames(), (Names{"Favourites"}));
    EXPECT_EQ(lists_->genreIndex, 2);
    EXPECT_EQ(lists_->getHighlight(), 1);
    ChartMarks stored(file("favourites.json"));
    stored.load();
    EXPECT_EQ(stored.entries(), (std::vector<ChartMarks::Entry>{{song(1, 1).path, -1}}));

    // Pad X on the next song, the star button on the open song of the first.
    tapKey(KeyCode::Down);
    tapKey(KeyCode::ControllerX);
    EXPECT_TRUE(starred(2));
    tapKey(KeyCode::Back);
    tapKey(KeyCode::Up);
    ASSERT_EQ(lists_->getHighlight(), 1);
    tapKey(KeyCode::Enter);  // Genre 0
    tapKey(KeyCode::Enter);  // its first song
    ASSERT_TRUE(lists_->songOpen);
    screen_->recommendCallback(nullptr);
    tapKey(KeyCode::Back);
    EXPECT_TRUE(starred(0));
    tapKey(KeyCode::Back);

    // The Favourites list holds them in the order marked.
    tapKey(KeyCode::Up);
    ASSERT_EQ(lists_->getHighlight(), 0);
    tapKey(KeyCode::Enter);
    ASSERT_EQ(lists_->shownSongs().size(), 3u);
    EXPECT_EQ(lists_->shownSongs()[0], &song(1, 1));
    EXPECT_EQ(lists_->shownSongs()[1], &song(1, 2));
    EXPECT_EQ(lists_->shownSongs()[2], &song(0, 0));
    // Unmarked from within the list: the row loses its star.
    tapKey(KeyCode::F2);
    EXPECT_FALSE(starred(0));
    EXPECT_FALSE(GameData::getInstance()->favourites().contains(song(1, 1).path));
}

TEST_F(FavouritesTest, AGoneChartIsNotListedButStaysInTheFile) {
    const std::string gone = chartFolder_ + "/gone.tja";
    ChartMarks favourites(file("favourites.json"));
    favourites.toggle(gone);
    favourites.toggle(song(0, 2).path);
    ASSERT_TRUE(favourites.save());
    startSongSelect();
    ASSERT_EQ(shelfNames(), (Names{"Favourites"}));
    EXPECT_EQ(lists_->shelves()[0].songs, (std::vector<Song*>{&song(0, 2)}));
    // Marking another keeps the gone one in the file.
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::F2);
    ChartMarks stored(file("favourites.json"));
    stored.load();
    ASSERT_EQ(stored.entries().size(), 3u);
    EXPECT_EQ(stored.entries()[0].path, gone);
}

TEST_F(FavouritesTest, ABrokenFileIsKeptAsideAndNothingIsListed) {
    folder_.write("data/taiko/favourites.json", "{\"charts\": [");
    startSongSelect();
    EXPECT_TRUE(lists_->shelves().empty());
    EXPECT_TRUE(fs::exists(file("favourites.json.broken")));
}

TEST_F(FavouritesTest, RecentlyPlayedNewestFirstWithTheCourse) {
    ChartMarks recent(file("recent.json"), GameData::kRecentLimit);
    recent.pushFront({song(0, 1).path, 3});
    recent.pushFront({chartFolder_ + "/gone.tja", 0});
    recent.pushFront({song(1, 0).path, 0});
    ASSERT_TRUE(recent.save());
    startSongSelect();
    ASSERT_EQ(shelfNames(), (Names{"Recently played"}));
    tapKey(KeyCode::Enter);
    ASSERT_EQ(lists_->shownSongs(), (std::vector<Song*>{&song(1, 0), &song(0, 1)}));
    my::Menu* row = lists_->songRows().build(1);
    auto* item = static_cast<engine::MenuItemSprite*>(row->getChildren().front().get());
    std::string text;
    for (const auto& child : item->getNormalImage()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && text.empty()) text = label->getString();
    }
    EXPECT_EQ(text, "G0 S1 (" + SongSelectLayer::courseName(3) + ")");
    // Opened from the list, the song shows its courses with the one played highlighted.
    song(0, 1).levels = {2, 0, 4, 6, 0, 0};
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->getHighlight(), 2) << "oni, the third course row";
}

}  // namespace
}  // namespace select_test

namespace select_test {
namespace {

using RandomSongTest = FavouritesTest;

TEST_F(RandomSongTest, F3PicksInTheOpenGenreAfterARollAndPadRightStickInTheWholeLibrary) {
    for (int i = 0; i < 4; ++i) addGenre("Big", 12);
    startSongSelect();
    lists_->randomPick() = RandomPick(5u);
    tapKey(KeyCode::Down, 2);
    tapKey(KeyCode::Down, 2);
    tapKey(KeyCode::Enter);  // the first "Big" genre
    ASSERT_EQ(lists_->genreIndex, 2);
    std::vector<const Song*> picks;
    for (int round = 0; round < 8; ++round) {
        tapKey(KeyCode::F3, 1);
        EXPECT_TRUE(lists_->isRolling() || lists_->songOpen);
        frames(40);
        ASSERT_TRUE(lists_->songOpen) << round;
        EXPECT_EQ(lists_->genreIndex, 2) << "picked within the open genre";
        const Song* picked = lists_->shownSongs().at(size_t(lists_->songIndex));
        for (size_t k = 0; k < std::min<size_t>(5, picks.size()); ++k)
            EXPECT_NE(picks[picks.size() - 1 - k], picked) << round;
        picks.push_back(picked);
    }
    // With nothing open, the whole library: some genre is opened on the picked song.
    tapKey(KeyCode::Back);
    tapKey(KeyCode::Back);
    ASSERT_FALSE(lists_->genreOpen);
    tapKey(KeyCode::ControllerRightStick, 40);
    ASSERT_TRUE(lists_->songOpen);
    const Song* picked = lists_->shownSongs().at(size_t(lists_->songIndex));
    const Genre& genre = GameData::getInstance()->songList.genres.at(size_t(lists_->genreIndex));
    EXPECT_TRUE(picked >= genre.songs.data() && picked < genre.songs.data() + genre.songs.size());
}

}  // namespace
}  // namespace select_test
