/*
 * Lets the player tap along with a steady beat and turns the taps into a timing offset for the
 * settings. Keys and touches arrive with the instant of their input; sessionTime() maps it onto
 * the run's own time line and CalibrationSession keeps the taps that count. start() moves state_
 * to Running, update() watches for the end and calls finish(), which moves it to Done, the one
 * state save() accepts. During a run a key is a tap or a cancel, otherwise it works the buttons.
 * While musicId_ is -1 no click track is held and run times come from the engine clock.
 */
#include "settings/CalibrationScene.h"

#include <algorithm>
#include <cmath>

#include "app/LocalizedString.h"
#include "app/SceneRouter.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "library/Song.h"
#include "play/DrumKeys.h"
#include "select/SelectKeys.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"

namespace {

constexpr float kButtonWidth = 220.f;
constexpr float kButtonHeight = 56.f;
// Centre to centre, so neighbouring buttons are 260 - 220 = 40 apart.
constexpr float kButtonStep = 260.f;
// The picture: the mark runs along a track from its left end to the line in each interval.
constexpr float kTrackLeft = 240.f;
constexpr float kLineX = 640.f;
constexpr float kTrackY = 390.f;
constexpr float kMarkRadius = 26.f;
// Has to stay below the beat interval of 500 ms, or the flash would never go out between beats.
constexpr double kFlashMs = 80.0;
// The captions of the buttons, by action.
constexpr const char* kActionKeys[] = {"calibration_start", "calibration_save", "calibration_retry",
                                       "calibration_back"};

// Null when no label could be made; callers test for it and go on without that text.
engine::RefPtr<engine::Label> label(const std::string& value, float size) {
    engine::RefPtr<engine::Label> made = Config::createLabel(value, size, false);
    if (!made) return nullptr;
    made->setTextColor({255, 255, 255, 255});
    made->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
    made->setAnchorPoint({0.5f, 0.5f});
    made->setAlignment(engine::TextHAlignment::Center);
    return made;
}

engine::RefPtr<engine::Node> buttonLook(const char* key, bool highlighted) {
    engine::RefPtr<SelectFrameNode> frame =
        SelectFrameNode::create(highlighted ? engine::Color3B{255, 255, 255} : engine::Color3B{0, 224, 224},
                                {kButtonWidth, kButtonHeight}, 4.f, 6.f);
    // A caption that cannot be made leaves a blank button rather than no button.
    if (engine::RefPtr<engine::Label> caption = Config::createLabel(localizedText(key), 24.f, false)) {
        if (highlighted)
            caption->setTextColor({0, 112, 112, 255});
        else
            caption->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(kButtonWidth / 2.f, kButtonHeight / 2.f);
        frame->addChild(caption.get());
    }
    return frame;
}

// When the input behind `event` happened, on the engine's clock (now for an event no input made).
double instantOf(const engine::Event* event) {
    const double instant = event ? event->getInstant() : 0.0;
    return instant > 0.0 ? instant : engine::getMillis();
}

// Relies on the controller codes standing together in the enum, with both ends included.
bool isPadButton(engine::KeyCode key) {
    return key >= engine::KeyCode::ControllerFirst && key <= engine::KeyCode::ControllerLast;
}

}  // namespace

engine::RefPtr<engine::Scene> CalibrationScene::createScene(CalibrationMode mode,
                                                            std::function<void()> saved) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<CalibrationScene> layer = create(mode, std::move(saved));
    if (!scene || !layer) return nullptr;
    scene->addChild(layer.get());
    return scene;
}

engine::RefPtr<CalibrationScene> CalibrationScene::create(CalibrationMode mode, std::function<void()> saved) {
    engine::RefPtr<CalibrationScene> layer(new CalibrationScene(mode, std::move(saved)));
    return layer->init() ? layer : nullptr;
}

// Fails only when the base layer does; a missing label is left out and the screen still works.
bool CalibrationScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool sound = mode_ == CalibrationMode::Sound;
    if (auto title = label(localizedText(sound ? "calibrate_sound" : "calibrate_picture"), 40.f)) {
        title->setPosition(win.width / 2.f, win.height - 60.f);
        addChild(title.get());
    }
    if (auto info =
            label(localizedText(sound ? "calibration_sound_info" : "calibration_picture_info"), 24.f)) {
        info->setPosition(win.width / 2.f, win.height - 160.f);
        addChild(info.get());
    }
    // Has to exist before the first drawPicture(), which uses it unchecked. In a sound run it
    // stays empty.
    picture_ = engine::DrawNode::create();
    addChild(picture_.get());
    status_ = label("", 28.f);
    if (status_) {
        status_->setPosition(win.width / 2.f, 250.f);
        addChild(status_.get());
    }
    // A negative time draws the idle picture: track and line, no mark.
    if (!sound) drawPicture(-1.0);
    showButtons({Action::Start, Action::Back});
    scheduleUpdate();
    return true;
}

// The listeners capture `this`, so they are made on entering and removed again in onExit().
void CalibrationScene::onEnter() {
    Layer::onEnter();
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        // A held key's repeats are no taps.
        if (!held_.insert(key).second) return;
        onKeyPressed(key, instantOf(event));
    };
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { held_.erase(key); };
    events.addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        // A touch is claimed only during a run; at other times it is left to the buttons.
        if (state_ != State::Running) return false;
        tap(instantOf(event));
        return true;
    };
    events.addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void CalibrationScene::onExit() {
    // Stops the click track however the screen is left, not just through leave().
    stopRun();
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    if (keyListener_) events.removeEventListener(keyListener_.get());
    if (touchListener_) events.removeEventListener(touchListener_.get());
    keyListener_ = nullptr;
    touchListener_ = nullptr;
    Layer::onExit();
}

// Replaces the whole row of buttons. buttons_ holds plain pointers to the menu's items, so it is
// emptied together with the menu, and actions_ is kept in the same order so that one index serves
// both.
void CalibrationScene::showButtons(const std::vector<Action>& actions) {
    if (menu_) menu_->removeFromParent();
    menu_ = nullptr;
    buttons_.clear();
    actions_ = actions;
    // Also keeps size() - 1 below from wrapping round, as it is unsigned.
    if (actions.empty()) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    std::vector<engine::MenuItem*> items;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> owned;
    // Centres the row: three buttons start 260 * 2 / 2 = 260 left of the middle, a single one
    // exactly on it.
    const float first = win.width / 2.f - kButtonStep * (actions.size() - 1) / 2.f;
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action action = actions[i];
        // kActionKeys is indexed by the enum value, so its order must match that of Action.
        const char* key = kActionKeys[static_cast<int>(action)];
        auto item = engine::MenuItemSprite::create(buttonLook(key, false).get(), buttonLook(key, true).get(),
                                                   [this, action](engine::Ref*) { choose(action); });
        item->setPosition(first + kButtonStep * i, 130.f);
        items.push_back(item.get());
        buttons_.push_back(item.get());
        // Holds a reference to each item until the menu has been built from the plain pointers.
        owned.push_back(item);
    }
    engine::RefPtr<my::Menu> menu = my::Menu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu.get(), 1);
    menu_ = menu;
    highlight(0);
}

// Stops at either end instead of wrapping. Needs at least one button, since std::clamp requires an
// upper bound that is not below the lower one.
void CalibrationScene::highlight(int index) {
    highlight_ = std::clamp(index, 0, static_cast<int>(buttons_.size()) - 1);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (static_cast<int>(i) == highlight_)
            buttons_[i]->selected();
        else
            buttons_[i]->unselected();
    }
}

void CalibrationScene::choose(Action action) {
    switch (action) {
        case Action::Start:
        case Action::Again:
            start();
            break;
        case Action::Save:
            save();
            break;
        case Action::Back:
            leave();
            break;
    }
}

void CalibrationScene::start() {
    if (leaving_) return;
    // A track still held is stopped before its id is overwritten below; afterwards nothing could
    // stop it.
    stopRun();
    session_ = CalibrationSession();
    estimate_ = OffsetEstimate();
    state_ = State::Running;
    // No buttons during a run, so a click anywhere is a tap.
    showButtons({});
    // Taken for sound runs too, because sessionTime() falls back on it when no track could be
    // started.
    startMillis_ = engine::getMillis();
    if (mode_ == CalibrationMode::Sound)
        musicId_ =
            engine::AudioEngine::play2d(kClickTrack, false, Config::getInstance()->tk_se_volume / 100.f);
    if (status_) status_->setString(localizedText("calibration_listen"));
}

// For example, if the track is heard at 3.0 s now and the tap was made 20 ms ago, the tap lies at
// 3000 - 20 = 2980 ms. Working back from the input's instant keeps the delay until the event is
// handled out of the result.
double CalibrationScene::sessionTime(double instant) const {
    if (mode_ == CalibrationMode::Picture || musicId_ == -1) return instant - startMillis_;
    // Where the click track was at that instant: the position heard now (what the device plays
    // back, else what was handed to it), less the time since.
    const std::optional<double> heard = engine::AudioEngine::getHeardTime(musicId_);
    const double now = heard ? *heard : engine::AudioEngine::getCurrentTime(musicId_);
    return now * 1000.0 - (engine::getMillis() - instant);
}

void CalibrationScene::tap(double instant) {
    if (state_ != State::Running) return;
    // The session drops taps outside the tapping time or over its limit, so the result can be
    // ignored here.
    session_.tap(sessionTime(instant));
}

void CalibrationScene::update(float) {
    if (state_ != State::Running) return;
    const double now = sessionTime(engine::getMillis());
    if (mode_ == CalibrationMode::Picture) drawPicture(now);
    // A track in error may no longer move the run's time forward, so the run ends here instead of
    // waiting for the end time.
    const bool trackOver =
        musicId_ != -1 && engine::AudioEngine::getState(musicId_) == engine::AudioState::Error;
    // The last beat falls at 500 + 35 * 500 = 18000 ms, so a run is over at 18250 ms.
    if (session_.finished(now) || trackOver) {
        finish();
        return;
    }
    // Until 2250 ms, half a beat before the first tapped beat at 2500 ms, the request to listen
    // stays up.
    if (status_ && now >= CalibrationSession::firstTapTime())
        status_->setString(
            formatText(localizedText("calibration_taps"),
                       {std::to_string(session_.tapCount()), std::to_string(CalibrationSession::kTapBeats)}));
}

void CalibrationScene::finish() {
    // Stopping first does not disturb the estimate, as the taps are already stored as run times.
    stopRun();
    estimate_ = session_.estimate();
    state_ = State::Done;
    if (mode_ == CalibrationMode::Picture) drawPicture(-1.0);
    if (status_)
        status_->setString(
            formatText(localizedText("calibration_estimate"),
                       {formatSignedDecimal(estimate_.offset, 1), formatTrimmedDecimal(estimate_.spread, 1),
                        std::to_string(estimate_.used), std::to_string(session_.tapCount())}));
    // With no usable taps there is nothing to save, so that button is left out; save() checks the
    // same.
    if (estimate_.used > 0)
        showButtons({Action::Save, Action::Again, Action::Back});
    else
        showButtons({Action::Again, Action::Back});
}

// May be called repeatedly, since the id is cleared after the first stop. It leaves state_ alone;
// callers that stay on the screen set it themselves.
void CalibrationScene::stopRun() {
    if (musicId_ != -1) engine::AudioEngine::stop(musicId_);
    musicId_ = -1;
}

void CalibrationScene::save() {
    if (state_ != State::Done || estimate_.used == 0) return;
    Config& config = *Config::getInstance();
    if (mode_ == CalibrationMode::Sound) {
        // The estimate is in ms and this setting in seconds: 23.4 ms becomes 0.0234.
        config.tk_scoreoffset = clampOffset(static_cast<float>(estimate_.offset / 1000.0));
    } else {
        // Taps late on what the screen shows mean it shows late: the notes are drawn that much
        // earlier.
        const Setting& display = findSetting("tk_display_offset");
        // Whole ms with the sign turned round: an estimate of 23.4 is stored as -23.
        display.set(config, -static_cast<int32_t>(std::lround(estimate_.offset)));
        display.bringIntoRange(config);
    }
    config.save();
    // Called once the new value is in place and before leave() closes the screen.
    if (saved_) saved_();
    leave();
}

void CalibrationScene::leave() {
    // Closes the screen once only, however many inputs ask for it; start() also refuses from then
    // on.
    if (leaving_) return;
    leaving_ = true;
    stopRun();
    SceneRouter::closeCalibration();
}

void CalibrationScene::onKeyPressed(engine::KeyCode key, double instant) {
    if (state_ == State::Running) {
        // Every other pad button is a tap, so only its back button stops the run.
        if ((SelectKeys::isBack(key) && !isPadButton(key)) || key == engine::KeyCode::ControllerBack) {
            // A cancelled run gives no estimate. Its taps stay in session_ until start() replaces
            // it.
            stopRun();
            state_ = State::Ready;
            if (status_) status_->setString("");
            if (mode_ == CalibrationMode::Picture) drawPicture(-1.0);
            showButtons({Action::Start, Action::Back});
            return;
        }
        const std::optional<DrumSide> side = drumSideForKey(key);
        // Of the drum keys only the don side counts; other keys are ignored during a run.
        if ((side && isDon(*side)) || isPadButton(key)) tap(instant);
        return;
    }
    if (SelectKeys::isBack(key)) {
        leave();
    } else if (SelectKeys::isHorizontal(key) || SelectKeys::moveStep(key, 1) != 0) {
        // Left, or a key whose step is negative, goes back one button; the other keys that get
        // here go forward.
        const int step = key == engine::KeyCode::Left || SelectKeys::moveStep(key, 1) < 0 ? -1 : 1;
        highlight(highlight_ + step);
    } else if (SelectKeys::isChoose(key) && !actions_.empty()) {
        choose(actions_[highlight_]);
    }
}

// Redraws the whole picture for run time `at`. At 2540 ms five beats have fallen, the last at
// 2500, so the line flashes (40 < 80). The next is due at 3000, so the mark has done 1 - 460 / 500
// = 0.08 of its way and stands at x = 240 + 0.08 * 400 = 272.
void CalibrationScene::drawPicture(double at) {
    picture_->clear();
    const engine::Color4B track{90, 90, 110, 255};
    picture_->drawSolidRect({kTrackLeft, kTrackY - 3.f}, {kLineX, kTrackY + 3.f}, track);
    // Time since the last beat, and whether it fell just now.
    const bool running = at >= 0.0;
    const int beats = running ? CalibrationSession::beatsBy(at) : 0;
    // Before the first beat a huge value stands in, so that nothing flashes.
    const double since = beats > 0 ? at - CalibrationSession::beatTime(beats - 1) : 1e9;
    const bool flash = since < kFlashMs;
    const engine::Color4B line =
        flash ? engine::Color4B{255, 255, 255, 255} : engine::Color4B{160, 160, 180, 255};
    picture_->drawSolidRect({kLineX - 3.f, kTrackY - 70.f}, {kLineX + 3.f, kTrackY + 70.f}, line);
    // No mark sets off after the last beat; only the line still flashes for it.
    if (!running || beats >= CalibrationSession::kBeats) return;
    // The mark reaches the line at the next beat.
    const double next = CalibrationSession::beatTime(beats);
    const double share = std::clamp(1.0 - (next - at) / CalibrationSession::kIntervalMs, 0.0, 1.0);
    const float x = kTrackLeft + static_cast<float>(share) * (kLineX - kTrackLeft);
    // `beats` is also the index of the beat the mark is heading for, so the colour changes at 2000
    // ms, as it sets off for the first beat to tap on.
    const bool listening = beats < CalibrationSession::kListenBeats;
    const engine::Color4B mark =
        listening ? engine::Color4B{120, 200, 255, 255} : engine::Color4B{255, 150, 60, 255};
    // A circle drawn as a polygon with 24 corners, 15 degrees apart.
    auto disc = [this](float cx, float radius, const engine::Color4B& colour) {
        engine::Vec2 points[24];
        for (int i = 0; i < 24; ++i) {
            const double angle = i * 6.283185307179586 / 24;
            points[i] = {cx + radius * static_cast<float>(std::cos(angle)),
                         kTrackY + radius * static_cast<float>(std::sin(angle))};
        }
        picture_->drawSolidPolygon(points, 24, colour);
    };
    disc(x, kMarkRadius, mark);
    // The mark that met the line stays there a moment, bright and larger.
    if (flash) disc(kLineX, kMarkRadius * 1.3f, {255, 255, 255, 255});
}
