// Song select's search: typing filters, the results list and its order, and the keyboard-only,
// pad-only and mouse-only ways to a result; closing goes back to where the player was.

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "engine/MenuItem.h"
#include "select/SelectFixture.h"
#include "settings/Config.h"

namespace select_test {
namespace {

using engine::KeyCode;

class SongSearchScreenTest : public SelectFixture {
  protected:
    void SetUp() override {
        SelectFixture::SetUp();
        Genre& pops = addGenre("Pops", 3);
        pops.songs[0].title = "Sakura Drive";
        pops.songs[1].title = "Moon";
        pops.songs[2].title = "ＴＡＩＫＯ Night";
        Genre& anime = addGenre("Anime", 2);
        anime.songs[0].title = "サクラ";
        anime.songs[1].title = "taiko rush";
    }
    void type(const std::string& text) {
        backend_->injectText(text);
        frames(2);
    }
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        for (const Song* song : lists_->shownSongs()) titles.push_back(song->title);
        return titles;
    }
    // The text of the search field's row.
    std::string fieldText() {
        my::Menu* row = lists_->genreRows().row(0);
        auto* item = static_cast<engine::MenuItemSprite*>(row->getChildren().front().get());
        for (const auto& child : item->getNormalImage()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
        }
        return {};
    }
    using Titles = std::vector<std::string>;
};

TEST_F(SongSearchScreenTest, TypingFiltersAndTheRowNamesTextAndCount) {
    Config::getInstance()->tk_text_language = Config::kEnglish;
    startSongSelect();
    tapKey(KeyCode::Slash, 2);
    ASSERT_TRUE(lists_->isTypingSearch());
    // An empty text lists every song, genre by genre.
    EXPECT_EQ(shownTitles(), (Titles{"Sakura Drive", "Moon", "ＴＡＩＫＯ Night", "サクラ", "taiko rush"}));
    // Drum keys and letters typed go to the field, not to the list.
    tapKey(KeyCode::F, 2);
    type("Taiko");
    EXPECT_TRUE(lists_->isTypingSearch());
    EXPECT_EQ(shownTitles(), (Titles{"ＴＡＩＫＯ Night", "taiko rush"}));
    EXPECT_EQ(fieldText(), "\u25a0Search: Taiko_ (2)");
    tapKey(KeyCode::Backspace, 2);
    tapKey(KeyCode::Backspace, 2);
    tapKey(KeyCode::Backspace, 2);
    tapKey(KeyCode::Backspace, 2);
    tapKey(KeyCode::Backspace, 2);
    type("ｓａｋｕｒａ");
    EXPECT_EQ(shownTitles(), (Titles{"Sakura Drive"}));
    tapKey(KeyCode::Backspace, 2);
    EXPECT_EQ(lists_->searchText(), "ｓａｋｕｒ");
    // Katakana is found by hiragana.
    for (int i = 0; i < 5; ++i) tapKey(KeyCode::Backspace, 1);
    type("さくら");
    EXPECT_EQ(shownTitles(), (Titles{"サクラ"}));
}

TEST_F(SongSearchScreenTest, ResultsFollowTheSongOrder) {
    Config::getInstance()->tk_song_order = 2;
    startSongSelect();
    lists_->openSearch();
    type("a");
    // Titles by bytes across genres; "サクラ" is found by its genre's name.
    EXPECT_EQ(shownTitles(), (Titles{"Sakura Drive", "taiko rush", "サクラ", "ＴＡＩＫＯ Night"}));
}

TEST_F(SongSearchScreenTest, KeyboardOnlyToAResultAndEscapeBackToWhereThePlayerWas) {
    startSongSelect();
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);  // opens "Anime"
    ASSERT_TRUE(lists_->genreOpen);
    ASSERT_EQ(lists_->genreIndex, 1);
    tapKey(KeyCode::Down);
    ASSERT_EQ(lists_->getHighlight(), 1);

    backend_->injectKeyPressed(KeyCode::LeftCtrl);
    tapKey(KeyCode::F, 2);
    backend_->injectKeyReleased(KeyCode::LeftCtrl);
    ASSERT_TRUE(lists_->isTypingSearch());
    type("night");
    tapKey(KeyCode::Enter);
    EXPECT_FALSE(lists_->isTypingSearch());
    EXPECT_EQ(lists_->innermostList(), SongSelectLayer::List::Songs);
    tapKey(KeyCode::Enter);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->shownSongs().at(size_t(lists_->songIndex))->title, "ＴＡＩＫＯ Night");

    // Escape closes the song, then the search, and the player is back in "Anime" on its second song.
    tapKey(KeyCode::Back);
    EXPECT_FALSE(lists_->songOpen);
    EXPECT_TRUE(lists_->isSearching());
    tapKey(KeyCode::Back);
    EXPECT_FALSE(lists_->isSearching());
    EXPECT_TRUE(lists_->genreOpen);
    EXPECT_EQ(lists_->genreIndex, 1);
    EXPECT_EQ(lists_->getHighlight(), 1);
    EXPECT_EQ(lists_->shownSongs().at(1)->title, "taiko rush");
    EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
    // The next search starts from the last text.
    tapKey(KeyCode::Slash, 2);
    EXPECT_EQ(lists_->searchText(), "night");
    tapKey(KeyCode::Back, 2);
    EXPECT_FALSE(lists_->isSearching());
}

TEST_F(SongSearchScreenTest, PadOnlyToAResult) {
    startSongSelect();
    tapKey(KeyCode::ControllerY, 2);
    ASSERT_TRUE(lists_->isTypingSearch());
    tapKey(KeyCode::ControllerA);
    EXPECT_FALSE(lists_->isTypingSearch());
    tapKey(KeyCode::ControllerDown);
    tapKey(KeyCode::ControllerDown);
    tapKey(KeyCode::ControllerA);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->shownSongs().at(size_t(lists_->songIndex))->title, "ＴＡＩＫＯ Night");
    tapKey(KeyCode::ControllerB);
    tapKey(KeyCode::ControllerB);
    EXPECT_FALSE(lists_->isSearching());
    EXPECT_FALSE(lists_->genreOpen);
}

TEST_F(SongSearchScreenTest, MouseOnlyToAResult) {
    startSongSelect();
    engine::Node* buttons = screen_->getChildByTag(SongSelectScene::kButtonMenuTag);
    ASSERT_NE(buttons, nullptr);
    const engine::Vec2 magnifier = centreOf(buttons->getChildren().back().get());
    tapAt(magnifier.x, magnifier.y);
    ASSERT_TRUE(lists_->isSearching());
    const engine::Vec2 fourth = rowCentre(lists_->songRows(), 3);
    tapAt(fourth.x, fourth.y);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->shownSongs().at(size_t(lists_->songIndex))->title, "サクラ");
    // A click on the field's row closes the search.
    const engine::Vec2 field = rowCentre(lists_->genreRows(), 0);
    tapAt(field.x, field.y);
    EXPECT_FALSE(lists_->isSearching());
}

}  // namespace
}  // namespace select_test
