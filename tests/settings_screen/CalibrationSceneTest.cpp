// The calibration screen: opened from its settings row, a run by sound (on the click track's
// position) or by picture (on the clock), taps by don key, pad button and click, the estimate
// saved into the note offset or the display offset only on "Save". Set TAIKO_UPDATE_GOLDEN=1 to
// store its pictures afresh (then look at them).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "SettingsFixture.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "settings/CalibrationScene.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"
#include "support/Golden.h"
#include "support/TestImages.h"

namespace settings_test {
namespace {

using engine::KeyCode;

class CalibrationSceneTest : public SettingsFixture {
  protected:
    /// The page's line of setting `key`.
    static int rowOf(std::string_view key) {
        int row = 0;
        for (const Setting& setting : settingsTable()) {
            if (key == setting.key) return row;
            row += int(setting.row.titles.size());
        }
        return -1;
    }
    /// Opens the settings and presses the calibration button of the note offset's row (by
    /// sound, `index` 0) or the display offset's (by picture, 1): the row's last control.
    CalibrationScene* openCalibration(int index) {
        if (!open()) return nullptr;
        const auto& row =
            page()->getRowControls()[rowOf(index == 0 ? "tk_scoreoffset" : "tk_display_offset")];
        if (row.empty() || !row.back().button) return nullptr;
        row.back().button->activate();
        frames(40);  // the fade in
        engine::Scene* running = director().getRunningScene();
        return running && !running->getChildren().empty()
                   ? dynamic_cast<CalibrationScene*>(running->getChildren().front().get())
                   : nullptr;
    }
    /// Frames until the run's time reaches `at`; then the run's time now.
    double runUntil(CalibrationScene& scene, double at) {
        for (int i = 0; i < 3000 && scene.sessionTime(engine::getMillis()) < at; ++i) frames(1);
        return scene.sessionTime(engine::getMillis());
    }
    /// A tap that happened when the run's time was `at` (not later than now).
    void tapAt(CalibrationScene& scene, double at) {
        const double now = engine::getMillis();
        scene.tap(now - (scene.sessionTime(now) - at));
    }
    /// Taps every tapped beat `late` ms after it (every seventh one 150 ms off instead).
    void tapAlong(CalibrationScene& scene, double late) {
        for (int k = CalibrationSession::kListenBeats; k < CalibrationSession::kBeats; ++k) {
            const double at = CalibrationSession::beatTime(k) + (k % 7 == 0 ? 150.0 : late);
            runUntil(scene, at);
            tapAt(scene, at);
        }
        runUntil(scene, CalibrationSession::endTime());
        frames(1);
    }
    void press(KeyCode key) {
        backend_->injectKeyPressed(key);
        backend_->injectKeyReleased(key);
        frames(1);
    }
};

TEST_F(CalibrationSceneTest, BySoundTheClickTrackTimesTheTapsAndSaveSetsTheNoteOffset) {
    Config::getInstance()->tk_scoreoffset = 0.25f;
    CalibrationScene* scene = openCalibration(0);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->mode(), CalibrationMode::Sound);
    press(KeyCode::Enter);  // "Start" is highlighted first
    ASSERT_EQ(scene->state(), CalibrationScene::State::Running);
    tapAlong(*scene, 42.0);
    ASSERT_EQ(scene->state(), CalibrationScene::State::Done);
    EXPECT_NEAR(scene->estimate().offset, 42.0, 0.01);
    EXPECT_EQ(scene->estimate().used, 27);
    EXPECT_EQ(scene->estimate().rejected, 5);  // beats 7, 14, 21, 28 and 35
    EXPECT_NE(scene->status()->getString().find("+42.0"), std::string::npos) << scene->status()->getString();
    EXPECT_FLOAT_EQ(Config::getInstance()->tk_scoreoffset, 0.25f) << "nothing is saved before Save";

    press(KeyCode::Enter);  // "Save"
    EXPECT_NEAR(Config::getInstance()->tk_scoreoffset, 0.042f, 1e-5);
    EXPECT_NEAR(engine::KeyValueStore::getInstance().getFloatForKey("tk_scoreoffset", 0.f), 0.042f, 1e-5);
    frames(40);
    EXPECT_EQ(director().getRunningScene()->getChildren().front().get(), screen_) << "back on the settings";
    EXPECT_EQ(page()->getOffsetBox()->getText(), "0.042");
}

TEST_F(CalibrationSceneTest, ByPictureTheClockTimesTheTapsAndSaveSetsTheDisplayOffset) {
    CalibrationScene* scene = openCalibration(1);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->mode(), CalibrationMode::Picture);
    scene->start();
    tapAlong(*scene, -23.0);
    ASSERT_EQ(scene->state(), CalibrationScene::State::Done);
    EXPECT_NEAR(scene->estimate().offset, -23.0, 0.01);
    scene->save();
    // Taps 23 ms early on the picture: the screen shows 23 ms early, so notes are drawn later.
    EXPECT_EQ(Config::getInstance()->tk_display_offset, 23);
    EXPECT_EQ(Config::getInstance()->tk_scoreoffset, 0.f);
    frames(40);
    EXPECT_EQ(page()->getPending().tk_display_offset, 23) << "the page keeps it when it saves";
    page()->saveConfig();
    EXPECT_EQ(Config::getInstance()->tk_display_offset, 23);
}

TEST_F(CalibrationSceneTest, KeysCountAtTheInstantTheyWerePressedNotAtTheFrame) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index == 0 ? "by sound" : "by picture");
        CalibrationScene* scene = openCalibration(index);
        ASSERT_TRUE(scene);
        scene->start();
        for (int k = CalibrationSession::kListenBeats; k < CalibrationSession::kBeats; ++k) {
            // Pressed 12 ms after the beat, seen by the frame up to a frame later.
            const double at = CalibrationSession::beatTime(k) + 12;
            const double now = runUntil(*scene, at + 5);
            backend_->injectKeyPressed(KeyCode::F, engine::getMillis() - (now - at));
            backend_->injectKeyReleased(KeyCode::F);
            frames(1);
        }
        runUntil(*scene, CalibrationSession::endTime());
        frames(1);
        ASSERT_EQ(scene->state(), CalibrationScene::State::Done);
        EXPECT_EQ(scene->estimate().used, CalibrationSession::kTapBeats);
        EXPECT_NEAR(scene->estimate().offset, 12.0, 0.01);
        EXPECT_NEAR(scene->estimate().spread, 0.0, 0.01);
        director().reset();
        director().setBackend(backend_);
    }
}

TEST_F(CalibrationSceneTest, DonKeysPadButtonsAndClicksTapOtherKeysDoNot) {
    CalibrationScene* scene = openCalibration(1);
    ASSERT_TRUE(scene);
    scene->start();
    runUntil(*scene, CalibrationSession::firstTapTime() + 10);
    press(KeyCode::F);
    press(KeyCode::J);
    press(KeyCode::D);  // katsu
    press(KeyCode::Up);
    press(engine::controllerButton(3));
    backend_->injectTouchBegan(0, 100.f, 100.f);
    backend_->injectTouchEnded(0, 100.f, 100.f);
    frames(1);
    EXPECT_EQ(scene->session().tapCount(), 4);
    // A held key repeats: one tap.
    backend_->injectKeyPressed(KeyCode::J);
    frames(1);
    backend_->injectKeyPressed(KeyCode::J);
    frames(1);
    backend_->injectKeyReleased(KeyCode::J);
    frames(1);
    EXPECT_EQ(scene->session().tapCount(), 5);
}

TEST_F(CalibrationSceneTest, LeavingOrStoppingChangesNothing) {
    Config::getInstance()->tk_scoreoffset = 0.125f;
    CalibrationScene* scene = openCalibration(0);
    ASSERT_TRUE(scene);
    press(KeyCode::Enter);
    tapAlong(*scene, 30.0);
    ASSERT_EQ(scene->state(), CalibrationScene::State::Done);
    // "Save", "Again", "Back": the arrows move, "Again" runs once more, Escape there stops the run.
    ASSERT_EQ(scene->buttons().size(), 3u);
    press(KeyCode::Right);
    EXPECT_EQ(scene->highlighted(), 1);
    press(KeyCode::Enter);
    EXPECT_EQ(scene->state(), CalibrationScene::State::Running);
    press(KeyCode::ControllerB);  // a tap like any other pad button
    EXPECT_EQ(scene->state(), CalibrationScene::State::Running);
    press(KeyCode::ControllerBack);
    EXPECT_EQ(scene->state(), CalibrationScene::State::Ready);
    press(KeyCode::Enter);
    press(KeyCode::Back);
    EXPECT_EQ(scene->state(), CalibrationScene::State::Ready);
    press(KeyCode::Back);
    frames(40);
    EXPECT_EQ(director().getRunningScene()->getChildren().front().get(), screen_);
    EXPECT_FLOAT_EQ(Config::getInstance()->tk_scoreoffset, 0.125f);
    EXPECT_EQ(Config::getInstance()->tk_display_offset, 0);
    EXPECT_EQ(page()->getOffsetBox()->getText(), "0.125");
}

TEST_F(CalibrationSceneTest, WithoutTapsThereIsNothingToSave) {
    CalibrationScene* scene = openCalibration(1);
    ASSERT_TRUE(scene);
    scene->start();
    runUntil(*scene, CalibrationSession::endTime());
    frames(1);
    ASSERT_EQ(scene->state(), CalibrationScene::State::Done);
    EXPECT_EQ(scene->buttons().size(), 2u);  // "Again" and "Back"
    scene->save();
    EXPECT_EQ(Config::getInstance()->tk_display_offset, 0);
}

TEST_F(CalibrationSceneTest, TheMarkMeetsTheLineOnEachBeatAndFlashesThere) {
    CalibrationScene* scene = openCalibration(1);
    ASSERT_TRUE(scene);
    scene->start();
    // Just right of the line (x 640, y 390 up, so 330 down the picture) only the flash is drawn.
    auto beside = [&] {
        frames(1);
        return test::pixelAt(backend_->graphics().readPixels(), 660, 390);
    };
    for (int beat : {2, 5, 20}) {
        SCOPED_TRACE(beat);
        runUntil(*scene, CalibrationSession::beatTime(beat) - 100);
        EXPECT_LT(beside().r, 40) << "before the beat";
        runUntil(*scene, CalibrationSession::beatTime(beat));
        EXPECT_GT(beside().g, 220) << "on the beat";
        runUntil(*scene, CalibrationSession::beatTime(beat) + 100);
        EXPECT_LT(beside().r, 40) << "after the flash";
    }
}

TEST_F(CalibrationSceneTest, TheScreenLooksAsStored) {
    env_.set("LANG", "en_GB.UTF-8");
    CalibrationScene* scene = openCalibration(1);
    ASSERT_TRUE(scene);
    scene->start();
    // A third of the way to the sixth beat: the mark on its way to the line.
    runUntil(*scene, CalibrationSession::beatTime(5) - 330);
    test::expectGolden(*backend_, backend_->graphics().readPixels(), "calibration_picture",
                       (root_ / "calibration_picture.png").string());
    tapAlong(*scene, 12.0);
    frames(1);
    test::expectGolden(*backend_, backend_->graphics().readPixels(), "calibration_done",
                       (root_ / "calibration_done.png").string());
}

}  // namespace
}  // namespace settings_test
