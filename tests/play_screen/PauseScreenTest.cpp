// Pausing the play screen: P, pad Start or losing the window's focus pause a running play under
// the menu; its choices resume (through the count-in), retry, turn the play into a practice with
// its strip, or leave; Escape still leaves; the practice keys reach the rules.

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "play/Taiko.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"
#include "support/SilentWav.h"

namespace {

using engine::KeyCode;

// Sixteen bars of four notes at 120 BPM (a bar is 2 s), the third and fourth in go-go time.
constexpr const char* kChart =
    "1111,\n1111,\n#GOGOSTART\n2222,\n2222,\n#GOGOEND\n1111,\n1111,\n1111,\n1111,\n"
    "1111,\n1111,\n1111,\n1111,\n1111,\n1111,\n1111,\n1111,\n";

// Drives a whole play on the headless engine with injected keys, touches and window events, then
// reads the scene, its pause controls and the practice strip to see what each input did. Set-up
// loads the chart and runs the clock to 3000 ms, so a test normally starts in a play that is
// already running. Input is followed by at least one frame before its effect is checked, and
// several keys may share that frame. Tests that need another start call endPlay() before they load
// and play again.
class PauseScreenTest : public test::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // A fatal assertion in the base SetUp() returns only from that function, so without this
        // check the set-up would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(load(kChart));
        play();
        ASSERT_TRUE(runUntilClock(3000.0));
    }
    PauseControls& controls() { return *game().pauseControls(); }
};

TEST_F(PauseScreenTest, EachWayOfPausingStopsTheClockUnderTheMenu) {
    // All three ways share one play: each pass ends with the clock running again, which is the
    // state the next pass needs.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (way == 0) key(KeyCode::P);
        if (way == 1) key(KeyCode::ControllerStart);
        if (way == 2) {
            engine::InputEvent lost;
            lost.type = engine::InputEvent::Type::FocusLost;
            backend_->injectEvent(lost);
        }
        frames(1);
        ASSERT_TRUE(game().isPaused());
        ASSERT_TRUE(controls().menu());
        EXPECT_EQ(controls().menu()->choices().size(), 4u);
        // The comparison after thirty frames is exact, so even a small drift of the clock under
        // the menu fails.
        const double stopped = game().clock;
        frames(30);
        EXPECT_EQ(game().clock, stopped);
        // A drum key while paused chooses in the menu (here: resume, the first row) and hits nothing.
        const int32_t hits = game().combo.count;
        key(KeyCode::F);
        frames(1);
        EXPECT_EQ(game().combo.count, hits);
        // The optional must hold a value before the label's text is compared with it below. At
        // this point the menu is already gone and the count-in has taken its place.
        ASSERT_TRUE(game().countInBeatsLeft());
        EXPECT_FALSE(controls().menu());
        ASSERT_TRUE(controls().countInLabel());
        EXPECT_TRUE(controls().countInLabel()->isVisible());
        EXPECT_EQ(controls().countInLabel()->getString(), std::to_string(*game().countInBeatsLeft()));
        // The play stays paused until the count-in is over. The limit of 240 frames turns a
        // count-in that never finishes into a failed check instead of an endless loop.
        for (int i = 0; i < 240 && game().isPaused(); ++i) frames(1);
        EXPECT_FALSE(game().isPaused());
        EXPECT_FALSE(controls().countInLabel()->isVisible());
        frames(10);
        EXPECT_GT(game().clock, stopped);
    }
}

TEST_F(PauseScreenTest, TheCornerButtonPausesAndHidesWhilePaused) {
    my::PauseButton* button = controls().button();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    // Half the button's size in its own coordinates is its middle, which convertToWorldSpace()
    // then turns into a place on the screen.
    const float half = my::PauseButton::kSize * 0.5f;
    const engine::Vec2 centre = button->convertToWorldSpace({half, half});
    // Counts every drum hit whatever its side, so a touch on the button that also reached the drum
    // would show up here.
    struct Drums : PlayObserver {
        void onDrum(DrumSide, bool) override { ++hits; }
        int hits = 0;
    } drums;
    game().addObserver(&drums);
    touch(centre.x, centre.y);
    frames(1);
    ASSERT_TRUE(game().isPaused());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(drums.hits, 0) << "no rim hit";
    // Beside the button a touch is a rim hit as ever.
    key(KeyCode::P);
    for (int i = 0; i < 240 && game().isPaused(); ++i) frames(1);
    ASSERT_FALSE(game().isPaused());
    EXPECT_TRUE(button->isVisible());
    // One whole kSize from the centre is half a kSize beyond the button's right edge, so this
    // touch belongs to the drum.
    touch(centre.x + my::PauseButton::kSize, centre.y);
    frames(1);
    EXPECT_FALSE(game().isPaused());
    // The count covers the whole test: one hit means that neither the press on the button nor the
    // resume with P added any.
    EXPECT_EQ(drums.hits, 1);
    game().removeObserver(&drums);
}

TEST_F(PauseScreenTest, RetryStartsThePlayAgain) {
    key(KeyCode::P);
    frames(1);
    // The menu opens on its first row, resume, so one step down reaches retry.
    key(KeyCode::Down);
    key(KeyCode::Enter);
    frames(1);
    EXPECT_FALSE(game().isPaused());
    EXPECT_FALSE(controls().menu());
    // A play starts at a negative clock, so a value below zero after being at 3000 ms shows a
    // fresh start. Retry also skips the count-in, as the play is no longer paused one frame later.
    EXPECT_LT(game().clock, 0.0);
    EXPECT_EQ(game().score.total, 0);
}

TEST_F(PauseScreenTest, PractiseFromHereShowsTheStripAndTakesThePracticeKeys) {
    // Taken before the pause, since the strip must open on the measure the play had reached.
    const int32_t measure = game().currentMeasure();
    key(KeyCode::P);
    frames(1);
    key(KeyCode::Down);
    key(KeyCode::Down);
    key(KeyCode::Enter);
    frames(1);
    ASSERT_TRUE(game().isPractice());
    // Choosing practice does not resume: the play stays paused and the menu comes back with one
    // row fewer.
    EXPECT_TRUE(game().isPaused());
    ASSERT_TRUE(controls().strip());
    ASSERT_TRUE(controls().menu());
    EXPECT_EQ(controls().menu()->choices().size(), 3u);  // no practice in a practice
    EXPECT_EQ(controls().strip()->state().current, measure);
    for (KeyCode k : {KeyCode::Right, KeyCode::PageDown, KeyCode::Left, KeyCode::A}) key(k);
    frames(1);
    // Right, four on, one back: A marks the loop's start there.
    EXPECT_EQ(controls().strip()->state().current, measure + 4);
    EXPECT_EQ(controls().strip()->state().loopStart, measure + 4);
    // A start without an end is only a mark; the loop exists once B has set its other end.
    EXPECT_FALSE(controls().strip()->state().loopEnd);
    for (KeyCode k : {KeyCode::B, KeyCode::Minus, KeyCode::Minus, KeyCode::Minus, KeyCode::Equal, KeyCode::O})
        key(k);
    frames(1);
    const my::PracticeStrip::State& shown = controls().strip()->state();
    ASSERT_TRUE(game().loop());
    EXPECT_EQ(game().loop()->first, measure + 4);
    // Both ends belong to the loop, so B on the same measure as A gives a loop of one measure.
    EXPECT_EQ(game().loop()->last, measure + 4);
    EXPECT_EQ(shown.loopStart, measure + 4);
    EXPECT_EQ(shown.loopEnd, measure + 4);
    // Three steps down and one up are a net two steps of 0.05, which takes 1.0 to 0.9.
    EXPECT_DOUBLE_EQ(game().speed(), 0.9);
    EXPECT_DOUBLE_EQ(shown.speed, 0.9);
    // One press of O leaves the play's auto play opposite to the configured value.
    EXPECT_EQ(game().autoPlay(), !config().tk_auto_play);
    EXPECT_EQ(shown.autoPlay, game().autoPlay());
    key(KeyCode::C);
    frames(1);
    EXPECT_FALSE(game().loop());
    EXPECT_FALSE(controls().strip()->state().loopStart);

    // While paused, A, two measures on, B: the loop holds the three.
    for (KeyCode k : {KeyCode::A, KeyCode::Right, KeyCode::Right, KeyCode::B}) key(k);
    frames(1);
    ASSERT_TRUE(game().loop());
    EXPECT_EQ(*game().loop(), (MeasureLoop{measure + 4, measure + 6}));
    EXPECT_EQ(controls().strip()->state().loopEnd, measure + 6);
}

TEST_F(PauseScreenTest, APadAloneLoopsAPassageAtThreeQuarterSpeed) {
    const int32_t measure = game().currentMeasure();
    // Start pauses, two steps down reach the third row, practice, and A chooses it.
    for (KeyCode k :
         {KeyCode::ControllerStart, KeyCode::ControllerDown, KeyCode::ControllerDown, KeyCode::ControllerA}) {
        key(k);
        frames(1);
    }
    ASSERT_TRUE(game().isPractice());
    ASSERT_TRUE(game().isPaused());
    // The left stick marks the loop's start, one step right moves on a measure, the right stick
    // marks the end, and Start resumes through the count-in.
    for (KeyCode k : {KeyCode::ControllerLeftStick, KeyCode::ControllerRight, KeyCode::ControllerRightStick,
                      KeyCode::ControllerStart}) {
        key(k);
        frames(1);
    }
    ASSERT_TRUE(game().loop());
    EXPECT_EQ(*game().loop(), (MeasureLoop{measure, measure + 1}));
    for (int i = 0; i < 240 && game().isPaused(); ++i) frames(1);
    ASSERT_FALSE(game().isPaused());
    // Running, the d-pad's up and down set the speed; Back clears the loop.
    for (int i = 0; i < 5; ++i) key(KeyCode::ControllerDown);
    key(KeyCode::ControllerUp);
    key(KeyCode::ControllerDown);
    frames(1);
    // Six steps down and one up are a net five steps of 0.05, so 1.0 becomes 0.75.
    EXPECT_DOUBLE_EQ(game().speed(), 0.75);
    EXPECT_DOUBLE_EQ(controls().strip()->state().speed, 0.75);
    key(KeyCode::ControllerBack);
    frames(1);
    EXPECT_FALSE(game().loop());
}

TEST_F(PauseScreenTest, TheScreensDrumIgnoresTouchesWhileAPracticeDrumsByItself) {
    Taiko* taiko = nullptr;
    for (engine::Node* child : game().getChildren())
        if (auto* found = dynamic_cast<Taiko*>(child)) taiko = found;
    ASSERT_TRUE(taiko);
    ASSERT_FALSE(game().autoPlay());
    EXPECT_FALSE(taiko->ignoreTouches);
    // All five keys go in before a single frame, so each must act on what the one before it left:
    // O toggles auto play only because Enter has already made this a practice.
    for (KeyCode k : {KeyCode::P, KeyCode::Down, KeyCode::Down, KeyCode::Enter, KeyCode::O}) key(k);
    frames(1);
    ASSERT_TRUE(game().autoPlay());
    EXPECT_TRUE(taiko->ignoreTouches);
    key(KeyCode::O);
    frames(1);
    EXPECT_FALSE(taiko->ignoreTouches);
}

TEST_F(PauseScreenTest, EscapeLeavesAPausedPlayAndSoDoesTheMenusLeave) {
    // Escape comes first because that pass loads a new play for the second one; the menu's pass
    // leaves the loop straight after its check.
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        key(KeyCode::P);
        frames(1);
        if (escape) {
            key(KeyCode::Back);
        } else {
            // Three steps down from resume reach the fourth and last row, leave.
            for (int i = 0; i < 3; ++i) key(KeyCode::Down);
            key(KeyCode::Enter);
        }
        frames(1);
        EXPECT_EQ(game().state, PlayCore::Leaving);
        if (!escape) break;
        endPlay();
        ASSERT_TRUE(load(kChart));
        play();
        ASSERT_TRUE(runUntilClock(3000.0));
    }
}

TEST_F(PauseScreenTest, APlayPausedBeforeItWentAwayStaysPausedWhenItComesBack) {
    endPlay();
    // The song has to be in the folder before the chart naming it is loaded. Its 40 s outlast the
    // chart's sixteen bars of 2 s, 32 s in all.
    dir_.write("song.wav", test::silentWav(40.0));
    ASSERT_TRUE(load(kChart, "BPM:120\nWAVE:song.wav\n"));
    play();
    ASSERT_TRUE(runUntilClock(3000.0));
    ASSERT_TRUE(game().isPlay());
    engine::InputEvent lost;
    lost.type = engine::InputEvent::Type::FocusLost;
    backend_->injectEvent(lost);
    frames(1);
    ASSERT_TRUE(game().isPaused());
    // With a song, pausing must stop the music as well as the clock, so isPlay() turns false here
    // after being true above.
    EXPECT_FALSE(game().isPlay());
    engine::EventDispatcher& events = director().getEventDispatcher();
    events.dispatchCustomEvent("event_come_to_background");
    events.dispatchCustomEvent("event_come_to_foreground");
    // A few frames give a wrongly resumed play or song time to show itself.
    frames(5);
    EXPECT_TRUE(game().isPaused());
    EXPECT_FALSE(game().isPlay()) << "the music waits for the menu too";
    EXPECT_TRUE(controls().menu());
}

TEST_F(PauseScreenTest, BeforeThePlayRunsNothingPauses) {
    endPlay();
    ASSERT_TRUE(load(kChart));
    play();
    // There is no runUntilClock() before this key, so P arrives before the play is running and
    // must be ignored.
    key(KeyCode::P);
    frames(1);
    EXPECT_FALSE(game().isPaused());
    EXPECT_FALSE(controls().menu());
}

}  // namespace
