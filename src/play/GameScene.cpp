/*
 * Runs the scene of a play, from gathering its settings to handing over its results. Setting up
 * reads the configuration, theme, chart and any replay or practice request, then starts an
 * ordinary or a dan play. Each update steps the play before the view and the pause controls take
 * their frame. The music methods hide two audio players, chosen once by idPlayer_; with the
 * id-based one, a musicId of -1 means there is no stream. On the way to the results, counts are
 * copied first, then the best score is checked, then the replay is kept.
 */
#include "play/GameScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/SceneRouter.h"
#include "app/ScreenScene.h"
#include "chart/TjaReader.h"
#include "engine/AudioDevice.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextureCache.h"
#include "fx/DancerManager.h"
#include "library/SongList.h"
#include "play/DrumKeys.h"
#include "play/HiScoreUpdate.h"
#include "settings/Config.h"
#include "theme/PlayPictures.h"
#include "theme/ThemeReader.h"

namespace {

constexpr const char* kHomeEvent = "CUSTOM_EVENT_HOME_PRESSED";

}  // namespace

engine::RefPtr<engine::Scene> GameScene::createScene() {
    return sceneHolding(create().get(), "play");
}

engine::RefPtr<GameScene> GameScene::create() {
    engine::RefPtr<GameScene> layer(new GameScene());
    return layer->init() ? layer : nullptr;
}

// The choice of player is taken once here, so a setting changed during the play cannot send pause,
// seek and stop calls to a player that did not start the music.
GameScene::GameScene() : idPlayer_(Config::getInstance()->tk_sound_engine == 1) {
    GameData::getInstance()->fromPlay = true;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    backgroundListener_ =
        engine::EventListenerCustom::create("event_come_to_background", [this](engine::EventCustom*) {
            // The heard music holds the clock while the game is away.
            pauseMusic();
        });
    foregroundListener_ =
        engine::EventListenerCustom::create("event_come_to_foreground", [this](engine::EventCustom*) {
            // A play paused before it went away (the focus left first) waits for its menu.
            if (isPaused()) {
                lastUpdateMs_.reset();
                return;
            }
            resumeMusic();
            // The time away is no frame time: the play goes on from where it stopped.
            lastUpdateMs_.reset();
        });
    events.addEventListenerWithFixedPriority(backgroundListener_.get(), -1, this);
    events.addEventListenerWithFixedPriority(foregroundListener_.get(), -1, this);
    homeListener_ = events.addCustomEventListener(
        kHomeEvent, [this](engine::EventCustom*) { homeEvent(); }, this);
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    const Config& config = *Config::getInstance();
    TjaReader& reader = *TjaReader::getInstance();
    const ThemeReader& theme = *ThemeReader::getInstance();
    ParseData& lane = reader.lanes[TjaReader::LaneN];

    PlaySettings settings;
    settings.autoPlay = config.tk_auto_play;
    for (int i = 0; i < 3; ++i) settings.judge[i] = config.tk_judge[i];
    settings.scoreOffset = getScoreOffset();
    settings.taikoSound = config.tk_taiko_sound;
    settings.scrollMinus = config.tk_scroll_minus;
    settings.branches = config.tk_branch == 1;
    const float designWidth = theme.resolution.width;
    // The factor d scales with the lane's share of the design width: a lane of 960 in 1280 gives
    // 960 * 73 / 1280 = 54.75.
    const float fieldWidth = theme.part(ThemePart::SFIELD).size.width;
    // Without a lane width every note would stand still and the play never end: such a theme
    // plays at the built-in lane's share of the screen (1080 of 1280).
    settings.d =
        designWidth > 0.f && fieldWidth > 0.f ? fieldWidth * 73.0 / designWidth : 1080.0 * 73.0 / 1280.0;
    settings.fullComboVoice = !theme.fullComboVoice.file.empty();
    settings.fullComboVoiceDelay = theme.fullComboVoice.value;
    settings.doron = config.tk_doron;
    settings.taikoSize = config.tk_taikosize;
    settings.taikoOpacity = config.tk_taikoopacity;
    std::copy(std::begin(config.tk_gamePad), std::end(config.tk_gamePad), std::begin(settings.pads));
    settings.musicVolume = getMusicVolume();
    settings.seVolume = getSeVolume();
    settings.comboVolume = getComboVolume();
    settings.musicSetting = config.tk_music_volume;
    settings.seSetting = config.tk_se_volume;
    settings.hitErrorBar = config.tk_hit_error_bar;
    settings.frameMs = engine::Director::getInstance().getAnimationInterval() * 1000.0;
    settings.displayOffsetMs = config.tk_display_offset;
    watched_ = GameData::getInstance()->watching;
    // Applied after the configuration is read, so what the replay writes wins over the watching
    // player's own values, and before settings.branches is used for scrollUsed below.
    if (watched_) watched_->settings.applyTo(settings);

    PlayCourse course;
    course.kind = reader.course.kind;
    course.level = reader.course.level;
    course.scoreInit = reader.course.scoreInit;
    course.scoreDiff = reader.course.scoreDiff;
    course.hitNoteCount = lane.hitNoteCount;
    // A scroll in any lane that may be walked lets the walk look past the right edge.
    course.scrollUsed = lane.scrollUsed || (settings.branches && (reader.lanes[TjaReader::LaneE].scrollUsed ||
                                                                  reader.lanes[TjaReader::LaneM].scrollUsed));
    course.bpm = reader.bpm;
    GameData& data = *GameData::getInstance();
    // Taking the request out of the shared data uses it up, so the next play does not become a
    // practice as well.
    const std::optional<PracticeOptions> practice = std::exchange(data.practice, std::nullopt);
    // A practice walks lane N.
    if (practice) settings.branches = false;
    // A dan course without songs falls through to the ordinary start, which gives lane N first,
    // then E, then M.
    if (reader.course.kind == CourseKind::Dan && !reader.songs.empty())
        startDanPlay(reader.songs, reader.course.exams, settings, course);
    else
        startPlay({&lane.notes, &reader.lanes[TjaReader::LaneE].notes, &reader.lanes[TjaReader::LaneM].notes},
                  settings, course);
    if (practice && !watched_) startPractice(*practice);
    if (watched_) {
        // The feed is both the play's source of input and one of its observers. A watched play
        // gets no recorder; neither does automatic play, a practice, or a play without a selected
        // song.
        feed_ = std::make_unique<ReplayFeed>(watched_->inputs);
        setInputSource(feed_.get());
        addObserver(feed_.get());
    } else if (const Song* song = data.selectedSong; song && !settings.autoPlay && !practice) {
        recorder_ = std::make_unique<ReplayRecorder>(
            *this, replayHeader(song->path, reader.title, reader.course.kind,
                                ReplaySettings::of(config, settings, reader.shuffleSeed())));
    }
    addObserver(this);
    view_ = std::make_unique<PlayView>(
        *this, *this, [this](DrumSide side, double instantMs) { onTaikoTouch(side, instantMs); });
    addObserver(view_.get());
    pauseControls_ = std::make_unique<PauseControls>(
        *this, *this, [this] { backKey(); }, reader.title);
    if (practice && practice->startPaused && !watched_) pauseControls_->pauseOnceRunning();
    focusListener_ = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
        engine::kFocusLostEvent,
        [this](engine::EventCustom*) { pauseControls_->pauseNow(engine::getMillis()); }, this);
    scheduleUpdate();
    return true;
}

void GameScene::onEnter() {
    Layer::onEnter();
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        onKeyPressed(key, event->getInstant());
    };
    keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyListener_.get(), this);
}

void GameScene::onExit() {
    engine::Director::getInstance().getEventDispatcher().removeEventListener(keyListener_.get());
    keyListener_ = nullptr;
    // Once the listener is gone, the release of a key still held does not arrive here. Left in the
    // set, that key would have its next press taken for a repeat and ignored.
    heldKeys_.clear();
    Layer::onExit();
}

void GameScene::onKeyPressed(engine::KeyCode key, double instantMs) {
    // A held key repeats its press; only the first one hits.
    if (!heldKeys_.insert(key).second) return;
    // Back acts on its release, not here. The key has already been noted as held, so that its
    // repeats are dropped too.
    if (key == engine::KeyCode::Back || state == Leaving) return;
    // The pause controls are asked first, and a key they take does not also strike the drum.
    if (pauseControls_->keyPressed(key, instantMs)) return;
    if (const auto side = drumSideForKey(key, settings().pads)) onTaikoTouch(*side, instantMs);
}

void GameScene::onKeyReleased(engine::KeyCode key) {
    heldKeys_.erase(key);
    if (key == engine::KeyCode::Back) backKey();
}

// A node's own flag says nothing about its parents, so the whole chain is checked: one hidden
// ancestor is enough to make the scene invisible.
bool GameScene::isSceneVisible() const {
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void GameScene::update(float dt) {
    const bool visible = isSceneVisible();
    // The dancers' cache is kept while a leaving play can still be seen and let go once it is
    // hidden.
    if (state == Leaving && !visible) releaseDancerCache();
    // The frame time in full precision from the wall clock the director measured it on; a frame
    // the director reports as taking no time stays so.
    const double wallMs = engine::getMillis();
    // Frames at 1000 ms and 1016.5 ms give 0.0165 s. On the first update, and after a reset of
    // lastUpdateMs_, there is no earlier time to subtract and the director's dt is used, which
    // keeps a stay in the background out of the play's time.
    const double elapsed = dt > 0.f && lastUpdateMs_ ? (wallMs - *lastUpdateMs_) * 0.001 : double(dt);
    lastUpdateMs_ = wallMs;
    // The play is stepped first, so the view's frame shows the state of this update and not of the
    // one before.
    step(elapsed, wallMs, visible);
    view_->frame();
    pauseControls_->frame();
}

void GameScene::releaseDancerCache() {
    for (const auto& child : getChildren())
        if (auto* dancers = dynamic_cast<DancerManager*>(child.get())) dancers->releaseCache();
}

float GameScene::getScoreOffset() {
    const Song* song = GameData::getInstance()->selectedSong;
    return Config::getInstance()->tk_scoreoffset + (song ? song->settings.offset : 0.f);
}

// Chart volume and player setting are both percentages, hence the 10000: 80 * 50 / 10000 = 0.4.
float GameScene::getMusicVolume() {
    return static_cast<float>(TjaReader::getInstance()->songVol * Config::getInstance()->tk_music_volume) /
           10000.f;
}

float GameScene::getSeVolume() {
    return static_cast<float>(TjaReader::getInstance()->seVol * Config::getInstance()->tk_se_volume) /
           10000.f;
}

// The combo voice has a setting of its own but shares the chart's sound effect volume.
float GameScene::getComboVolume() {
    return static_cast<float>(TjaReader::getInstance()->seVol * Config::getInstance()->tk_combo_volume) /
           10000.f;
}

bool GameScene::isPlay() const {
    if (!idPlayer_) return engine::SimpleAudioEngine::getInstance().isBackgroundMusicPlaying();
    return musicId != -1 && engine::AudioEngine::getState(musicId) == engine::AudioState::Playing;
}

// Sees a voice only if playFullComboVoice() was told to keep its id; otherwise the id stays as it
// was.
bool GameScene::isFullComboPlay() const {
    return fullComboVoiceId != -1 &&
           engine::AudioEngine::getState(fullComboVoiceId) == engine::AudioState::Playing;
}

// Returns the bare file name of the first checked picture that loaded with zero width, or an empty
// string if there is none. A picture that did not load at all is passed over, as it is not one of
// excessive size.
std::string GameScene::findOversizeImage() const {
    const ThemeReader& theme = *ThemeReader::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const PlayPicture& picture : kPlayPictures) {
        if (!picture.checked) continue;
        const std::string& file = theme.part(picture.part).file;
        if (file.empty()) continue;
        auto texture = cache.addImage(file);
        // A picture larger than the device takes loads as a zero-width texture.
        if (!texture || texture->getPixelsWide() > 0) continue;
        const size_t slash = file.rfind('/');
        // A name without a folder is taken as it stands and the build goes on.
        if (slash == std::string::npos) continue;
        return file.substr(slash + 1);
    }
    return {};
}

// Gives false when the oversize dialog is put up instead; the sounds, the music and the view are
// then left unprepared.
bool GameScene::initScreen() {
    // Loading pictures and decoding sound takes time that must not count as play. The next frame
    // is reported as zero long, and update() passes a zero on rather than measuring the wall
    // clock.
    engine::Director::getInstance().setNextDeltaTimeZero(true);
    oversizeImage = findOversizeImage();
    if (!oversizeImage.empty()) {
        view_->showOversizeDialog(oversizeImage, [this] { closeOversizeDialog(); });
        return false;
    }
    const TjaReader& reader = *TjaReader::getInstance();
    GameData::getInstance()->bpm = reader.bpm;
    const ThemeReader& theme = *ThemeReader::getInstance();
    engine::SimpleAudioEngine& simple = engine::SimpleAudioEngine::getInstance();
    simple.setEffectsVolume(settings().seVolume);
    if (!theme.donSound.empty()) simple.preloadEffect(theme.donSound);
    if (!theme.kaSound.empty()) simple.preloadEffect(theme.kaSound);
    // The id-based stream is created ahead of its start, and startMusic() then resumes it. The
    // other player gets just its volume here and begins its music in startMusic().
    if (idPlayer_) {
        // A practice's first change of speed decodes the song; decoded now, it takes a few ms then.
        if (isPractice()) engine::AudioEngine::preload(currentWave());
        // A practice that starts after the music's beginning has it playing already.
        if (musicId == -1)
            musicId = engine::AudioEngine::play2d(currentWave(), false, settings().musicVolume, true);
        keepMusicSpeed();
    } else {
        simple.setBackgroundMusicVolume(settings().musicVolume);
    }
    view_->build(isDan() ? songs()->front().title : reader.title, reader.bpm, reader.lyrics);
    if (watched_) addReplayMark();
    return true;
}

// Puts the replay label at the top centre, 22 units below the edge; if no label can be made, the
// play goes on without it.
void GameScene::addReplayMark() {
    engine::RefPtr<engine::Label> mark =
        Config::createLabel(LocalizedString::getInstance()->getValueForKey("replay_mark"), 24.f, false);
    if (!mark) return;
    mark->setTextColor({255, 255, 255, 255});
    mark->enableOutline({200, 60, 30, 255}, 3);
    mark->setAnchorPoint({0.5f, 0.5f});
    const engine::Size win = engine::Director::getInstance().getWinSize();
    mark->setPosition(win.width / 2.f, win.height - 22.f);
    addChild(mark.get(), 40);
}

const std::string& GameScene::currentWave() const {
    if (isDan()) return (*songs())[songIndex()].wave;
    return TjaReader::getInstance()->wave;
}

// Clearing the id matters as much as the stop: with the old id still set, startMusic() would
// resume the finished song instead of playing the new one.
void GameScene::onSongStart(int32_t) {
    // The last song's music has ended; the next one is started when the clock reaches it.
    if (idPlayer_ && musicId != -1) engine::AudioEngine::stop(musicId);
    musicId = -1;
}

// With the id-based player an existing stream is resumed, having got its speed when it was
// created; a stream is created here only if there is none, as for the later songs of a dan course.
void GameScene::startMusic() {
    const std::string& wave = currentWave();
    if (!idPlayer_) {
        engine::SimpleAudioEngine::getInstance().playBackgroundMusic(wave, false);
        keepMusicSpeed();
    } else if (musicId != -1) {
        engine::AudioEngine::resume(musicId);
    } else {
        musicId = engine::AudioEngine::play2d(wave, false, settings().musicVolume);
        keepMusicSpeed();
    }
}

// Without a stream the id-based player has nothing to set, and the call does nothing. That is why
// the speed is given again after a music is started.
void GameScene::setMusicSpeed(double speed) {
    if (!idPlayer_)
        engine::SimpleAudioEngine::getInstance().setBackgroundMusicSpeed(speed);
    else if (musicId != -1)
        engine::AudioEngine::setSpeed(musicId, speed);
}

void GameScene::keepMusicSpeed() {
    // A music just started plays at its own speed until it is given the practice's.
    if (speed() != 1.0) setMusicSpeed(speed());
}

void GameScene::pauseMusic() {
    if (!idPlayer_)
        engine::SimpleAudioEngine::getInstance().pauseBackgroundMusic();
    else if (musicId != -1)
        engine::AudioEngine::pause(musicId);
}

void GameScene::resumeMusic() {
    if (!idPlayer_)
        engine::SimpleAudioEngine::getInstance().resumeBackgroundMusic();
    else if (musicId != -1)
        engine::AudioEngine::resume(musicId);
}

// Serves both the first start of a practice and later jumps, since an id-based stream that already
// exists is reused and moved.
void GameScene::playMusicFrom(double seconds) {
    const std::string& wave = currentWave();
    if (!idPlayer_) {
        engine::SimpleAudioEngine& simple = engine::SimpleAudioEngine::getInstance();
        // A practice from a later measure starts its music before the screen is built.
        simple.setBackgroundMusicVolume(settings().musicVolume);
        simple.playBackgroundMusicFrom(wave, seconds);
        keepMusicSpeed();
        return;
    }
    if (musicId == -1) musicId = engine::AudioEngine::play2d(wave, false, settings().musicVolume, true);
    // Still -1 means that no stream could be created, so there is nothing to move.
    if (musicId == -1) return;
    // The stream is held while its position and speed change, so that nothing is heard from the
    // old place or at the wrong speed; the resume therefore comes last.
    engine::AudioEngine::pause(musicId);
    engine::AudioEngine::setCurrentTime(musicId, static_cast<float>(seconds));
    keepMusicSpeed();
    engine::AudioEngine::resume(musicId);
}

// The id is dropped with the stream, so the next start creates a new one instead of resuming a
// stopped one.
void GameScene::stopMusic() {
    if (!idPlayer_) {
        engine::SimpleAudioEngine::getInstance().stopBackgroundMusic();
    } else if (musicId != -1) {
        engine::AudioEngine::stop(musicId);
        musicId = -1;
    }
}

// A run that starts over begins with an empty list, so the results do not mix in the hit errors of
// an earlier run.
void GameScene::onRunStart() {
    hitErrors_.clear();
}

void GameScene::playFullComboVoice(bool keep) {
    const int id = engine::AudioEngine::play2d(ThemeReader::getInstance()->fullComboVoice.file, false,
                                               settings().comboVolume);
    if (keep) fullComboVoiceId = id;
}

// Empty if the id-based player has no stream, which is different from a music heard up to 0
// seconds.
std::optional<double> GameScene::heardMusicSeconds() const {
    if (!idPlayer_) return engine::SimpleAudioEngine::getInstance().getBackgroundMusicHeardTime();
    return musicId == -1 ? std::nullopt : engine::AudioEngine::getHeardTime(musicId);
}

double GameScene::outputLatency() const {
    const engine::AudioDevice* device = engine::getAudioDevice();
    return device ? device->outputLatency() : 0.0;
}

void GameScene::onJudged(const Judgement& judgement) {
    hitErrors_.push_back(judgement.error);
}

void GameScene::onTempo(float bpm) {
    GameData::getInstance()->bpm = bpm;
}

// The audio players outlive the play, so volumes scaled by the chart go back to the plain
// settings: a setting of 80 becomes 0.8. Both ids are cleared because the sounds they named have
// been stopped or are no longer followed.
void GameScene::restoreAudio(bool homeEvent) {
    engine::SimpleAudioEngine& simple = engine::SimpleAudioEngine::getInstance();
    const bool b = idPlayer_;
    // Leaving by the home event with the id-based player is the one case in which the effects
    // volume is left as it is.
    if (!homeEvent || !b) simple.setEffectsVolume(static_cast<float>(settings().seSetting) / 100.f);
    if (!b) simple.setBackgroundMusicVolume(static_cast<float>(settings().musicSetting) / 100.f);
    if (b)
        engine::AudioEngine::stopAll();
    else
        simple.stopBackgroundMusic();
    musicId = -1;
    fullComboVoiceId = -1;
}

// The order matters for the results: checkHiScore() reads the dan outcome that copyResults() has
// stored. The audio is restored after the play's data has been taken, and before the next screen
// is shown.
void GameScene::leave(Exit exit) {
    if (exit == Exit::Result) {
        copyResults();
        checkHiScore();
        keepReplay();
        restoreAudio(false);
        handedOver = true;
        SceneRouter::showResult();
        return;
    }
    restoreAudio(exit == Exit::Home);
    SceneRouter::backToSongSelect();
}

void GameScene::copyResults() {
    GameData& data = *GameData::getInstance();
    data.greatCount = gauge.counts[gaugeCode(Grade::Great)];
    data.goodCount = gauge.counts[gaugeCode(Grade::Good)];
    data.badCount = gauge.counts[gaugeCode(Grade::Bad)];
    data.score = score.total;
    data.rollCount = rollHits();
    data.maxCombo = combo.max;
    // The fraction is cut off, not rounded, so 79.9 is handed on as 79. The dan outcome below asks
    // the gauge itself and does not use this shortened value.
    data.gauge = std::trunc(gauge.value);
    data.hitErrors = hitErrors_;
    data.greatWindow = windows().great();
    data.goodWindow = windows().good();
    data.badWindow = windows().bad();
    data.autoPlayed = settings().autoPlay;
    data.practised = isPractice();
    data.watchedReplay = watched_ != nullptr;
    data.danPlay = isDan();
    // Emptied before the early return, so an ordinary play does not carry the titles and exams of
    // an earlier dan course into its results.
    data.dan = DanResult{};
    if (!isDan()) return;
    for (const DanSong& song : *songs()) data.dan.titles.push_back(song.title);
    data.dan.songs = dan().songCounts();
    data.dan.exams = dan().exams();
    data.dan.outcome = dan().outcome(gauge.isClear());
}

// The crown is stored before anything is turned away, so the results have it for automatic play,
// practices and replays too. The check on kind also guards the index into hiScores.
void GameScene::checkHiScore() {
    GameData& data = *GameData::getInstance();
    data.crown = crown();
    Song* song = data.selectedSong;
    const int kind = course().kind;
    // An empty text means that no save failed, so a message from an earlier play has to go first.
    data.bestNotSaved.clear();
    // Nothing of a practice is kept, nor of a replay watched.
    if (settings().autoPlay || isPractice() || watched_ || !song || kind < 0 ||
        kind >= static_cast<int>(song->hiScores.size())) {
        data.newRecord = false;
        return;
    }
    // A dan course keeps its best outcome where the other courses keep their crown.
    const int32_t best = isDan() ? data.dan.outcome : data.crown;
    const HiScoreChange change = updateHiScore(song->hiScores[kind], score.total, gauge.counts, best);
    // A save is tried only if the score calls for it and saveHiScores is on. A failure that gives
    // no reason becomes "?", since an empty text would read as no failure. The new record is
    // reported whether or not the save succeeds.
    std::string why;
    if (change.save && saveHiScores &&
        !SongList::saveHiScore(song->path, song->hiScores, song->settings, &why))
        data.bestNotSaved = why.empty() ? "?" : why;
    data.newRecord = change.beaten;
}

// A watched replay is handed on as it is, so the results refer to the same one and no second copy
// is recorded.
void GameScene::keepReplay() {
    GameData& data = *GameData::getInstance();
    if (watched_) {
        data.lastReplay = watched_;
        return;
    }
    // Cleared before the checks below, so a play that yields no replay does not leave the previous
    // one in its place.
    data.lastReplay.reset();
    // A play turned into a practice is not the player's play.
    if (!recorder_ || isPractice()) return;
    Replay replay = recorder_->replay();
    // A chart that could not be read for its hash cannot be watched again.
    if (replay.chartHash.empty()) return;
    data.lastReplay = std::make_shared<const Replay>(std::move(replay));
    // The play is over: the file is written while the screen changes to the results.
    std::string error;
    // The replay stays available in memory through lastReplay even when saving is switched off or
    // the file cannot be written.
    if (saveReplays) data.replays().save(*data.lastReplay, error);
}
