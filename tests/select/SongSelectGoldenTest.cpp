// Pictures of song select with the demo songs and with an empty chart folder.

#include "select/SelectFixture.h"
#include "settings/Config.h"

namespace select_test {
namespace {

using engine::KeyCode;

// Drives song select with key presses and typed text and hands named pictures of the screen to
// expectGolden. A test fills the library or scans a chart folder before it starts the screen, then
// lets frames pass before the first key or picture. Pictures need drawn frames, so SetUp turns
// drawing on after the fixture's own set-up.
class SongSelectGoldenTest : public SelectFixture {
  protected:
    void SetUp() override {
        SelectFixture::SetUp();
        director().setDrawingEnabled(true);
    }
};

TEST_F(SongSelectGoldenTest, GenreListOpenGenreAndOpenSongWithItsCoursePanel) {
    useDemoLibrary();
    startSongSelect();
    frames(30);
    expectGolden("select_genres");
    tapKey(KeyCode::Enter);
    expectGolden("select_open_genre");
    tapKey(KeyCode::Enter);
    expectGolden("select_open_song");
}

TEST_F(SongSelectGoldenTest, SearchFieldWithItsResults) {
    useDemoLibrary();
    startSongSelect();
    frames(30);
    tapKey(KeyCode::Slash, 2);
    backend_->injectText("ｄｅｍｏ");
    frames(30);
    expectGolden("select_search");
}

TEST_F(SongSelectGoldenTest, FavouritesListAboveTheGenresWithTheStarredSong) {
    useDemoLibrary();
    startSongSelect();
    // The first Enter opens the genre, Down goes to its second song and F2 stars it; Back closes
    // the genre, and Up reaches the favourites list that now stands above it.
    frames(30);
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Down);
    tapKey(KeyCode::F2);
    tapKey(KeyCode::Back);
    tapKey(KeyCode::Up);
    tapKey(KeyCode::Enter);
    expectGolden("select_favourites");
}

TEST_F(SongSelectGoldenTest, ASongWithoutMusicIsDimmed) {
    folder_.write("TJA/genre.ini", "GenreName=Pops\nGenreColor=#3070D0\n");
    writeChart("silent", "WAVE:silent.ogg\n");
    writeChart("sound", "WAVE:sound.ogg\n");
    // An empty file is enough here: its presence is the difference between the two songs.
    folder_.write("TJA/sound/sound.ogg", "");
    Config::getInstance()->tk_song_order = 1;
    scanLibrary(chartFolder_);
    startSongSelect();
    frames(30);
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Down);  // onto "sound": "silent" shows its dimmed look
    expectGolden("select_no_music");
}

TEST_F(SongSelectGoldenTest, EmptyLibraryTellsWhereChartsGo) {
    scanLibrary(chartFolder_);
    // Set after the scan, so the scan still reads the fixture's folder.
    Config::getInstance()->tk_searchpath = "/home/player/TJA";
    startSongSelect();
    frames(10);
    expectGolden("select_empty");
}

}  // namespace
}  // namespace select_test
