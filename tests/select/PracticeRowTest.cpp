// The course panel's "Practice" row: it names the course row highlighted last and opens a
// practice of it, by Return or a click, which waits paused on its first measure; P on a course row
// practises that course at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SelectFixture.h"
#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "chart/TjaReader.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "fx/TransitionTexture.h"
#include "play/GameScene.h"
#include "select/widgets/Menu.h"
#include "settings/Config.h"

namespace select_test {
namespace {

namespace fs = std::filesystem;
using engine::KeyCode;

class PracticeRowTest : public SelectFixture {
  protected:
    void openFirstSong() {
        useDemoLibrary();
        startSongSelect();
        tapKey(KeyCode::Enter);
        tapKey(KeyCode::Enter);
        ASSERT_EQ(lists_->innermostList(), SongSelectLayer::List::Courses);
        const Song& song = *GameData::getInstance()->songList.genres[0].songs.data();
        for (int kind = 0; kind < CourseKind::Tower; ++kind)
            if (song.levels[size_t(kind)] > 0) courses_.push_back(kind);
        ASSERT_GE(courses_.size(), 2u);
        ASSERT_EQ(lists_->rowCount(), int(courses_.size()) + 2) << "courses, practice, offset";
        // The panel opens on the course last played; these tests start from the first.
        lists_->setHighlight(0);
    }
    engine::MenuItemSprite* item(int row) {
        std::vector<engine::MenuItemSprite*> items;
        for (const auto& child : lists_->getChildByTag(SongSelectLayer::kCoursePanelTag)->getChildren())
            if (auto* menu = dynamic_cast<my::Menu*>(child.get()))
                items.push_back(static_cast<engine::MenuItemSprite*>(menu->getChildren().front().get()));
        return items.at(size_t(row));
    }
    std::string practiceText() {
        std::string text;
        for (const auto& child : item(int(courses_.size()))->getNormalImage()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) text += label->getString();
        return text;
    }
    static std::string named(int course) {
        return std::string(LocalizedString::getInstance()->getValueForKey("course_practice")) +
               SongSelectLayer::courseName(course);
    }
    // The play the wipe brings in, or null.
    GameScene* started() {
        auto* wipe = dynamic_cast<TransitionTexture*>(director().getRunningScene());
        if (!wipe || !wipe->getInScene()) return nullptr;
        return dynamic_cast<GameScene*>(wipe->getInScene()->getChildren().front().get());
    }

    std::vector<int> courses_;
};

TEST_F(PracticeRowTest, ThePracticeRowNamesTheCourseHighlightedLastAndPractisesIt) {
    openFirstSong();
    const int last = int(courses_.size()) - 1;
    EXPECT_EQ(practiceText(), named(courses_[size_t(lists_->getHighlight())]));
    tapKey(KeyCode::Down);
    EXPECT_EQ(practiceText(), named(courses_[1]));
    for (int row = 1; row <= last; ++row) tapKey(KeyCode::Down);
    ASSERT_EQ(lists_->getHighlight(), last + 1);
    EXPECT_EQ(practiceText(), named(courses_[size_t(last)])) << "the practice row keeps the last course";
    tapKey(KeyCode::Enter, 2);
    GameScene* game = started();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPractice());
    EXPECT_EQ(TjaReader::getInstance()->course.kind, courses_[size_t(last)]);
    EXPECT_FALSE(GameData::getInstance()->practice) << "the play took it";
    // Once it runs, it waits paused on the first measure for the player to choose where to start.
    for (int i = 0; i < 600 && game->state != PlayCore::Playing; ++i) frames(1);
    ASSERT_EQ(game->state, PlayCore::Playing);
    frames(1);
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(game->currentMeasure(), 0);
    ASSERT_TRUE(game->pauseControls()->strip());
    EXPECT_TRUE(game->pauseControls()->menu());
}

TEST_F(PracticeRowTest, POnACourseRowPractisesItAndReturnPlaysIt) {
    for (KeyCode key : {KeyCode::P, KeyCode::Enter}) {
        SCOPED_TRACE(int(key));
        openFirstSong();
        tapKey(KeyCode::Down);
        tapKey(key, 2);
        GameScene* game = started();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->isPractice(), key == KeyCode::P);
        EXPECT_EQ(TjaReader::getInstance()->course.kind, courses_[1]);
        restartDirector();
        courses_.clear();
        GameData::getInstance()->songList.genres.clear();
        fs::remove_all(chartFolder_ + "/demo");
        // Song select would open on the course just started.
        Config::getInstance()->tk_last_chart.clear();
    }
}

TEST_F(PracticeRowTest, AClickOnThePracticeRowPractises) {
    openFirstSong();
    const engine::Vec2 at = centreOf(item(int(courses_.size())));
    tapAt(at.x, at.y, 2);
    GameScene* game = started();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPractice());
}

}  // namespace
}  // namespace select_test
