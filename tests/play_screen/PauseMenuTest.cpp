// The menu over a paused play: keys move its highlight and choose, P resumes at once, a click
// chooses the row under it, and no touch reaches the drum below while it shows.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlayScreenFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "play/PauseMenu.h"

namespace {

using engine::KeyCode;
using Choice = my::PauseMenu::Choice;

// Puts a four-row menu on the screen, rows 0 to 3 being Resume, Retry, Practice and Leave, and
// records each choice its callback reports in chosen_.
class PauseMenuTest : public play_test::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the rest from running on a half-built screen.
        if (HasFatalFailure()) return;
        menu_ = my::PauseMenu::create({Choice::Resume, Choice::Retry, Choice::Practice, Choice::Leave},
                                      [this](Choice choice) { chosen_.push_back(choice); });
        ASSERT_TRUE(menu_);
        screen_->addChild(menu_.get(), 10);
        frames(1);
    }

    // A click at world point `at` (y up), let go a frame later.
    void click(engine::Vec2 at) {
        // Injected touches count y from the top of the 720 high screen, so a world y of 40 goes in
        // as 680.
        backend_->injectTouchBegan(1, at.x, 720.f - at.y);
        frames(1);
        backend_->injectTouchEnded(1, at.x, 720.f - at.y);
        frames(1);
    }

    engine::RefPtr<my::PauseMenu> menu_;
    std::vector<Choice> chosen_;
};

// Every case starts at row 0. Moves stop at the ends instead of wrapping: four Downs end on row 3,
// and Up on row 0 stays there. With K, K, D, F the highlight goes 1, 2, 1, and F then chooses
// Retry.
TEST_F(PauseMenuTest, KeysMoveTheHighlightWithinTheRowsAndChoose) {
    const struct {
        std::vector<KeyCode> keys;
        int highlight;
        std::optional<Choice> chosen;
    } cases[] = {
        {{KeyCode::Enter}, 0, Choice::Resume},
        {{KeyCode::Down, KeyCode::Down, KeyCode::Enter}, 2, Choice::Practice},
        {{KeyCode::Up, KeyCode::Up}, 0, std::nullopt},
        {{KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Space}, 3, Choice::Leave},
        {{KeyCode::ControllerDown, KeyCode::ControllerA}, 1, Choice::Retry},
        // The katsu keys move, a don key chooses.
        {{KeyCode::K, KeyCode::K, KeyCode::D, KeyCode::F}, 1, Choice::Retry},
        // P resumes whatever is highlighted; so does the pad's Start.
        {{KeyCode::Down, KeyCode::Down, KeyCode::P}, 2, Choice::Resume},
        {{KeyCode::Down, KeyCode::ControllerStart}, 1, Choice::Resume},
    };
    for (const auto& c : cases) {
        // All cases share one menu, so the highlight and the recorded choices of the previous case
        // have to be cleared first.
        menu_->setHighlighted(0);
        chosen_.clear();
        for (KeyCode key : c.keys) EXPECT_TRUE(menu_->keyPressed(key)) << int(key);
        EXPECT_EQ(menu_->highlighted(), c.highlight) << int(c.keys.back());
        EXPECT_EQ(chosen_.empty() ? std::nullopt : std::optional<Choice>(chosen_.back()), c.chosen)
            << int(c.keys.back());
        // The comparison above sees only the last choice; this one catches a key sequence that
        // chooses twice.
        EXPECT_LE(chosen_.size(), 1u);
        for (int row = 0; row < 4; ++row) EXPECT_EQ(menu_->item(row)->isSelected(), row == c.highlight);
    }
}

TEST_F(PauseMenuTest, OtherKeysAreLeftToTheScreen) {
    // A false return tells the caller that the menu did not use the key.
    for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::A, KeyCode::Back, KeyCode::Minus})
        EXPECT_FALSE(menu_->keyPressed(key)) << int(key);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(menu_->highlighted(), 0);
}

TEST_F(PauseMenuTest, AClickChoosesTheRowUnderIt) {
    // Neither row is the initially highlighted 0, and going from 3 to 1 makes the click move the
    // highlight upwards as well.
    for (int row : {3, 1}) {
        chosen_.clear();
        const engine::MenuItem* item = menu_->item(row);
        // An item's position is relative to its parent, so the parent has to convert it to the
        // world point that click expects.
        click(item->getParent()->convertToWorldSpace(item->getPosition()));
        ASSERT_EQ(chosen_.size(), 1u) << row;
        EXPECT_EQ(chosen_[0], menu_->choices()[size_t(row)]);
        EXPECT_EQ(menu_->highlighted(), row);
    }
}

TEST_F(PauseMenuTest, TouchesBesideTheRowsNeverReachTheScreenBelow) {
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The listener has the priority of screen_, the menu's parent, so the menu above it gets each
    // touch first.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener.get(), screen_.get());
    click({640.f, 40.f});
    click({40.f, 360.f});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(chosen_.empty());
    // Repeating the first click without the menu proves that the listener works and that the menu
    // was what held the touches back.
    menu_->removeFromParent();
    click({640.f, 40.f});
    EXPECT_EQ(below, 1);
}

// An empty list of choices makes create return null, so a caller with a variable list must check
// the result.
TEST_F(PauseMenuTest, AMenuWithoutChoicesIsNotMade) {
    EXPECT_FALSE(my::PauseMenu::create({}, {}));
}

}  // namespace
