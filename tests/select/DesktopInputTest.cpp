// Song select without a touch screen: keys, game-pad buttons and drum keys move the highlight and
// choose, back keys close lists and, with nothing open, ask whether to quit; the wheel scrolls
// the list under the pointer; long lists build their rows near the view only.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "app/GameData.h"
#include "app/Platform.h"
#include "chart/TjaReader.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "select/SelectFixture.h"
#include "select/SongSelectScene.h"
#include "select/widgets/ConfirmDialog.h"
#include "settings/Config.h"
#include "settings/SettingsScene.h"

namespace select_test {
namespace {

using engine::KeyCode;

// Each test fills the song library, starts song select and then acts as a player would, with keys,
// taps or wheel events sent through the headless backend. The outcome is read from the list layer
// (its highlight, which genre and song are open, which rows are built) or from the director, when
// a scene should change or the game end. The library has to be filled before startSongSelect.
// Positions are in a 1280 by 720 view with y up, and rows are 70 high, so many expected places are
// a list's edge plus or minus 35.
class DesktopInputTest : public SelectFixture {
  protected:
    my::ScrollLayer* list(int tag) { return static_cast<my::ScrollLayer*>(lists_->getChildByTag(tag)); }
    // Whether row i of `rows` shows its selected look.
    static bool lit(LazyRowList& rows, int i) {
        // A row that is not built comes back as null and counts as unlit, so a false result does
        // not prove that the row exists.
        my::Menu* row = rows.row(i);
        return row && static_cast<engine::MenuItem*>(row->getChildren().front().get())->isSelected();
    }
    void wheel(float x, float y, float steps) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::MouseScroll;
        event.x = x;
        // Callers give y upwards as for tapAt, while the event wants it downwards: 300 becomes
        // 420.
        event.y = 720.f - y;
        // Negative steps scroll towards the end of the list, which makes the content offset grow.
        event.scrollY = steps;
        backend_->injectEvent(event);
    }
};

TEST_F(DesktopInputTest, KeysPadAndDrumMoveChooseAndClose) {
    for (int i = 0; i < 3; ++i) addGenre("Genre " + std::to_string(i), 3);
    startSongSelect();
    const KeyCode padA = KeyCode::ControllerA, padB = KeyCode::ControllerB;
    const KeyCode padUp = KeyCode::ControllerUp, padDown = KeyCode::ControllerDown;
    const KeyCode padLeft = KeyCode::ControllerLeft, padRight = KeyCode::ControllerRight;
    struct Group {
        KeyCode down, up, choose, back;
    };
    // The first three rows are whole sets of keys, for keyboard, drum and pad. The others reuse
    // Down and Up to try further keys for choosing and going back.
    const Group groups[] = {{KeyCode::Down, KeyCode::Up, KeyCode::Enter, KeyCode::Back},
                            {KeyCode::K, KeyCode::D, KeyCode::F, KeyCode::Backspace},
                            {padDown, padUp, padA, padB},
                            {KeyCode::Down, KeyCode::Up, KeyCode::J, KeyCode::Left},
                            {KeyCode::Down, KeyCode::Up, KeyCode::Space, padLeft},
                            {KeyCode::Down, KeyCode::Up, KeyCode::Right, KeyCode::Back},
                            {KeyCode::Down, KeyCode::Up, padRight, KeyCode::Back}};
    // Every round goes through the same highlights: 0, two steps down to 2, a third that is held
    // at 2, one up to 1. Genre 1 is then opened, its first song is opened, and two back keys close
    // the song and then the genre.
    for (const Group& g : groups) {
        SCOPED_TRACE(int(g.choose));
        EXPECT_EQ(lists_->getHighlight(), 0);
        EXPECT_TRUE(lit(lists_->genreRows(), 0));
        tapKey(g.down);
        tapKey(g.down);
        EXPECT_EQ(lists_->getHighlight(), 2);
        EXPECT_TRUE(lit(lists_->genreRows(), 2));
        EXPECT_FALSE(lit(lists_->genreRows(), 0));
        tapKey(g.down);
        EXPECT_EQ(lists_->getHighlight(), 2) << "the last row holds";
        tapKey(g.up);
        tapKey(g.choose);
        ASSERT_TRUE(lists_->genreOpen);
        EXPECT_EQ(lists_->genreIndex, 1);
        EXPECT_EQ(lists_->getHighlight(), 0) << "a list opens with its first row highlighted";
        EXPECT_TRUE(lit(lists_->songRows(), 0));
        tapKey(g.choose);
        EXPECT_TRUE(lists_->songOpen);
        tapKey(g.back);
        EXPECT_FALSE(lists_->songOpen);
        EXPECT_TRUE(lists_->genreOpen);
        tapKey(g.back);
        EXPECT_FALSE(lists_->genreOpen);
        EXPECT_EQ(lists_->getHighlight(), 1) << "back on the row that was open";
        EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr)
            << "closing never asks to quit";
        // Closing left the highlight on row 1. This returns it to row 0, where the next round
        // expects to begin.
        tapKey(g.up);
    }
}

TEST_F(DesktopInputTest, ANewSongSelectHighlightsTheGenreOfTheSongJustPlayed) {
    for (int i = 0; i < 12; ++i) addGenre("Genre " + std::to_string(i), 2);
    // Set after the last genre is added, so the pointer refers to the library in its final shape,
    // and before the screen starts, because the highlight is checked without any key being
    // pressed.
    GameData::getInstance()->selectedSong = &GameData::getInstance()->songList.genres[10].songs[1];
    startSongSelect();
    EXPECT_EQ(lists_->getHighlight(), 10);
    EXPECT_TRUE(lit(lists_->genreRows(), 10));
    tapKey(KeyCode::Enter);
    EXPECT_EQ(lists_->genreIndex, 10);
}

TEST_F(DesktopInputTest, KeyboardPadDrumOrMouseAloneReachThePlayScreen) {
    enum class Way { Keyboard, Pad, Drum, Mouse };
    for (Way way : {Way::Keyboard, Way::Pad, Way::Drum, Way::Mouse}) {
        SCOPED_TRACE(int(way));
        // Each way starts from closed lists, not where the last one played, and with no
        // recently played list above the genre.
        Config::getInstance()->tk_last_chart.clear();
        std::filesystem::remove(folder_.file("data/taiko/recent.json"));
        useDemoLibrary();
        startSongSelect();
        // Kept to compare with the running scene at the end: a different one means that song
        // select was left.
        engine::Scene* select = director().getRunningScene();
        // The second song, its second course (normal).
        switch (way) {
            case Way::Keyboard:
                // Enter opens the genre, Down and Enter open its second song, Down and Enter start
                // the second course. The pad and drum sequences take the same five steps.
                for (KeyCode key :
                     {KeyCode::Enter, KeyCode::Down, KeyCode::Enter, KeyCode::Down, KeyCode::Enter})
                    tapKey(key);
                break;
            case Way::Pad:
                for (KeyCode button : {KeyCode::ControllerA, KeyCode::ControllerDown, KeyCode::ControllerA,
                                       KeyCode::ControllerDown, KeyCode::ControllerA})
                    tapKey(button);
                break;
            case Way::Drum:
                for (KeyCode key : {KeyCode::F, KeyCode::K, KeyCode::J, KeyCode::K, KeyCode::F}) tapKey(key);
                break;
            case Way::Mouse: {
                // The list's top edge is at 641, so 35 below it is the middle of the first genre
                // row.
                tapAt(640.f, 641.f - 35.f);
                // Asked for after the genre has been tapped open, because the song rows belong to
                // the open genre.
                const engine::Vec2 song = rowCentre(lists_->songRows(), 1);
                tapAt(song.x, song.y);
                tapAt(640.f, 360.f + 167.f - 80.f - 35.f);  // the panel's second row
                break;
            }
        }
        Song& chosen = GameData::getInstance()->songList.genres.at(0).songs.at(1);
        EXPECT_EQ(GameData::getInstance()->selectedSong, &chosen);
        EXPECT_EQ(TjaReader::getInstance()->course.kind, 1);
        EXPECT_NE(director().getRunningScene(), select);
        // The singleton goes before the next way loads its library. The reference `chosen` points
        // into it and must not be used past this line.
        GameData::destroyInstance();
        restartDirector();
        std::filesystem::remove_all(chartFolder_ + "/demo");
    }
}

TEST_F(DesktopInputTest, AGenreWithoutSongsOpensToNothingAndCloses) {
    addGenre("Empty", 0);
    addGenre("Full", 2);
    startSongSelect();
    tapKey(KeyCode::Enter);
    EXPECT_TRUE(lists_->genreOpen);
    EXPECT_EQ(lists_->rowCount(), 0);
    EXPECT_EQ(lists_->getChildByTag(SongSelectLayer::kSongListTag), nullptr);
    // With no rows there is nothing to choose or move to, so neither key may open a song or close
    // the genre.
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Down);
    EXPECT_TRUE(lists_->genreOpen);
    tapKey(KeyCode::Back);
    EXPECT_FALSE(lists_->genreOpen);
    // Closing leaves the highlight on the empty genre at row 0, so one step reaches the full one.
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);
    EXPECT_EQ(lists_->genreIndex, 1);
}

TEST_F(DesktopInputTest, AHeldMoveKeyRepeatsAfterADelayUntilLetGo) {
    addGenre("Long", 100);
    startSongSelect();
    tapKey(KeyCode::Enter);
    backend_->injectKeyPressed(KeyCode::Down);
    frames(18);  // 0.3 s: still the one step of the press
    EXPECT_EQ(lists_->getHighlight(), 1);
    frames(42);  // 1 s held: repeats at 0.4, 0.45, ... 1.0 s
    // The press gives 1 step and the repeats from 0.4 to 1.0 s, 0.05 s apart, give 13 more, 14 in
    // all. The lower bound of 12 leaves room for repeats that fall just past the last frame.
    const int moved = lists_->getHighlight();
    EXPECT_GE(moved, 12);
    EXPECT_LE(moved, 14);
    backend_->injectKeyReleased(KeyCode::Down);
    // Half a second is longer than the 0.4 s delay, so a key still taken as held would show up as
    // movement.
    frames(30);
    EXPECT_EQ(lists_->getHighlight(), moved);
    EXPECT_TRUE(lit(lists_->songRows(), moved));
}

TEST_F(DesktopInputTest, PageKeysJumpAViewAndKeepTheHighlightInSight) {
    addGenre("Long", 100);
    startSongSelect();
    tapKey(KeyCode::Enter);
    my::ScrollLayer* songs = list(SongSelectLayer::kSongListTag);
    const engine::Rect view = songs->getViewRect();
    // Tests the middle 60 of a row's 70 units, with half a unit of tolerance for rounding, so a
    // row touching the edge of the view still counts as in sight.
    auto inView = [&](int i) {
        const engine::Vec2 centre = rowCentre(lists_->songRows(), i);
        return centre.y - 30.f >= view.getMinY() - 0.5f && centre.y + 30.f <= view.getMaxY() + 0.5f;
    };
    // A page is 8 rows here, so three of them lead from 0 to 24.
    for (int i = 0; i < 3; ++i) tapKey(KeyCode::PageDown, 2);
    EXPECT_EQ(lists_->getHighlight(), 24);
    EXPECT_TRUE(inView(24));
    EXPECT_TRUE(lit(lists_->songRows(), 24));
    // Twenty more pages would reach row 184. The highlight has to stop at 99, the last of the 100
    // songs.
    for (int i = 0; i < 20; ++i) tapKey(KeyCode::PageDown, 1);
    EXPECT_EQ(lists_->getHighlight(), 99);
    EXPECT_TRUE(inView(99));
    // Going up from the end moves a full page again: 99 - 8 = 91.
    tapKey(KeyCode::PageUp, 2);
    EXPECT_EQ(lists_->getHighlight(), 91);
    EXPECT_TRUE(inView(91));
    tapKey(KeyCode::Enter);
    EXPECT_EQ(lists_->songIndex, 91);
}

TEST_F(DesktopInputTest, TheWheelTakesTheHighlightAlongSoKeysChooseARowInSight) {
    for (int i = 0; i < 60; ++i) addGenre("Genre " + std::to_string(i), 1);
    startSongSelect();
    my::ScrollLayer* genres = list(SongSelectLayer::kGenreListTag);
    LazyRowList& rows = lists_->genreRows();
    // Measured inside the list rather than on the screen: a row's resting place plus the
    // container's position gives its centre between 0 and the view's height.
    auto inView = [&](int i) {
        const float centre = rows.restingPlace(i).y + genres->getContainer()->getPositionY();
        return centre - 30.f >= -0.5f && centre + 30.f <= genres->getViewSize().height + 0.5f;
    };
    ASSERT_EQ(lists_->getHighlight(), 0);
    for (int i = 0; i < 5; ++i) wheel(640.f, 360.f, -3.f);
    // The list goes on moving after the wheel events, so the highlight is read once it has had two
    // seconds to settle.
    frames(120);
    // The exact row is left open. It is enough that this row is in sight and the one before it is
    // not, which makes it the first visible row.
    const int shown = lists_->getHighlight();
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(inView(shown));
    EXPECT_FALSE(inView(shown - 1)) << "the first row in sight";
    EXPECT_TRUE(lit(rows, shown));
    tapKey(KeyCode::Enter);
    EXPECT_EQ(lists_->genreIndex, shown) << "the row in sight opens";
}

TEST_F(DesktopInputTest, TheHelpButtonOpensTheBundledPageWhenTheBuildNamesNone) {
    addGenre("One", 1);
    startSongSelect();
    engine::Node* buttons = screen_->getChildByTag(SongSelectScene::kButtonMenuTag);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getChildren().size(), 4u) << "settings, help, recommendations and search";
    openedLinks_.clear();
    // Called directly, so the test does not depend on where the button stands.
    screen_->helpCallback(nullptr);
    ASSERT_EQ(openedLinks_.size(), 1u);
    const std::string& address = openedLinks_[0];
    // A build can name its own help address. That address must then be opened unchanged, and the
    // bundled page is not looked at.
    if (!std::string(TAIKO_HELP_URL).empty()) {
        EXPECT_EQ(address, TAIKO_HELP_URL);
        return;
    }
    ASSERT_TRUE(address.starts_with("file:///")) << address;
    EXPECT_TRUE(address.ends_with("/help/index.html")) << address;
    // The address alone would not show that there is a page behind it, so the file is looked up in
    // the resource folder too.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TAIKO_RESOURCE_DIR) + "/help/index.html"));
}

TEST_F(DesktopInputTest, TabF1AndPadStartOpenTheSettingsButNotUnderTheQuitDialog) {
    addGenre("One", 1);
    for (const KeyCode key : {KeyCode::Tab, KeyCode::F1, KeyCode::ControllerStart}) {
        SCOPED_TRACE(int(key));
        // The previous key ended on the settings scene. The genre was added once, outside the
        // loop, and serves all three rounds.
        restartDirector();
        startSongSelect();
        tapKey(KeyCode::Back);
        ASSERT_NE(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
        tapKey(key);
        // screen_ is a child of its scene, so the comparison is with its parent.
        EXPECT_EQ(director().getRunningScene(), screen_->getParent()) << "the dialog keeps the key";
        tapKey(KeyCode::Back);
        ASSERT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
        // Sixty frames give the change to the settings scene time to finish. The same key had no
        // effect while the dialog was open.
        tapKey(key, 60);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_NE(dynamic_cast<SettingsScene*>(running->getChildren().front().get()), nullptr);
    }
}

TEST_F(DesktopInputTest, BackWithNothingOpenAsksToQuitAndYesEndsTheGame) {
    addGenre("One", 1);
    startSongSelect();
    tapKey(KeyCode::Back);
    auto* dialog = dynamic_cast<ConfirmDialog*>(screen_->getChildByTag(SongSelectScene::kQuitDialogTag));
    ASSERT_NE(dialog, nullptr);
    // "No" is highlighted first, so a hasty Enter does not end the game.
    EXPECT_FALSE(dialog->isYesHighlighted());
    tapKey(KeyCode::Down);
    EXPECT_TRUE(dialog->isYesHighlighted()) << "the arrows move between the buttons";
    // K is a drum key that moves down in the lists. From "yes", the last of the two buttons
    // reached, it comes round to "no".
    tapKey(KeyCode::K);
    EXPECT_FALSE(dialog->isYesHighlighted());
    EXPECT_EQ(lists_->getHighlight(), 0) << "the dialog keeps the keys";
    tapKey(KeyCode::Enter);  // on "no"
    EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
    EXPECT_FALSE(director().isEnded());
    EXPECT_FALSE(lists_->genreOpen) << "the Return that answered opens nothing";

    tapKey(KeyCode::Back);
    tapAt(100.f, 600.f);  // beside the buttons: no
    EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
    EXPECT_FALSE(director().isEnded());

    tapKey(KeyCode::Back);
    tapKey(KeyCode::Back);  // the back key again: no
    EXPECT_FALSE(director().isEnded());

    tapKey(KeyCode::Back);
    tapKey(KeyCode::Right);
    tapKey(KeyCode::Enter, 1);
    EXPECT_TRUE(director().isEnded());
}

TEST_F(DesktopInputTest, ABackKeyPressedOnTheScreenBeforeClosesNothingHere) {
    addGenre("One", 2);
    startSongSelect();
    tapKey(KeyCode::Enter);
    ASSERT_TRUE(lists_->genreOpen);
    // A release without a press on this screen must be ignored, or coming back from a play with
    // the back key would also close the genre.
    backend_->injectKeyReleased(KeyCode::Back);  // pressed on the result screen, let go here
    frames(30);
    EXPECT_TRUE(lists_->genreOpen);
    tapKey(KeyCode::Back);
    // A second release after a complete tap must not count as another back key: the genre closes,
    // but no quit dialog follows.
    backend_->injectKeyReleased(KeyCode::Back);
    frames(30);
    EXPECT_FALSE(lists_->genreOpen);
    EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
}

TEST_F(DesktopInputTest, ATapOnYesEndsTheGame) {
    addGenre("One", 1);
    startSongSelect();
    tapKey(KeyCode::Back);
    // The "yes" button is left of the screen's centre and below it, at (520, 300).
    tapAt(640.f - 120.f, 360.f - 60.f, 1);
    EXPECT_TRUE(director().isEnded());
}

TEST_F(DesktopInputTest, TheWheelScrollsTheListUnderThePointer) {
    // The first genre gets 50 songs so that its own list is long enough to scroll; one song in
    // each of the others is enough to fill the genre list.
    for (int i = 0; i < 20; ++i) addGenre("Genre " + std::to_string(i), i == 0 ? 50 : 1);
    startSongSelect();
    my::ScrollLayer* genres = list(SongSelectLayer::kGenreListTag);
    const float genreTop = genres->getContentOffset().y;
    wheel(640.f, 360.f, -2.f);
    frames(120);
    // More than 70 means that the list moved by over one row.
    EXPECT_GT(genres->getContentOffset().y, genreTop + 70.f);
    // Puts the list back at its top, so that the tap below lands on the first genre again.
    genres->jumpToOffset({0.f, genreTop});
    frames(2);
    tapAt(640.f, 641.f - 35.f);  // the first genre, the one of 50 songs
    ASSERT_EQ(lists_->genreIndex, 0);
    my::ScrollLayer* songs = list(SongSelectLayer::kSongListTag);
    const float songTop = songs->getContentOffset().y;
    wheel(640.f, 300.f, -2.f);
    frames(120);
    EXPECT_GT(songs->getContentOffset().y, songTop + 70.f);
    // Compared exactly: while a genre is open, the wheel must not move the list behind it at all.
    EXPECT_EQ(genres->getContentOffset().y, genreTop) << "the frozen genre list stays";
}

TEST_F(DesktopInputTest, AGenreOfFiveThousandSongsBuildsOnlyTheRowsNearTheView) {
    addGenre("Huge", 5000);
    startSongSelect();
    tapKey(KeyCode::Enter, 2);
    LazyRowList& rows = lists_->songRows();
    ASSERT_EQ(rows.size(), 5000);
    // The bound depends on the view and not on the 5000 songs, which is what keeps opening a huge
    // genre cheap.
    EXPECT_LE(rows.builtCount(), 16);
    EXPECT_NE(rows.row(0), nullptr);
    my::ScrollLayer* songs = list(SongSelectLayer::kSongListTag);
    songs->jumpToOffset({0.f, 0.f});  // the end of the list
    frames(2);
    EXPECT_LE(rows.builtCount(), 16);
    // Rows left behind are dropped again, otherwise the built rows would pile up while scrolling.
    EXPECT_EQ(rows.row(0), nullptr);
    ASSERT_NE(rows.row(4999), nullptr);
    const engine::Vec2 last = rowCentre(rows, 4998);
    // From the bottom up: the list's lower edge at 40, half a row to the centre of row 4999, and
    // one row more to 4998, so 145.
    EXPECT_EQ(last.y, 40.f + 35.f + 70.f) << "placed as if every row existed";
    tapAt(last.x, last.y);
    EXPECT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->songIndex, 4998);
    tapAt(last.x, 602.f - 35.f);  // the open row, now at the list's top
    EXPECT_FALSE(lists_->songOpen);
    // Opening moved the row to the top of the list. Closing has to return it to exactly the place
    // it had.
    EXPECT_EQ(rows.position(4998), rows.restingPlace(4998));
    EXPECT_LE(rows.builtCount(), 24);
}

// The new-version dialog never holds the player: the back key and "later" close it, "update"
// opens the store page and closes it too, and it shows once a day at most.
TEST_F(DesktopInputTest, AnOldBuildShowsTheNewVersionDialogOnceADayAndItAlwaysCloses) {
    // Read once for all cases. The clock moves on afterwards, so a notice time written when the
    // dialog shows is at least this value.
    const int64_t now = std::time(nullptr);
    const std::string store = "market://search?q=pname:" + Platform::getPackageName();
    struct Case {
        const char* name;
        int version;
        int64_t shownAgo;  // seconds since the dialog was last shown
        std::vector<KeyCode> answer;
        bool shows, opensStore;
    };
    // Version 22 brings no dialog and 23 does. A notice 3600 s old is still too recent, while one
    // of 24 * 3600 = 86400 s is old enough, so the limit itself counts as a day gone. A time in
    // the future does not hold the dialog back either, so a clock once set wrong cannot silence
    // it.
    const Case cases[] = {
        {"a current build", 22, 1000000, {}, false, false},
        {"back key", 23, 1000000, {KeyCode::Back}, true, false},
        {"later, highlighted first", 23, 1000000, {KeyCode::Enter}, true, false},
        {"update", 23, 1000000, {KeyCode::Right, KeyCode::Enter}, true, true},
        {"pad B", 23, 1000000, {engine::controllerButton(1)}, true, false},
        {"shown an hour ago", 23, 3600, {}, false, false},
        {"shown a day ago", 23, 24 * 3600, {KeyCode::Back}, true, false},
        {"shown in a day to come", 23, -24 * 3600, {KeyCode::Back}, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        addGenre("One", 1);
        Config* config = Config::getInstance();
        // Both values are set before the screen starts, as they decide whether it will show the
        // dialog.
        config->tk_error_version = test.version;
        config->tk_version_notice_time = static_cast<int32_t>(now - test.shownAgo);
        openedLinks_.clear();
        startSongSelect();
        // Two runs of 20 frames fall on either side of the delay: about 0.33 s after the start and
        // then 0.67 s.
        frames(20);
        EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kNewVersionDialogTag), nullptr)
            << "not before 0.5 s";
        frames(20);
        ASSERT_EQ(screen_->getChildByTag(SongSelectScene::kNewVersionDialogTag) != nullptr, test.shows);
        // Showing the dialog stores the time at once, before any answer, so it counts as shown
        // however it is closed.
        if (test.shows) EXPECT_GE(config->tk_version_notice_time, now);
        for (KeyCode key : test.answer) tapKey(key);
        frames(30);
        EXPECT_EQ(screen_->getChildByTag(SongSelectScene::kNewVersionDialogTag), nullptr);
        // The whole list is compared, so opening the store twice would fail as well as opening it
        // after "later".
        EXPECT_EQ(openedLinks_,
                  test.opensStore ? std::vector<std::string>{store} : std::vector<std::string>{});
        // Nothing is held up after it: the back key asks whether to quit.
        tapKey(KeyCode::Back);
        EXPECT_NE(screen_->getChildByTag(SongSelectScene::kQuitDialogTag), nullptr);
        // The loop adds a genre for each case, so the library is emptied to keep it at one.
        GameData::getInstance()->songList.genres.clear();
        restartDirector();
    }
}

}  // namespace
}  // namespace select_test
