// The play screen in the headless engine: keys, the end of a play with and without music, and
// automatic play of every demo course.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextureCache.h"
#include "fx/DancerManager.h"
#include "fx/TransitionTexture.h"
#include "play/HitErrorBar.h"
#include "settings/Config.h"
#include "support/PlayFixture.h"
#include "support/SilentWav.h"
#include "theme/ThemeReader.h"

namespace {

using GameSceneTest = test::PlayFixture;

TEST_F(GameSceneTest, DrumKeysHitOnPressAndTheBackKeyLeavesOnRelease) {
    config().tk_gamePad[0] = static_cast<int32_t>(engine::KeyCode::F);
    ASSERT_TRUE(load("1,\n"));  // a don at 0 ms
    play();
    frames(2);  // the clock runs from the second frame; before it, it stands at the don's time
    ASSERT_TRUE(runUntilClock(-1000.0 / 60.0 - 1.0));
    backend_->injectKeyPressed(engine::KeyCode::F);  // held on: no release yet
    frames(1);
    ASSERT_EQ(log().events().size(), 1u);
    EXPECT_EQ(log().events()[0].type, PlayLog::Type::Great);
    backend_->injectKeyPressed(engine::KeyCode::F);  // auto-repeat of the held key
    frames(1);
    backend_->injectKeyReleased(engine::KeyCode::F);
    frames(1);
    EXPECT_EQ(game().gauge.counts[0] + game().gauge.counts[1] + game().gauge.counts[2], 1);

    backend_->injectKeyPressed(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game().state, PlayCore::Playing);
    backend_->injectKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game().state, PlayCore::Leaving);
    EXPECT_FALSE(game().handedOver);
}

TEST_F(GameSceneTest, TouchesOnTheScreensDrumHitItsFaceAndElsewhereTheRim) {
    ASSERT_TRUE(load("12,\n"));  // a don at 0 ms, a katsu at 1000 ms
    play();
    frames(2);  // the clock runs from the second frame
    ASSERT_TRUE(runUntilClock(-1000.0 / 60.0 - 1.0));
    touch(640.f, 5.f);  // the middle of the drum's bottom edge: its face
    frames(1);
    ASSERT_TRUE(runUntilClock(1000.0 - 1000.0 / 60.0 - 1.0));
    touch(1260.f, 300.f);  // far from the drum: the rim
    frames(1);
    ASSERT_EQ(log().events().size(), 2u);
    EXPECT_EQ(log().events()[0].type, PlayLog::Type::Great);
    EXPECT_EQ(log().events()[0].kind, NoteKind::Don);
    EXPECT_EQ(log().events()[1].type, PlayLog::Type::Great);
    EXPECT_EQ(log().events()[1].kind, NoteKind::Katsu);
}

TEST_F(GameSceneTest, ThePlayKeepsTheDrumKeysItStartedWith) {
    config().tk_gamePad[0] = static_cast<int32_t>(engine::KeyCode::F);
    ASSERT_TRUE(load("1,\n"));
    play();
    frames(2);  // the clock runs from the second frame
    config().tk_gamePad[0] = static_cast<int32_t>(engine::KeyCode::G);
    ASSERT_TRUE(runUntilClock(-1000.0 / 60.0 - 1.0));
    key(engine::KeyCode::G);  // assigned after the start: no drum key in this play
    frames(1);
    EXPECT_TRUE(log().events().empty());
    key(engine::KeyCode::F);
    frames(1);
    ASSERT_EQ(log().events().size(), 1u);
    EXPECT_EQ(log().events()[0].type, PlayLog::Type::Great);
}

TEST_F(GameSceneTest, WithoutMusicThePlayEndsThreeSecondsAfterTheLastRecordIsRetired) {
    // No music file, and one that cannot be decoded: both play as none, on frame time.
    dir_.write("broken.ogg", "OggS but not really");
    for (const char* header : {"BPM:120\n", "BPM:120\nWAVE:broken.ogg\n"}) {
        Config::destroyInstance();
        config().tk_auto_play = true;
        ASSERT_TRUE(load("1,\n", header));
        play();
        int64_t retiredAt = -1;
        for (int i = 0; i < 2000 && game().state != PlayCore::Leaving; ++i) {
            frames(1);
            EXPECT_FALSE(game().isPlay());
            if (retiredAt < 0 && game().cursor() == 2)
                retiredAt = game().frameCount();  // the don and the bar line
        }
        ASSERT_TRUE(game().handedOver) << header;
        // Just over 3 s of frames in the end condition (180 steps of 1/60 s add up to a hair above 3).
        EXPECT_NEAR(game().frameCount() - retiredAt, 180, 1) << header;
        EXPECT_EQ(GameData::getInstance()->crown, 4) << header;
        EXPECT_EQ(GameData::getInstance()->greatCount, 1) << header;
        EXPECT_TRUE(GameData::getInstance()->autoPlayed) << header;
        endPlay();
    }
}

TEST_F(GameSceneTest, WithMusicTheEndWaitsForTheMusicToStopOnEitherAudioBackEnd) {
    dir_.write("song.wav", test::silentWav(8.0));
    for (int engine : {0, 1}) {
        Config::destroyInstance();
        config().tk_auto_play = true;
        config().tk_sound_engine = engine;
        ASSERT_TRUE(load("1,\n", "BPM:120\nWAVE:song.wav\n"));
        play();
        int64_t startedAt = -1, stoppedAt = -1;
        for (int i = 0; i < 2000 && game().state != PlayCore::Leaving; ++i) {
            const bool playing = game().isPlay();
            frames(1);
            if (!playing && game().isPlay()) startedAt = game().frameCount();
            if (playing && !game().isPlay() && game().state != PlayCore::Leaving)
                stoppedAt = game().frameCount();
        }
        ASSERT_TRUE(game().handedOver) << engine;
        ASSERT_GT(startedAt, 0) << engine;
        ASSERT_GT(stoppedAt, 0) << engine;
        EXPECT_NEAR(stoppedAt - startedAt, 8 * 60, 1) << engine;
        // The end condition held for far more than 3 s while the music played (8 s from clock 0),
        // so the play ends in the first frame that finds it stopped.
        EXPECT_NEAR(game().clock, 8000.0, 40.0) << engine;
        EXPECT_EQ(game().frameCount() - stoppedAt, 1) << engine;
        endPlay();
    }
}

TEST_F(GameSceneTest, BackgroundPausesTheMusicAndTheHomeEventLeavesInTheNextPlayingFrame) {
    dir_.write("song.wav", test::silentWav(20.0));
    ASSERT_TRUE(load("1,\n", "BPM:120\nWAVE:song.wav\n"));
    play();
    ASSERT_TRUE(runUntilClock(100.0));
    ASSERT_TRUE(game().isPlay());
    engine::EventDispatcher& events = director().getEventDispatcher();
    events.dispatchCustomEvent("event_come_to_background");
    EXPECT_EQ(engine::AudioEngine::getState(game().musicId), engine::AudioState::Paused);
    events.dispatchCustomEvent("event_come_to_foreground");
    EXPECT_EQ(engine::AudioEngine::getState(game().musicId), engine::AudioState::Playing);

    events.dispatchCustomEvent("CUSTOM_EVENT_HOME_PRESSED");
    EXPECT_EQ(game().state, PlayCore::Playing);  // acted on by the frame update
    frames(1);
    EXPECT_EQ(game().state, PlayCore::Leaving);
    EXPECT_FALSE(game().handedOver);
    EXPECT_FALSE(game().isPlay());  // the music stopped
}

TEST_F(GameSceneTest, AHaltedPlayStandsStillUntilTheBackKey) {
    engine::Image wide;
    wide.width = engine::TextureCache::getInstance().getMaxTextureSize() + 1;
    wide.height = 2;
    wide.pixels.assign(static_cast<size_t>(wide.width) * wide.height * 4, 255);
    ASSERT_TRUE(backend_->encodePng(wide, dir_.file("wide.png")));
    ASSERT_TRUE(load("1,\n"));
    ThemeReader::getInstance()->part(ThemePart::SFIELD_RED).file = dir_.file("wide.png");
    play();
    frames(2);  // the second visible frame tries to build the screen
    ASSERT_EQ(game().state, PlayCore::Halted);
    const double clock = game().clock;
    frames(30);
    EXPECT_EQ(game().clock, clock);
    EXPECT_TRUE(log().events().empty());
    key(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game().state, PlayCore::Leaving);
    EXPECT_FALSE(game().handedOver);
}

TEST_F(GameSceneTest, TheDancersCacheGoesOnceTheLeavingPlayIsHidden) {
    config().tk_dancer_cache = true;
    ASSERT_TRUE(load("1,\n"));
    play();
    frames(3);
    engine::RefPtr<DancerManager> dancers;
    for (const auto& child : game().getChildren())
        if (auto* found = dynamic_cast<DancerManager*>(child.get())) dancers = found;
    ASSERT_TRUE(dancers);
    ASSERT_FALSE(dancers->cachedTextures.empty());
    key(engine::KeyCode::Back);
    frames(1);
    ASSERT_EQ(game().state, PlayCore::Leaving);
    EXPECT_FALSE(dancers->cachedTextures.empty());  // still shown while the wipe covers it
    for (int i = 0; i < 120 && scene_->isVisible(); ++i) frames(1);
    ASSERT_FALSE(scene_->isVisible());
    frames(1);
    EXPECT_TRUE(dancers->cachedTextures.empty());
}

TEST_F(GameSceneTest, LeavingWithTheMenuKeptReturnsToTheSceneBelow) {
    config().tk_menu_keep = true;
    ASSERT_TRUE(load("1,\n"));
    auto below = engine::Scene::create();
    director().runWithScene(below.get());
    frames(1);
    scene_ = GameScene::createScene();
    game_ = static_cast<GameScene*>(scene_->getChildren().front().get());
    director().pushScene(scene_.get());
    frames(10);
    ASSERT_EQ(director().getRunningScene(), scene_.get());
    key(engine::KeyCode::Back);
    frames(120);  // the 1 s wipe
    EXPECT_EQ(director().getRunningScene(), below.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FALSE(scene_->isRunning());
}

TEST_F(GameSceneTest, AutomaticPlayAndLeavingEarlyLeaveTheStoredBestAlone) {
    ASSERT_TRUE(load("1,\n"));
    Song song;
    song.path = dir_.file("chart.tja");
    song.hiScores[3] = {100, 2, 80};
    GameData& data = *GameData::getInstance();
    data.selectedSong = &song;

    // A previous play's result stays when this one is left with the back key.
    data.crown = 3;
    data.newRecord = true;
    play();
    frames(5);
    key(engine::KeyCode::Back);
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(game().handedOver);
    EXPECT_EQ(data.crown, 3);
    EXPECT_TRUE(data.newRecord);
    endPlay();

    // Automatic play shows a crown but changes no best value and writes nothing.
    config().tk_auto_play = true;
    ASSERT_TRUE(load("1,\n"));
    play();
    ASSERT_TRUE(runToEnd());
    ASSERT_TRUE(game().handedOver);
    EXPECT_EQ(data.crown, 4);
    EXPECT_FALSE(data.newRecord);
    EXPECT_EQ(song.hiScores[3].score, 100);
    EXPECT_EQ(song.hiScores[3].crown, 2);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("chart.tjhiscr")));
    data.selectedSong = nullptr;
}

// A best that cannot be written is not passed over in silence: the result gets the reason.
TEST_F(GameSceneTest, ABestThatCannotBeSavedTellsTheResultWhy) {
    struct Case {
        const char* name;
        std::string folder;
        std::string why;
    };
    const Case cases[] = {
        {"a writable folder", dir_.path(), ""},
        {"a folder that is gone", dir_.file("gone"), std::strerror(ENOENT)},
    };
    GameData& data = *GameData::getInstance();
    for (const Case& test : cases) {
        ASSERT_TRUE(load("1,\n"));
        Song song;
        song.path = test.folder + "/chart.tja";
        data.selectedSong = &song;
        data.bestNotSaved = "left over";
        play();
        ASSERT_TRUE(runToEnd()) << test.name;
        ASSERT_TRUE(game().handedOver) << test.name;
        EXPECT_EQ(data.crown, 1) << test.name;  // a best crown, to be saved
        EXPECT_EQ(data.bestNotSaved, test.why) << test.name;
        EXPECT_EQ(std::filesystem::exists(test.folder + "/chart.tjhiscr"), test.why.empty()) << test.name;
        endPlay();
    }
    data.selectedSong = nullptr;
}

TEST_F(GameSceneTest, ThePlayStartsOnceTheWipeUncoversItAndBuildsOnTheNextFrame) {
    ASSERT_TRUE(load("1,\n"));
    auto scene = GameScene::createScene();
    auto* game = static_cast<GameScene*>(scene->getChildren().front().get());
    const std::string& blind = ThemeReader::getInstance()->part(ThemePart::RESULT_BLIND).file;
    ASSERT_FALSE(blind.empty());
    director().runWithScene(TransitionTexture::create(1.0f, scene.get(), blind, WipeKind::FromLeft).get());
    frames(1);  // the wipe starts and the play screen enters, hidden
    int hiddenFrames = 0;
    while (!scene->isVisible() && hiddenFrames < 120) {
        EXPECT_EQ(game->state, PlayCore::Waiting);
        EXPECT_EQ(game->visibleFrames(), 0);
        frames(1);
        ++hiddenFrames;
    }
    EXPECT_GT(hiddenFrames, 10);  // the wipe covers the screen first
    EXPECT_GT(game->frameCount(), 10);
    // The wipe uncovers it in its actions, before the frame's update: that update is the first
    // visible one and sets the clock; the next builds the screen and moves the clock on.
    EXPECT_EQ(game->state, PlayCore::Playing);
    EXPECT_EQ(game->visibleFrames(), 1);
    const double start = game->clock;
    frames(1);
    EXPECT_EQ(game->visibleFrames(), 2);
    const double built = game->clock;
    EXPECT_NEAR(built - start, 1000.0 / 60.0, 1e-6);
    frames(1);
    EXPECT_EQ(game->clock, built);  // the frame after the build reports no frame time
    frames(1);
    EXPECT_NEAR(game->clock - built, 1000.0 / 60.0, 1e-6);
}

// The score automatic play must reach: every note great in order, big notes doubled, gogo
// raising the multiplier, plus 200 per roll hit and each burst's hits and bonus.
int32_t expectedAutoScore(const NoteList& notes, const PlayLog& log, int32_t rollHits) {
    Score rules;
    rules.setCourse(TjaReader::getInstance()->course.scoreInit, TjaReader::getInstance()->course.scoreDiff);
    int32_t combo = 0;
    int32_t total = 200 * rollHits;
    for (const NotePtr& note : notes) {
        if (!NoteKind::isHitNote(note->kind)) continue;
        const bool big = note->kind == NoteKind::BigDon || note->kind == NoteKind::BigKatsu;
        total += rules.pointsFor(0, ++combo, big, note->gogo);
    }
    for (const PlayLog::Event& event : log.events()) {
        if (event.type != PlayLog::Type::Burst) continue;
        const auto& balloon = static_cast<const NoteBalloon&>(*notes[event.index]);
        total += 300 * (balloon.hitCount - 1);
        total += (balloon.kind == NoteKind::Potato && event.clock >= balloon.bonusTime) ? 1000 : 5000;
    }
    return total;
}

TEST_F(GameSceneTest, AutomaticPlayOfEveryDemoCourseIsAFullComboWithTheRulesScore) {
    const std::filesystem::path demos = std::filesystem::path(TAIKO_RESOURCE_DIR) / "demo";
    int courses = 0;
    for (const auto& folder : std::filesystem::directory_iterator(demos)) {
        const std::string chart = (folder.path() / (folder.path().filename().string() + ".tja")).string();
        for (int kind = 0; kind <= 4; ++kind) {
            Config::destroyInstance();
            config().tk_auto_play = true;
            config().tk_scroll_minus = kind % 2 == 1;  // both frame updates
            if (!loadFile(chart, kind)) continue;
            ++courses;
            play();
            ASSERT_TRUE(runToEnd()) << chart << " " << kind;
            const GameData& data = *GameData::getInstance();
            const NoteList& notes = TjaReader::getInstance()->lanes[TjaReader::LaneN].notes;
            int balloons = 0;
            for (const NotePtr& note : notes)
                balloons += note->kind == NoteKind::Balloon || note->kind == NoteKind::Potato;
            int bursts = 0;
            for (const PlayLog::Event& event : log().events()) bursts += event.type == PlayLog::Type::Burst;
            EXPECT_EQ(data.crown, 4) << chart << " " << kind;
            EXPECT_EQ(data.badCount, 0) << chart << " " << kind;
            EXPECT_EQ(data.goodCount, 0) << chart << " " << kind;
            EXPECT_EQ(data.greatCount, TjaReader::getInstance()->lanes[TjaReader::LaneN].hitNoteCount);
            EXPECT_EQ(bursts, balloons) << chart << " " << kind;
            EXPECT_EQ(data.score, expectedAutoScore(notes, log(), data.rollCount)) << chart << " " << kind;
            endPlay();
        }
    }
    EXPECT_GE(courses, 12);
}

// However high the tempo, automatic play hits every note it crosses: at 100,000 beats a minute
// a note crossed in a frame is far off the screen before the frame ends.
TEST_F(GameSceneTest, AutomaticPlayAtAnyTempoIsAFullCombo) {
    for (const char* bpm : {"120", "1e5"}) {
        for (bool scrollMinus : {false, true}) {
            Config::destroyInstance();
            config().tk_auto_play = true;
            config().tk_scroll_minus = scrollMinus;
            ASSERT_TRUE(load("1111,\n2222,\n", std::string("BPM:") + bpm + "\n")) << bpm;
            play();
            ASSERT_TRUE(runToEnd()) << bpm;
            const GameData& data = *GameData::getInstance();
            EXPECT_EQ(data.greatCount, 8) << bpm << " " << scrollMinus;
            EXPECT_EQ(data.badCount, 0) << bpm << " " << scrollMinus;
            EXPECT_EQ(data.crown, 4) << bpm << " " << scrollMinus;
            endPlay();
        }
    }
}

}  // namespace

namespace {

TEST_F(GameSceneTest, AThemeWithoutALaneWidthPlaysAsTheBuiltInOne) {
    // A theme that names no "SFIELD" part: notes must still move and the play end, on the same
    // judgements as with the built-in lane.
    config().tk_auto_play = true;
    std::vector<std::pair<double, int>> judged[2];
    ImageParts& field = ThemeReader::getInstance()->part(ThemePart::SFIELD);
    const float width = field.size.width;
    for (const bool withLane : {true, false}) {
        field.size.width = withLane ? width : 0.f;
        ASSERT_TRUE(load("1020,\n1010,\n"));
        play();
        EXPECT_TRUE(runToEnd()) << (withLane ? "built-in lane" : "no lane width");
        for (const auto& event : log().events()) judged[withLane].emplace_back(event.clock, event.index);
        endPlay();
    }
    field.size.width = width;
    ASSERT_EQ(judged[1].size(), 4u);
    EXPECT_EQ(judged[0], judged[1]);
}

}  // namespace

namespace {

my::HitErrorBar* errorBarOf(engine::Node& screen) {
    for (engine::Node* child : screen.getChildren())
        if (auto* bar = dynamic_cast<my::HitErrorBar*>(child)) return bar;
    return nullptr;
}

TEST_F(GameSceneTest, EveryJudgedHitsErrorReachesTheBarAndTheResult) {
    config().tk_judge[0] = 40;
    config().tk_judge[1] = 120;
    config().tk_judge[2] = 180;
    ASSERT_TRUE(load("1111,\n"));  // dons at 0, 500, 1000 and 1500 ms
    play();
    frames(3);  // the clock starts on the first visible frame, the screen is built on the next
    ASSERT_LT(game().clock, -1000);
    std::vector<double> expected;
    const double aims[] = {-60, 25, 0, 110};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(runUntilClock(500.0 * i + aims[i]));
        side(1);
        expected.push_back(game().clock - 500.0 * i);
    }
    my::HitErrorBar* bar = errorBarOf(game());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->trail().hits().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(bar->trail().hits()[i].error, expected[i]);
    ASSERT_TRUE(runToEnd());
    const GameData& data = *GameData::getInstance();
    EXPECT_EQ(data.hitErrors, expected);
    EXPECT_EQ(data.greatWindow, 40);
    EXPECT_EQ(data.goodWindow, 120);
    EXPECT_EQ(data.badWindow, 180);
    EXPECT_FALSE(data.autoPlayed);
}

TEST_F(GameSceneTest, TheBarIsLeftOutWhenItsSettingIsOff) {
    config().tk_hit_error_bar = false;
    ASSERT_TRUE(load("1,\n"));
    play();
    frames(3);
    ASSERT_TRUE(runUntilClock(0));
    side(1);
    EXPECT_EQ(errorBarOf(game()), nullptr);
    EXPECT_EQ(game().gauge.counts[0], 1);
}

}  // namespace
