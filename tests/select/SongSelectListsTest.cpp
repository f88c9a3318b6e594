// The nested lists: opening and closing distances, the tap test, the course panel's stars and
// best scores, the offset edit and its save, the music search, the preview loop, and play start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/SceneRouter.h"
#include "chart/TjaReader.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "fx/Actor.h"
#include "fx/LabelAtlasExt.h"
#include "fx/TransitionTexture.h"
#include "play/GameScene.h"
#include "select/MusicSearch.h"
#include "select/SelectFixture.h"
#include "select/widgets/Dialog.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"
#include "text/FormatText.h"

namespace select_test {
namespace {

using engine::KeyCode;
namespace fs = std::filesystem;

// Runs song select with injected keys, touches and frames, then checks the list layer's state, the
// nodes it built, the preview's audio and the files written. A test first fills the library, by
// hand with addGenre, by scanning charts it wrote, or with the demo songs, and then starts the
// screen; lists_ and screen_ are used after that. GameData and Config are shared singletons, so
// tests that loop over cases clear or reset what the round before left there and restart the
// director between rounds. Panels and dialogs are looked up by tag when needed, because the layer
// replaces them.
class SongSelectListsTest : public SelectFixture {
  protected:
    // The normal look of row `row` of the open course panel.
    engine::Node* courseLook(int row) {
        // Rows are the panel's children that are menus, counted in child order, so other nodes on
        // the panel do not shift the numbers. The panel has to be open, and at() throws for a row
        // that does not exist.
        engine::Node* panel = lists_->getChildByTag(SongSelectLayer::kCoursePanelTag);
        std::vector<engine::MenuItemSprite*> items;
        for (const auto& child : panel->getChildren()) {
            if (auto* menu = dynamic_cast<my::Menu*>(child.get()))
                items.push_back(static_cast<engine::MenuItemSprite*>(menu->getChildren().front().get()));
        }
        return items.at(size_t(row))->getNormalImage();
    }
    // Null while no list has that tag, which is how a closed song list is recognised.
    my::ScrollLayer* list(int tag) { return static_cast<my::ScrollLayer*>(lists_->getChildByTag(tag)); }
};

TEST_F(SongSelectListsTest, OpeningMovesRowsAroundTheChosenOneAndClosingMovesThemBack) {
    for (int i = 0; i < 3; ++i) addGenre("Genre " + std::to_string(i), 4);
    startSongSelect();
    LazyRowList& rows = lists_->genreRows();
    // The list's top is at 641, rows are 70 apart and the first centre lies 35 below the top, so
    // row 1 is centred at 641 − 35 − 70 = 536.
    const engine::Vec2 at = rowCentre(rows, 1);
    EXPECT_EQ(at, (engine::Vec2{640.f, 641.f - 35.f - 70.f}));
    tapAt(at.x, at.y);
    ASSERT_TRUE(lists_->genreOpen);
    // d = −m − (c.y − V) − 3 with m = −105, c.y = V: the chosen genre ends 3 below the list's top,
    // just under the top band, so it covers none of the song list's first row.
    const int d = 105 - 3;
    // With d = 102 the shifts are 202, 102 and −698. The chosen row goes from 536 to 638, 3 below
    // the top, while the row above it moves 100 further up and the row below it 800 further down,
    // which clears the space for the songs.
    const int expected[] = {d + 100, d, d - 800};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rows.shift(k), expected[k]) << k;
        EXPECT_EQ(rows.position(k).y, rows.restingPlace(k).y + float(expected[k])) << k;
    }
    EXPECT_FALSE(list(SongSelectLayer::kGenreListTag)->isTouchEnabled());
    ASSERT_NE(list(SongSelectLayer::kSongListTag), nullptr);
    // Rows are 60 high: the open genre's plate ends above the first song's.
    EXPECT_GE(rowCentre(rows, 1).y - 30.f, rowCentre(lists_->songRows(), 0).y + 30.f + 10.f);

    tapAt(640.f, 641.f - 3.f);  // the open genre's row, now at the top
    EXPECT_FALSE(lists_->genreOpen);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rows.position(k), rows.restingPlace(k)) << k;
    EXPECT_TRUE(list(SongSelectLayer::kGenreListTag)->isTouchEnabled());
    EXPECT_EQ(list(SongSelectLayer::kSongListTag), nullptr);

    // Opening again while the rows still slide back waits for them to stand still.
    tapKey(KeyCode::Enter);
    ASSERT_TRUE(lists_->genreOpen);
    tapKey(KeyCode::Back, 5);
    // Five frames after Back the rows are still sliding, so this Enter opens nothing. After 30
    // more frames the same key works, and the row lands on its full shift.
    tapKey(KeyCode::Enter, 1);
    EXPECT_FALSE(lists_->genreOpen);
    frames(30);
    tapKey(KeyCode::Enter);
    EXPECT_TRUE(lists_->genreOpen);
    EXPECT_EQ(rows.position(1).y, rows.restingPlace(1).y + float(rows.shift(1)));
}

TEST_F(SongSelectListsTest, OnlyATapOpensARowNotADragOrATapThatStopsAGlide) {
    // Thirty rows of 70 make a list 2100 high, far more than the 720 of the screen, so a drag has
    // somewhere to go and a flick can leave a glide.
    for (int i = 0; i < 30; ++i) addGenre("Genre " + std::to_string(i), 2);
    startSongSelect();
    // A drag of 60 units that starts on a row.
    backend_->injectTouchBegan(0, 640.f, 720.f - 500.f);
    frames(1);
    backend_->injectTouchMoved(0, 640.f, 720.f - 560.f);
    // The finger rests for 20 frames before it lifts, which makes this a plain drag and not the
    // flick tried next.
    frames(20);
    backend_->injectTouchEnded(0, 640.f, 720.f - 560.f);
    frames(60);
    EXPECT_FALSE(lists_->genreOpen);
    // A flick, then a tap while the list glides: the tap only stops it.
    backend_->injectTouchBegan(0, 640.f, 720.f - 200.f);
    frames(1);
    // Four steps of 60 in four frames take the finger from height 200 to 440, so the list still
    // moves when the finger lifts.
    for (int i = 1; i <= 4; ++i) {
        backend_->injectTouchMoved(0, 640.f, 720.f - (200.f + 60.f * float(i)));
        frames(1);
    }
    backend_->injectTouchEnded(0, 640.f, 720.f - 440.f);
    frames(3);
    // A precondition for the next check: if the list stood still, the tap below would be an
    // ordinary one and would open a row.
    ASSERT_GT(list(SongSelectLayer::kGenreListTag)->velocity.y, 0.5f);
    tapAt(640.f, 400.f, 2);
    EXPECT_FALSE(lists_->genreOpen);
    // Long enough for the list to be at rest, so the same tap at the same place now counts as a
    // choice.
    frames(120);
    tapAt(640.f, 400.f);
    EXPECT_TRUE(lists_->genreOpen) << "a tap on a list at rest opens the row";
}

TEST_F(SongSelectListsTest, EveryRowShowsANameThatStaysOnItsPlate) {
    Genre& genre = addGenre("", 3);  // a genre.ini without a GenreName line
    genre.folderName = "Pops";
    genre.songs[0].title = "";  // an empty or unreadable chart
    genre.songs[0].fileName = "empty.tja";
    // Eighty wide letters and a space are far too long for a plate at full size, so this title has
    // to be squeezed.
    genre.songs[1].title = std::string(40, 'W') + " " + std::string(40, 'W');
    genre.songs[2].title = "Short";
    startSongSelect();
    // A row is a menu whose first child is the item, and the name is the first label on the item's
    // normal look. The result is null when the look has no label.
    auto labelOf = [](LazyRowList& rows, int i) -> engine::Label* {
        auto* item = static_cast<engine::MenuItemSprite*>(rows.row(i)->getChildren().front().get());
        for (const auto& child : item->getNormalImage()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label;
        return nullptr;
    };
    // The content size leaves the node's own scale out, so the width seen on the plate is the
    // product of the two.
    auto shownWidth = [](engine::Label* label) { return label->getContentSize().width * label->getScaleX(); };
    engine::Label* genreLabel = labelOf(lists_->genreRows(), 0);
    ASSERT_NE(genreLabel, nullptr);
    EXPECT_EQ(genreLabel->getString(), "\u25a0Pops");
    tapKey(KeyCode::Enter);
    LazyRowList& songs = lists_->songRows();
    // Without a title the row falls back to the chart's file name with its extension cut off.
    EXPECT_EQ(labelOf(songs, 0)->getString(), "empty");
    // Row texts start 20 in from the plates' left edges and end 20 before their right edges.
    EXPECT_LE(shownWidth(labelOf(songs, 1)), 570.f + 0.5f);
    EXPECT_GT(shownWidth(labelOf(songs, 1)), 500.f) << "squeezed to the plate, not shrunk away";
    EXPECT_EQ(labelOf(songs, 2)->getScaleX(), 1.f) << "a short title keeps its shape";
}

TEST_F(SongSelectListsTest, TappingTheOpenGenreClosesItsOpenSongToo) {
    useDemoLibrary();
    startSongSelect();
    tapAt(640.f, 641.f - 35.f);
    // Asked for after the genre was opened, because the song rows exist from then on.
    const engine::Vec2 song = rowCentre(lists_->songRows(), 1);
    tapAt(song.x, song.y);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->songIndex, 1);
    // previewId is −1 while no preview plays, so this proves that opening the song started one,
    // and the check after the next tap that closing stopped it.
    EXPECT_NE(lists_->previewId, -1);
    tapAt(640.f, 641.f - 3.f);  // the open genre's row
    EXPECT_FALSE(lists_->songOpen);
    EXPECT_FALSE(lists_->genreOpen);
    EXPECT_EQ(lists_->previewId, -1);
    EXPECT_EQ(lists_->getChildByTag(SongSelectLayer::kCoursePanelTag), nullptr);
}

TEST_F(SongSelectListsTest, CourseRowsShowStarsByTheirSlotsAndTheBestScore) {
    struct Case {
        // One level for each course kind, with 0 for a course the chart lacks: {0, 0, 0, 3, 0, 0}
        // has an oni course of level 3 and nothing else.
        std::array<int32_t, CourseKind::Count> levels;
        std::vector<std::pair<int, int>> litAndUnlit;  // per course row
    };
    // The number of slots goes by the row's place in the panel and not by the course kind. An oni
    // course alone stands in the first row with 5 slots, so level 3 gives 3 lit and 2 unlit; as
    // the fourth row it has 10, so level 1 gives 1 and 9. In the last case level 12 is cut to 10
    // lit stars, which still exceed the second row's 7 slots.
    const Case cases[] = {
        {{0, 0, 0, 3, 0, 0}, {{3, 2}}},  // oni only: the first row's 5 slots
        {{5, 0, 0, 0, 0, 0}, {{5, 0}}},  // easy 5 fills them
        {{0, 7, 0, 0, 0, 0}, {{7, 0}}},  // a level above the slots lights as many
        {{1, 1, 1, 1, 1, 7}, {{1, 4}, {1, 6}, {1, 7}, {1, 9}, {1, 9}}},  // 5, 7, 8, 10 (10); tower not shown
        {{0, 0, 0, 0, 0, 4}, {{4, 1}}},              // unless it is the only course: then it can be played
        {{0, 0, 10, 12, 0, 0}, {{10, 0}, {10, 0}}},  // stars stop at 10
    };
    for (const Case& c : cases) {
        // Emptied in each round, so the genre added next is the first row and the two Enters below
        // open it and its song.
        GameData::getInstance()->songList.genres.clear();
        Genre& genre = addGenre("Stars", 1);
        genre.songs[0].levels = c.levels;
        startSongSelect();
        tapKey(KeyCode::Enter);
        tapKey(KeyCode::Enter);
        for (size_t row = 0; row < c.litAndUnlit.size(); ++row) {
            int lit = 0, unlit = 0;
            for (const auto& child : courseLook(int(row))->getChildren()) {
                // A star is recognised by its anchor at the right edge and a lit one by start
                // index 1. If the rows are drawn differently, this test has to follow, or it
                // counts nothing or the wrong actors.
                if (auto* star = dynamic_cast<Actor*>(child.get()); star && star->getAnchorPoint().x == 1.f)
                    (star->getStartIndex() == 1 ? lit : unlit) += 1;
            }
            EXPECT_EQ(std::make_pair(lit, unlit), c.litAndUnlit[row]) << "row " << row;
        }
        EXPECT_EQ(lists_->rowCount(), int(c.litAndUnlit.size()) + 2) << "the practice and offset rows follow";
        restartDirector();
    }
}

TEST_F(SongSelectListsTest, TheBestScoreShowsOnlyForAPlayedCourse) {
    Genre& genre = addGenre("Scores", 1);
    // Levels and best scores are indexed by course kind, but rows count the courses shown: kind 0
    // is row 0 and kind 3 becomes row 1.
    genre.songs[0].levels = {2, 0, 0, 3, 0, 0};
    genre.songs[0].hiScores[0] = {5000, 0, 0};  // never played: ":"
    genre.songs[0].hiScores[3] = {123456, 2, 88};
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter);
    // Looks the panel up again at each call, because updateScore puts a new one in its place.
    // "none" tells a row without a score label from one that shows ":".
    auto scoreOf = [&](int row) {
        for (const auto& child : courseLook(row)->getChildren())
            if (auto* digits = dynamic_cast<LabelAtlasExt*>(child.get())) return digits->getString();
        return std::string("none");
    };
    EXPECT_EQ(scoreOf(0), ":");
    EXPECT_EQ(scoreOf(1), "123456");
    // A better score stored while away shows when the screen is entered again.
    genre.songs[0].hiScores[0] = {777, 1, 50};
    lists_->updateScore();
    EXPECT_EQ(scoreOf(0), "777");
    EXPECT_EQ(lists_->getChildByTag(SongSelectLayer::kCoursePanelTag)->getOpacity(), 255)
        << "rebuilt without a fade";
}

TEST_F(SongSelectListsTest, TheOffsetEditStoresTheNumberAndWritesTheFileOnlyWhenItChanged) {
    // Under a decimal-comma locale when the system has one: the point still reads as a point.
    const test::CommaLocale comma;
    const std::string chart = writeChart("offset", "WAVE:offset.ogg\n");
    scanLibrary(chartFolder_);
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter);
    Song& song = GameData::getInstance()->songList.genres.at(0).songs.at(0);
    // The path of the file that holds this chart's scores and settings; the cases below delete it
    // and watch whether it comes back.
    const std::string file = SongList::hiScorePath(chart);
    struct Case {
        const char* typed;
        float stored;
        bool written;
        // The text on the offset row after the edit, which is also what the box must open with in
        // the next case.
        const char* shown;
    };
    // The cases run in order on one song, so each starts from the offset the last one left. That
    // is why "-0.125" is written the first time and not the second, and why "abc" counts as a
    // change: it turns −0.125 into 0.
    const Case cases[] = {
        {"0.0", 0.f, false, "0.0"},  // the same value: nothing written
        {"-0.125", -0.125f, true, "-0.125"}, {"-0.125", -0.125f, false, "-0.125"},
        {"abc", 0.f, true, "0.0"},                                            // not a number: 0
        {"1.5", 1.5f, true, "1.5"},          {"", 0.f, true, "0.0"},          // empty: 0, always written
        {"1e30", 10.f, true, "10.0"},        {"-12", -10.f, true, "-10.0"}};  // kept within 10 s
    std::string before = "0.0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // With the file removed before the edit, its existence afterwards proves a write in this
        // very round.
        fs::remove(file);
        // Queued before the key press, since the row asks for its text while that press is
        // handled.
        engine_->dialog().pushAnswer(c.typed);
        lists_->setHighlight(lists_->rowCount() - 1);  // the offset row
        tapKey(KeyCode::Enter, 2);
        EXPECT_EQ(engine_->dialog().requests().back().inputMode, 5);
        EXPECT_EQ(engine_->dialog().requests().back().text, before)
            << "the box opens with the trimmed offset";
        before = c.shown;
        EXPECT_FLOAT_EQ(song.settings.offset, c.stored);
        EXPECT_EQ(fs::exists(file), c.written);
        if (c.written) {
            HiScores scores;
            SongSettings settings;
            // Reads the file back with the library's own parser, so the number has to survive both
            // writing and reading under the comma locale.
            SongList::parseHiScore(chart, scores, &settings);
            EXPECT_FLOAT_EQ(settings.offset, c.stored);
        }
        engine::Node* panel = lists_->getChildByTag(SongSelectLayer::kCoursePanelTag);
        auto* row = static_cast<my::Menu*>(panel->getChildByTag(SongSelectLayer::kOffsetRowTag));
        auto* item = static_cast<engine::MenuItemSprite*>(row->getChildren().front().get());
        // The normal and the selected look carry separate labels. If an edit refreshed just one of
        // them, the old number would come back when the highlight moves.
        for (engine::Node* look : {item->getNormalImage(), item->getSelectedImage()}) {
            auto* value = dynamic_cast<engine::Label*>(look->getChildByTag(SongSelectLayer::kOffsetValueTag));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->getString(), c.shown);
        }
    }
}

TEST_F(SongSelectListsTest, TheMusicSearchTriesTheChartsNameThenTheNamedFilesWithEachExtension) {
    test::TempDir dir;
    // Writes a small file and returns its full path. The search goes by names, so the content
    // plays no part.
    auto make = [&](const std::string& name) { return dir.write(name, "x"); };
    const std::string chart = dir.file("song.tja");
    // The first argument is the chart and the second the music file it names; an empty string
    // means that nothing was found.
    EXPECT_EQ(MusicSearch::find(chart, dir.file("song.ogg")), "") << "nothing there";
    const std::string mp3 = make("song.mp3");
    make("song.wav");
    EXPECT_EQ(MusicSearch::find(chart, dir.file("song.ogg")), mp3) << "mp3 comes before wav";
    // Now all three extensions exist, and although mp3 comes first in the search, the file the
    // chart names wins because it is there.
    const std::string ogg = make("song.ogg");
    EXPECT_EQ(MusicSearch::find(chart, ogg), ogg) << "an existing file is kept";
    // There is no music under the name "nothing" yet and other.mp3 is missing, so the search goes
    // on to the other extensions of "other". The capitals show that the case of an extension does
    // not matter.
    const std::string wave = make("other.WAVE");
    EXPECT_EQ(MusicSearch::find(dir.file("nothing.tja"), dir.file("other.mp3")), wave)
        << "the named file's name with another extension";
    make("nothing.OGG");
    EXPECT_EQ(MusicSearch::find(dir.file("nothing.tja"), dir.file("other.mp3")), dir.file("nothing.OGG"))
        << "the chart's own name first";
}

TEST_F(SongSelectListsTest, APreviewPlaysTheFoundMusicFromDemoStartAndRestartsThereWhenItEnds) {
    writeChart("preview", "WAVE:preview.ogg\nDEMOSTART:2.5\n");
    // The ogg file is copied under an mp3 name, so the preview plays only if the search finds the
    // substitute and the decoder goes by the content, not by the extension.
    fs::copy_file(TAIKO_RESOURCE_DIR "/demo/seven-steps/seven-steps.ogg",
                  chartFolder_ + "/preview/preview.mp3");
    scanLibrary(chartFolder_);
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter, 2);
    const int first = lists_->previewId;
    ASSERT_NE(first, -1) << "the missing ogg is found as mp3";
    // Two frames at 60 a second have passed since the song was opened, which puts the music at
    // about 2.533 s.
    EXPECT_NEAR(engine::AudioEngine::getCurrentTime(first), 2.5f + 2.f / 60.f, 0.05f);
    EXPECT_FLOAT_EQ(lists_->previewStart, 2.5f);
    const float length = engine::AudioEngine::getDuration(first);
    // The seek to 0.05 s before the end has to land beyond the start at 2.5 s, or the restart
    // could not be told from plain playing.
    ASSERT_GT(length, 3.f);
    ASSERT_TRUE(engine::AudioEngine::setCurrentTime(first, length - 0.05f));
    // Ten frames are about 0.17 s: the last 0.05 s run out, the preview starts again, and the new
    // play has advanced by roughly 0.12 s, inside the 0.2 s allowed below.
    frames(10);
    const int second = lists_->previewId;
    // A restart is a new play with an id of its own, so code that keeps the first id would be
    // asking about a play that is gone.
    EXPECT_NE(second, first);
    ASSERT_NE(second, -1);
    EXPECT_NEAR(engine::AudioEngine::getCurrentTime(second), 2.5f, 0.2f);
    EXPECT_EQ(engine::AudioEngine::getState(first), engine::AudioState::Error) << "the first play has ended";
}

TEST_F(SongSelectListsTest, ComingBackToTheScreenRebuildsTheOpenPanelAndRestartsThePreview) {
    useDemoLibrary();
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter);
    // The counted reference keeps the old panel alive after the layer drops it, so its parent can
    // still be asked for below.
    engine::RefPtr<engine::Node> panel(lists_->getChildByTag(SongSelectLayer::kCoursePanelTag));
    const int preview = lists_->previewId;
    ASSERT_NE(preview, -1);
    // Changed in the library behind the open panel, so the new score can appear only if the panel
    // is built again on return.
    GameData::getInstance()->songList.genres[0].songs[0].hiScores[0] = {424242, 2, 80};
    director().pushScene(engine::Scene::create().get());  // play, or the settings screen
    frames(2);
    // Silences the preview as another scene may do. Song select therefore cannot count on its old
    // id and has to start a new play.
    engine::AudioEngine::stopAll();
    director().popScene();
    frames(2);
    EXPECT_TRUE(lists_->songOpen);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_NE(lists_->getChildByTag(SongSelectLayer::kCoursePanelTag), nullptr);
    EXPECT_NE(lists_->previewId, -1);
    EXPECT_NE(lists_->previewId, preview);
    bool shown = false;
    for (const auto& child : courseLook(0)->getChildren())
        if (auto* digits = dynamic_cast<LabelAtlasExt*>(child.get())) shown = digits->getString() == "424242";
    EXPECT_TRUE(shown);
}

TEST_F(SongSelectListsTest, ThePreviewPausesInTheBackgroundAndResumesInTheForeground) {
    useDemoLibrary();
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter);
    const int preview = lists_->previewId;
    ASSERT_NE(preview, -1);
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::Background;
    backend_->injectEvent(event);
    frames(1);
    EXPECT_EQ(engine::AudioEngine::getState(preview), engine::AudioState::Paused);
    event.type = engine::InputEvent::Type::Foreground;
    backend_->injectEvent(event);
    frames(1);
    // It is the same id that plays again, so the preview goes on from where it stopped; a fresh
    // start would have a new id and leave this one behind.
    EXPECT_EQ(engine::AudioEngine::getState(preview), engine::AudioState::Playing);
}

TEST_F(SongSelectListsTest, ACourseWithoutMusicShowsTheNoSoundDialogInsteadOfPlaying) {
    writeChart("silent", "WAVE:silent.ogg\n");
    scanLibrary(chartFolder_);
    startSongSelect();
    // Opens the genre, then the song, then chooses the first course row.
    for (int i = 0; i < 3; ++i) tapKey(KeyCode::Enter);
    auto* dialog = dynamic_cast<Dialog*>(screen_->getChildByTag(SongSelectLayer::kNoSoundDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(director().getRunningScene(), screen_->getScene());
    tapAt(640.f, 360.f);
    EXPECT_EQ(screen_->getChildByTag(SongSelectLayer::kNoSoundDialogTag), nullptr);
    EXPECT_TRUE(lists_->songOpen) << "the dialog only closes itself";
}

TEST_F(SongSelectListsTest, ACourseThatStopsPartWayIsMarkedAndShowsADialogInsteadOfPlaying) {
    // The oni course stops at line 12, "#SCROLL 0"; the easy course reads whole.
    folder_.write("TJA/cut/cut.tja",
                  "TITLE:cut\nWAVE:cut.ogg\nCOURSE:Easy\nLEVEL:1\n#START\n1,\n#END\n"
                  "COURSE:Oni\nLEVEL:3\n#START\n1,\n#SCROLL 0\n1,\n#END\n");
    // The music file exists, though empty, so the dialog below can come only from the cut course
    // and not from missing music.
    folder_.write("TJA/cut/cut.ogg", "");
    scanLibrary(chartFolder_);
    startSongSelect();
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Enter);
    auto labels = [](const engine::Node* look) {
        std::vector<std::string> texts;
        for (const auto& child : look->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
        return texts;
    };
    LocalizedString& texts = *LocalizedString::getInstance();
    const std::string mark = formatText(texts.getValueForKey("course_unreadable"), {"12"});
    ASSERT_FALSE(mark.empty());
    const std::vector<std::string> easy = labels(courseLook(0)), oni = labels(courseLook(1));
    EXPECT_EQ(std::count(easy.begin(), easy.end(), mark), 0);
    EXPECT_EQ(std::count(oni.begin(), oni.end(), mark), 1);

    lists_->setHighlight(1);
    tapKey(KeyCode::Enter);
    auto* dialog = dynamic_cast<Dialog*>(screen_->getChildByTag(SongSelectLayer::kNoSoundDialogTag));
    ASSERT_NE(dialog, nullptr);
    auto* text = dynamic_cast<engine::Label*>(dialog->getChildByTag(Dialog::kTextTag));
    ASSERT_NE(text, nullptr);
    // This dialog shares its tag with the one for missing music, so its text is what tells the two
    // apart.
    EXPECT_EQ(text->getString(),
              formatText(texts.getValueForKey("course_unreadable_info"), {"12", "#SCROLL 0"}));
    EXPECT_EQ(director().getRunningScene(), screen_->getScene()) << "no play starts";
    tapAt(640.f, 360.f);
    EXPECT_EQ(screen_->getChildByTag(SongSelectLayer::kNoSoundDialogTag), nullptr);

    // The course that reads whole still plays.
    lists_->setHighlight(0);
    tapKey(KeyCode::Enter);
    EXPECT_EQ(screen_->getChildByTag(SongSelectLayer::kNoSoundDialogTag), nullptr);
    EXPECT_NE(director().getRunningScene(), screen_->getScene());
}

TEST_F(SongSelectListsTest, AWalkThatGaveUpIsNamedAboveTheLists) {
    for (const char* name : {"one", "two", "three"}) writeChart(name, "");
    SongList& library = GameData::getInstance()->songList;
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        // The chart folder is one folder and each chart has one of its own: four in all.
        library.setMaxFolders(cut ? 3 : FolderReader::kMaxFolders);
        // With a limit of 3 the walk takes in the chart folder and two of the charts and gives up
        // at the fourth folder; with the usual limit it reaches all four.
        scanLibrary(chartFolder_);
        ASSERT_EQ(library.folderLimitReached, cut);
        startSongSelect();
        auto* notice = dynamic_cast<engine::Label*>(screen_->getChildByTag(SongSelectScene::kFolderLimitTag));
        if (!cut) {
            EXPECT_EQ(notice, nullptr);
            restartDirector();
            continue;
        }
        ASSERT_NE(notice, nullptr);
        // The notice gives the standard limit, kMaxFolders, and not the 3 that was set for this
        // round.
        EXPECT_EQ(notice->getString(),
                  formatText(LocalizedString::getInstance()->getValueForKey("folder_limit"),
                             {std::to_string(FolderReader::kMaxFolders)}));
        EXPECT_FALSE(library.genres.empty()) << "what was read is offered";
    }
    // The limit belongs to the library that GameData holds, so it is put back for whatever scans
    // with that library next.
    library.setMaxFolders(FolderReader::kMaxFolders);
}

TEST_F(SongSelectListsTest, WhileTheLibraryIsReadTheScreenSaysSoAndThenShowsTheLists) {
    for (const char* name : {"one", "two"}) writeChart(name, "");
    // beginCheckDirectory takes no path, so the folder to read has to be in the settings before
    // the call.
    Config::getInstance()->tk_searchpath = chartFolder_;
    GameData* data = GameData::getInstance();
    data->beginCheckDirectory();
    ASSERT_TRUE(data->isReading());
    // Made while the reading still runs, which is what gives this screen its notice in place of
    // the lists.
    auto scene = SongSelectScene::createScene();
    auto* reading = dynamic_cast<SongSelectScene*>(scene->getChildren().front().get());
    ASSERT_NE(reading, nullptr);
    auto* notice = dynamic_cast<engine::Label*>(reading->getChildByTag(SongSelectScene::kReadingTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), LocalizedString::getInstance()->getValueForKey("reading_library"));
    start(scene.get());
    frames(90);  // the reading ends and song select comes again through its fade
    EXPECT_FALSE(data->isReading());
    EXPECT_EQ(data->songList.genres.at(0).songs.size(), 2u);
    auto* shown = dynamic_cast<SongSelectScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(shown, nullptr);
    // The local variable scene still holds the first screen, so the new one cannot have been given
    // the same address and the comparison is sound.
    EXPECT_NE(shown, reading);
    EXPECT_EQ(shown->getChildByTag(SongSelectScene::kReadingTag), nullptr);
    auto* lists = dynamic_cast<SongSelectLayer*>(shown->getChildByTag(SongSelectScene::kListLayerTag));
    ASSERT_NE(lists, nullptr);
    // With nothing open the rows counted are the genres, and both charts went into one.
    EXPECT_EQ(lists->rowCount(), 1) << "the genre of the two songs";
}

TEST_F(SongSelectListsTest, ACourseRowStartsPlayThroughTheWipeReplacingOrKeepingSongSelect) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        GameData::getInstance()->songList.genres.clear();
        useDemoLibrary();
        Config::getInstance()->tk_menu_keep = keep;
        startSongSelect();
        engine::Scene* select = director().getRunningScene();
        // Two frames after the last Enter the wipe is still running, so the checks below can look
        // inside it at the scene it brings in.
        for (int i = 0; i < 3; ++i) tapKey(KeyCode::Enter, 2);
        Song& first = GameData::getInstance()->songList.genres[0].songs[0];
        EXPECT_EQ(GameData::getInstance()->selectedSong, &first);
        EXPECT_EQ(TjaReader::getInstance()->course.kind, 0) << "the first course row is easy";
        auto* wipe = dynamic_cast<TransitionTexture*>(director().getRunningScene());
        ASSERT_NE(wipe, nullptr);
        // A kept song select stays on the stack beneath the play, which makes two scenes;
        // otherwise the play takes its place and there is one.
        EXPECT_EQ(director().getSceneStackSize(), keep ? 2u : 1u);
        ASSERT_NE(wipe->getInScene(), nullptr);
        EXPECT_NE(dynamic_cast<GameScene*>(wipe->getInScene()->getChildren().front().get()), nullptr);
        EXPECT_EQ(lists_->previewId, -1);
        frames(70);
        EXPECT_NE(director().getRunningScene(), select);
        restartDirector();
        // The demo charts go too, so the next round's useDemoLibrary starts with a chart folder
        // that lacks them.
        fs::remove_all(chartFolder_ + "/demo");
    }
}

TEST_F(SongSelectListsTest, TheDanRowNamesTheCourseAndItsSongsAndStartsTheDanPlay) {
    // A tower course that is not offered comes between the rows shown and the dan course.
    writeChart("dan",
               "COURSE:Tower\nLEVEL:4\n#START\n1,\n#END\nCOURSE:Dan\nLEVEL:9\n#START\n"
               "#NEXTSONG One,,,one.ogg,1000,100\n1,\n#NEXTSONG Two,,,two.ogg,1000,100\n1,\n#END\n");
    const std::string tone = std::string(TAIKO_TEST_DATA) + "/audio/tone-0.5s.ogg";
    for (const char* name : {"one.ogg", "two.ogg"})
        fs::copy_file(tone, folder_.file(std::string("TJA/dan/") + name));
    scanLibrary(chartFolder_);
    startSongSelect();
    tapKey(KeyCode::Enter);
    // The header names no music: the songs do.
    my::Menu* songRow = lists_->songRows().build(0);
    std::string rowText;
    for (const auto& child : static_cast<engine::MenuItemSprite*>(songRow->getChildren().front().get())
                                 ->getNormalImage()
                                 ->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) rowText += label->getString() + "|";
    // Each label is followed by a bar, so a mark for missing music would show up as a second part
    // after "dan|".
    EXPECT_EQ(rowText, "dan|");
    tapKey(KeyCode::Enter);
    ASSERT_EQ(lists_->rowCount(), 4) << "oni, dan, practice and the offset row";
    // The labels are joined without regard to their order, so the checks below ask whether a text
    // is there and not where it stands.
    std::string shown;
    for (const auto& child : courseLook(1)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) shown += label->getString();
    const std::string songs =
        formatText(LocalizedString::getInstance()->getValueForKey("dan_songs"), {std::string("2")});
    EXPECT_NE(shown.find("dan"), std::string::npos) << shown;
    EXPECT_NE(shown.find(songs), std::string::npos) << shown;
    EXPECT_NE(shown.find(LocalizedString::getInstance()->getValueForKey("difficulty_dan2")),
              std::string::npos)
        << shown;

    // Down moves from the first row to the dan row, which is row 1 because the tower course takes
    // up no row.
    tapKey(KeyCode::Down, 2);
    tapKey(KeyCode::Enter, 2);
    EXPECT_EQ(TjaReader::getInstance()->course.kind, CourseKind::Dan);
    auto* wipe = dynamic_cast<TransitionTexture*>(director().getRunningScene());
    ASSERT_NE(wipe, nullptr);
    auto* game = dynamic_cast<GameScene*>(wipe->getInScene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isDan());
    ASSERT_EQ(game->songs()->size(), 2u);
    // The chart says just "two.ogg"; the play needs the full path, taken from the chart's own
    // folder.
    EXPECT_EQ(game->songs()->back().wave, folder_.file("TJA/dan/two.ogg"));
}

}  // namespace
}  // namespace select_test

namespace select_test {
namespace {

// A play started from the second song's second course, then back to song select as the result
// screen goes back: kept or made anew, the lists open there with that course row highlighted.
TEST_F(SongSelectListsTest, BackFromPlaySongSelectOpensOnTheSongAndCourseJustPlayed) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Three things survive a round and would spoil the next: the library with its selected
        // song, the remembered chart, which would open the lists at once, and the file of recent
        // songs, which would add a shelf. All are cleared before the screen starts.
        GameData::destroyInstance();
        useDemoLibrary();
        Config::getInstance()->tk_menu_keep = keep;
        Config::getInstance()->tk_last_chart.clear();
        fs::remove(folder_.file("data/taiko/recent.json"));
        startSongSelect();
        EXPECT_FALSE(lists_->genreOpen) << "nothing played yet";
        tapKey(KeyCode::Enter);
        tapKey(KeyCode::Down);
        tapKey(KeyCode::Enter);
        tapKey(KeyCode::Down);
        // These keys open the genre, go to the second song and open it, then go to the second
        // course row and start it. The 80 frames let the wipe finish, so the way back starts from
        // a settled play.
        tapKey(KeyCode::Enter, 80);
        const Song& played = GameData::getInstance()->songList.genres[0].songs[1];
        ASSERT_EQ(GameData::getInstance()->selectedSong, &played);
        EXPECT_EQ(Config::getInstance()->tk_last_chart, played.path);

        SceneRouter::backToSongSelect();
        frames(80);
        auto* screen =
            dynamic_cast<SongSelectScene*>(director().getRunningScene()->getChildren().front().get());
        ASSERT_NE(screen, nullptr);
        // Kept means the very same screen object is shown again; otherwise a new one has been
        // built.
        EXPECT_EQ(screen == screen_, keep);
        auto* lists = dynamic_cast<SongSelectLayer*>(screen->getChildByTag(SongSelectScene::kListLayerTag));
        ASSERT_NE(lists, nullptr);
        EXPECT_TRUE(lists->genreOpen);
        EXPECT_TRUE(lists->songOpen);
        // "Recently played" now stands above the genre, in a kept song select too.
        EXPECT_EQ(lists->genreIndex, 1);
        ASSERT_EQ(lists->shelfCount(), 1);
        // The shelf holds pointers to the library's own songs, so comparing addresses proves that
        // it is this song and not a copy of it.
        EXPECT_EQ(lists->shelves()[0].songs,
                  (std::vector<Song*>{&GameData::getInstance()->songList.genres[0].songs[1]}));
        EXPECT_EQ(lists->songIndex, 1);
        EXPECT_EQ(lists->innermostList(), SongSelectLayer::List::Courses);
        EXPECT_EQ(lists->getHighlight(), 1);
        restartDirector();
        fs::remove_all(chartFolder_ + "/demo");
    }
}

// The next start reads the remembered chart and course from the settings.
TEST_F(SongSelectListsTest, ANewStartOpensOnTheRememberedChartAndCourse) {
    for (int i = 0; i < 3; ++i) addGenre("Genre " + std::to_string(i), 5);
    Song& song = GameData::getInstance()->songList.genres[2].songs[3];
    // The remembered course is stored by kind, the highlight by row. With kinds 0, 2 and 3
    // present, kind 3 is the third row, index 2.
    song.levels = {2, 0, 4, 6, 0, 0};
    // The remembered chart is matched by its path, so this hand-made song is given one that the
    // settings can name.
    song.path = chartFolder_ + "/genre2/song3.tja";
    Config::getInstance()->tk_last_chart = song.path;
    Config::getInstance()->tk_last_course = 3;
    ASSERT_TRUE(Config::getInstance()->save());
    // Throwing the settings away and loading them again makes the values come from the saved file
    // and not from memory.
    Config::destroyInstance();
    Config::getInstance()->load();
    EXPECT_EQ(Config::getInstance()->tk_last_course, 3);
    startSongSelect();
    EXPECT_EQ(lists_->genreIndex, 2);
    EXPECT_EQ(lists_->songIndex, 3);
    ASSERT_TRUE(lists_->songOpen);
    EXPECT_EQ(lists_->getHighlight(), 2) << "oni is the third course row";
    // A chart that is no longer there opens nothing.
    Config::getInstance()->tk_last_chart = chartFolder_ + "/gone.tja";
    restartDirector();
    startSongSelect();
    EXPECT_FALSE(lists_->genreOpen);
}

}  // namespace
}  // namespace select_test

namespace select_test {
namespace {

// The text of the labels on `look`, in order.
std::vector<std::string> labelsOn(engine::Node* look) {
    // Takes direct children only and skips nodes that are not labels. Comparing the whole result
    // with a list therefore also catches a label too many.
    std::vector<std::string> texts;
    for (const auto& child : look->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
    }
    return texts;
}

TEST_F(SongSelectListsTest, ASongWithoutItsMusicIsDimmedAndSaysSo) {
    // Fixed because the mark is compared with its English words below.
    Config::getInstance()->tk_text_language = Config::kEnglish;
    writeChart("a-silent", "WAVE:silent.ogg\n");
    writeChart("b-loud", "WAVE:loud.ogg\n");
    folder_.write("TJA/b-loud/loud.ogg", "");
    // Found by the music search under the chart's own name.
    writeChart("c-found", "WAVE:other.ogg\n");
    folder_.write("TJA/c-found/c-found.mp3", "");
    // With this order the rows follow the names, so a-silent, b-loud and c-found are rows 0, 1 and
    // 2.
    Config::getInstance()->tk_song_order = 1;
    scanLibrary(chartFolder_);
    startSongSelect();
    tapKey(KeyCode::Enter);
    using Texts = std::vector<std::string>;
    auto look = [&](int i) {
        my::Menu* row = lists_->songRows().build(i);
        return static_cast<engine::MenuItemSprite*>(row->getChildren().front().get())->getNormalImage();
    };
    ASSERT_EQ(lists_->songRows().size(), 3);
    EXPECT_EQ(labelsOn(look(0)), (Texts{"a-silent", "no music"}));
    EXPECT_EQ(labelsOn(look(1)), (Texts{"b-loud"}));
    EXPECT_EQ(labelsOn(look(2)), (Texts{"c-found"}));
    auto* dimmed = static_cast<SelectFrameNode*>(look(0));
    auto* bright = static_cast<SelectFrameNode*>(look(1));
    // Comparing the sums of the three channels checks that the plate is darker without tying the
    // test to exact colours.
    EXPECT_LT(int(dimmed->color.r) + dimmed->color.g + dimmed->color.b,
              int(bright->color.r) + bright->color.g + bright->color.b);
}

}  // namespace
}  // namespace select_test

namespace select_test {
namespace {

TEST_F(SongSelectListsTest, ASettingsRebuildOpensOnTheSongAndCourseTheSettingsWereOpenedFrom) {
    for (int i = 0; i < 2; ++i) addGenre("Genre " + std::to_string(i), 4);
    Song& song = GameData::getInstance()->songList.genres[1].songs[2];
    // Kinds 1 and 3 are present, so the oni course is row 1 here while its remembered kind is 3.
    song.levels = {0, 2, 0, 5, 0, 0};
    song.path = chartFolder_ + "/g1/s2.tja";
    startSongSelect();
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Down);
    tapKey(KeyCode::Enter);
    tapKey(KeyCode::Down);  // the oni row
    tapKey(KeyCode::Tab, 40);
    // Song and course are already remembered when the settings open. The rebuilt screen shares no
    // state with the old layer, so it relies on these values to find its place.
    EXPECT_EQ(Config::getInstance()->tk_last_chart, song.path);
    EXPECT_EQ(Config::getInstance()->tk_last_course, 3);
    SceneRouter::closeSettings(true);
    frames(40);
    auto* screen = dynamic_cast<SongSelectScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    // The argument true asks for a rebuild, so a new screen must be showing and its lists have to
    // be looked up afresh, not through lists_.
    EXPECT_NE(screen, screen_);
    auto* lists = dynamic_cast<SongSelectLayer*>(screen->getChildByTag(SongSelectScene::kListLayerTag));
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->genreIndex, 1);
    EXPECT_EQ(lists->songIndex, 2);
    EXPECT_TRUE(lists->songOpen);
    EXPECT_EQ(lists->getHighlight(), 1);
}

}  // namespace
}  // namespace select_test
