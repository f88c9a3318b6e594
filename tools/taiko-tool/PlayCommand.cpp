// play: one course played headless by the play screen, frames of virtual time without drawing.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ChartJson.h"
#include "Commands.h"
#include "JsonWriter.h"
#include "ToolSettings.h"
#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "library/Genre.h"
#include "play/DrumSide.h"
#include "play/GameScene.h"
#include "play/MeasureMap.h"
#include "play/PlayLog.h"
#include "play/Practice.h"
#include "play/ReplayFile.h"
#include "play/ReplayWatch.h"
#include "play/Runner.h"
#include "result/HitErrorFigures.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

// A play that never ends stops this long after its course's length.
constexpr double kOverrunMs = 2 * 60 * 1000.0;
// Whatever times a chart holds, no play runs longer than this.
constexpr double kLongestMs = 6 * 60 * 60 * 1000.0;

struct PlayArguments {
    std::string chart;
    std::string course;
    bool autoPlay = false;
    std::string script;
    std::vector<std::string> settings;
    uint32_t seed = 1;
    int fps = 60;
    double audioDrift = 0.0;
    double audioLatency = 0.0;
    bool save = false;
    std::string theme;
    int64_t maxFrames = 0;  // 0: the course's length and two minutes
    // A practice: measures from 1 as players count them; 0 where not given.
    int32_t fromMeasure = 0;
    std::string loop;
    int32_t loops = 1;
    std::optional<double> speed;
    bool practice() const { return fromMeasure > 0 || !loop.empty() || speed; }
    std::string replay;
    std::string saveReplay;
};

// A frame line's hit comes at the instant of the previous frame's update; a timed line's at its
// own instant, in the first frame that begins at or after it.
struct ScriptHit {
    int64_t frame = 0;
    std::optional<double> atMs;  ///< since the play's first frame began
    DrumSide side = DrumSide::DonLeft;
};

template <class T>
bool parseNumber(std::string_view text, T& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

// "FRAME SIDE" and "@MS SIDE" lines into `framed` and `timed`, each in its order; blank lines are
// skipped. False with `error` naming the first bad line.
bool readScript(const std::string& path, std::vector<ScriptHit>& framed, std::vector<ScriptHit>& timed,
                std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string when;
        int side = 0;
        std::string rest;
        ScriptHit hit;
        bool good = static_cast<bool>(fields >> when >> side) && !(fields >> rest) &&
                    isDrumSide(hit.side = static_cast<DrumSide>(side));
        if (good && when.front() == '@') {
            double ms = -1.0;
            good = parseNumber(when.substr(1), ms) && ms >= 0.0 && std::isfinite(ms);
            hit.atMs = ms;
        } else if (good) {
            good = parseNumber(when, hit.frame) && hit.frame >= 1;
        }
        if (!good) {
            error = "script line " + std::to_string(number) +
                    ": expected \"FRAME SIDE\" or \"@MS SIDE\" (frame from 1, ms from 0, side 1 to 4)";
            return false;
        }
        (hit.atMs ? timed : framed).push_back(hit);
    }
    std::stable_sort(framed.begin(), framed.end(),
                     [](const ScriptHit& a, const ScriptHit& b) { return a.frame < b.frame; });
    std::stable_sort(timed.begin(), timed.end(),
                     [](const ScriptHit& a, const ScriptHit& b) { return *a.atMs < *b.atMs; });
    return true;
}

// A play's totals as the result shows them.
struct Totals {
    std::array<int32_t, 3> counts{};
    int32_t score = 0;
    int32_t rolls = 0;
    int32_t maxCombo = 0;
    double gauge = 0.0;

    static Totals of(const GameScene& game) {
        return {game.gauge.counts, game.score.total, game.rollHits(), game.combo.max,
                std::trunc(game.gauge.value)};
    }
    void write(JsonWriter& out) const {
        out.key("greatCount").integer(counts[0]);
        out.key("goodCount").integer(counts[1]);
        out.key("badCount").integer(counts[2]);
        out.key("score").integer(score);
        out.key("rollCount").integer(rolls);
        out.key("maxCombo").integer(maxCombo);
        out.key("gauge").number(gauge);
    }
};

// The totals of each finished pass of a practice's loop.
class PassCounts : public PlayObserver {
  public:
    explicit PassCounts(const GameScene& game) : game_(game) {}
    void onLoopPass(int32_t) override { passes.push_back(Totals::of(game_)); }
    std::vector<Totals> passes;

  private:
    const GameScene& game_;
};

// What the practice was and the totals of each pass of its loop.
void writePractice(JsonWriter& out, const GameScene& game, int32_t fromMeasure, const PassCounts& passes) {
    out.key("practice").beginObject();
    out.key("fromMeasure").integer(fromMeasure);
    out.key("speed").number(game.speed());
    if (const std::optional<MeasureLoop> loop = game.loop()) {
        out.key("loop").string(std::to_string(loop->first + 1) + ":" + std::to_string(loop->last + 1));
        out.key("passes").beginArray();
        for (const Totals& pass : passes.passes) {
            out.beginObject();
            pass.write(out);
            out.endObject();
        }
        out.endArray();
    }
    out.endObject();
}

// A dan course's songs (counts and score of each) and exams (value, marks and outcome); the
// outcome once the play reached its result.
void writeDanResult(JsonWriter& out, const GameScene& game, bool settled) {
    const DanTally& dan = game.dan();
    if (settled) out.key("outcome").string(danOutcomeName(dan.outcome(game.gauge.isClear())));
    out.key("songs").beginArray();
    const std::vector<DanCounts>& songs = dan.songCounts();
    for (size_t i = 0; i < songs.size(); ++i) {
        const DanCounts& counts = songs[i];
        out.beginObject();
        out.key("title").string(i < game.songs()->size() ? (*game.songs())[i].title : std::string());
        out.key("greatCount").integer(counts.great);
        out.key("goodCount").integer(counts.good);
        out.key("badCount").integer(counts.bad);
        out.key("rollCount").integer(counts.rolls);
        out.key("maxCombo").integer(counts.maxCombo);
        out.key("score").integer(counts.score);
        out.key("gauge").number(counts.gauge);
        out.endObject();
    }
    out.endArray();
    out.key("exams").beginArray();
    for (const ExamState& state : dan.exams()) {
        out.beginObject();
        out.key("number").integer(state.exam.number);
        out.key("song").integer(state.song);
        out.key("type").string(examTypeName(state.exam.type));
        out.key("range").string(examRangeName(state.exam.range));
        out.key("value").number(state.value);
        out.key("red").number(state.exam.red);
        out.key("gold").number(state.exam.gold);
        out.key("outcome").string(examOutcomeName(state.outcome));
        out.endObject();
    }
    out.endArray();
}

// The errors (ms) of the judged hits.
std::vector<double> hitErrors(const PlayLog& log) {
    std::vector<double> errors;
    for (const PlayLog::Event& event : log.events()) {
        if (event.type == PlayLog::Type::Great || event.type == PlayLog::Type::Good ||
            event.type == PlayLog::Type::Bad)
            errors.push_back(event.error);
    }
    return errors;
}

// The frames a play of the course in `reader` may run: until its last record or its music ends,
// whichever is later, and two minutes more, at `fps` frames a second.
int64_t frameCap(const TjaReader& reader, int fps) {
    double lengthMs = 0.0;
    for (const NotePtr& note : reader.lanes[TjaReader::LaneN].notes) {
        double end = note->time;
        if (NoteKind::isLongNote(note->kind))
            end = std::max(end, double(static_cast<const NoteYellow&>(*note).endTime));
        // A time that is no number is a chart fault the play itself meets.
        if (std::isfinite(end)) lengthMs = std::max(lengthMs, end);
    }
    const int probe = engine::AudioEngine::play2d(reader.wave, false, 0.f, true);
    if (probe != engine::AudioEngine::INVALID_AUDIO_ID) {
        lengthMs = std::max(lengthMs, double(engine::AudioEngine::getDuration(probe)) * 1000.0);
        engine::AudioEngine::stop(probe);
    }
    const double capMs = std::min(lengthMs + kOverrunMs, kLongestMs);
    return static_cast<int64_t>(std::ceil(capMs / 1000.0 * fps));
}

// What the play reached; a play that reached its result also has its crown and record. A course that stopped
// parsing has no crown: song select does not play it. With `branches` every event names the lane of its
// record.
void writeResult(JsonWriter& out, const GameScene& game, bool capped, const TjaReader& reader, bool parsed,
                 const PlayLog& log, std::optional<double> musicStart, bool branches, int32_t fromMeasure,
                 const PassCounts& passes, bool loopsDone) {
    const GameData& data = *GameData::getInstance();
    const HitErrorFigures figures =
        hitErrorFigures(hitErrors(log), game.windows().great(), game.windows().bad());
    out.beginObject();
    out.key("frames").integer(game.frameCount());
    out.key("parsed").boolean(parsed);
    if (!parsed) {
        out.key("stopLine").integer(reader.stopLineNumber);
        out.key("stopText").string(reader.stopLine);
    }
    out.key("capped").boolean(capped);
    // A loop stopped after its passes: the last pass's (the next had begun from nothing).
    (loopsDone && !passes.passes.empty() ? passes.passes.back() : Totals::of(game)).write(out);
    if (game.handedOver && parsed) {
        out.key("crown").integer(data.crown);
        out.key("newRecord").boolean(data.newRecord);
    }
    out.key("meanError").number(figures.mean);
    out.key("errorSpread").number(figures.deviation);
    out.key("early").integer(figures.early);
    out.key("late").integer(figures.late);
    if (musicStart) out.key("musicStart").number(*musicStart);
    if (game.isDan()) writeDanResult(out, game, game.handedOver && parsed);
    if (game.isPractice()) writePractice(out, game, fromMeasure, passes);
    out.key("events").beginArray();
    for (const PlayLog::Event& event : log.events()) {
        out.beginObject();
        out.key("frame").integer(event.frame);
        out.key("clock").number(event.clock);
        out.key("type").string(PlayLog::typeName(event.type));
        out.key("index").integer(event.index);
        out.key("kind").integer(event.kind);
        if (branches) out.key("lane").string(std::string(1, branchLetter(event.lane)));
        if (event.type == PlayLog::Type::Branch) out.key("value").number(event.value);
        if (event.type == PlayLog::Type::Great || event.type == PlayLog::Type::Good ||
            event.type == PlayLog::Type::Bad)
            out.key("error").number(event.error);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

// The practice the arguments ask for on the course in `reader`, or none with `why`.
std::optional<PracticeOptions> practiceOf(const PlayArguments& args, const TjaReader& reader,
                                          std::string& why) {
    if (reader.course.kind == CourseKind::Dan) {
        why = "a dan course is not practised";
        return std::nullopt;
    }
    const std::optional<MeasureLoop> loop = args.loop.empty() ? std::nullopt : Practice::parseLoop(args.loop);
    return Practice::counted(args.fromMeasure, loop, args.speed.value_or(1.0),
                             MeasureMap(reader.lanes[TjaReader::LaneN].notes), why);
}

int runPlay(const PlayArguments& args) {
    std::vector<ScriptHit> framed, timed;
    std::string error;
    if (!args.script.empty() && !readScript(args.script, framed, timed, error))
        return usageError("play", error);
    if (args.replay.empty() && (args.chart.empty() || args.course.empty()))
        return usageError("play", "CHART and --course are required (or --replay)");
    std::shared_ptr<Replay> replay;
    if (!args.replay.empty()) {
        if (args.autoPlay || !args.script.empty() || args.practice())
            return usageError(
                "play", "--replay plays the recorded hits: no --auto, --script or practice options with it");
        replay = std::make_shared<Replay>();
        if (!ReplayFile::read(args.replay, *replay, error)) {
            std::fprintf(stderr, "taiko-tool play: %s: %s\n", args.replay.c_str(), error.c_str());
            return 1;
        }
        // A chart given on the line stands for the recorded one (moved, or on another machine).
        if (!args.chart.empty()) replay->chartPath = args.chart;
    }

    Config& config = *Config::getInstance();
    for (const std::string& setting : args.settings) applyPlaySetting(config, setting);
    if (args.autoPlay) config.tk_auto_play = true;
    if (replay) {
        config.tk_auto_play = false;
        config.tk_branch = replay->settings.branch;
    }

    auto headless = engine::createHeadlessEngine();
    if (!headless) {
        std::fputs("taiko-tool play: no headless renderer\n", stderr);
        return 1;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setBackend(&headless->backend());
    headless->backend().setDisplayFrameInterval(1.0 / args.fps);
    engine::setVirtualAudioDrift(args.audioDrift);
    engine::setVirtualAudioLatency(args.audioLatency / 1000.0);
    director.setAnimationInterval(1.0 / args.fps);
    director.setDrawingEnabled(false);
    // A folder without "theme/default/default.csv" gives the built-in theme.
    ThemeReader::getInstance()->checkDirectory(args.theme.empty() ? std::string("/nonexistent") : args.theme);

    // The song as the library builds it: header and hi-score file.
    GameData& data = *GameData::getInstance();
    // The music is found beside the chart; a relative name would be looked up among the game's
    // own resources and the play would run without music, on another clock.
    const std::string chart =
        std::filesystem::absolute(replay ? replay->chartPath : args.chart).lexically_normal().string();
    const size_t slash = chart.rfind('/');
    const std::string folder = chart.substr(0, slash);
    const std::string name = chart.substr(slash + 1);
    Genre genre;
    data.songList.checkFile(name, folder, genre);
    data.selectedSong = genre.songs.empty() ? nullptr : &genre.songs.front();

    TjaReader& reader = *TjaReader::getInstance();
    reader.seedRandom(args.seed);
    Runner::seedRandom(args.seed);
    auto cleanUp = [&] {
        director.reset();
        data.selectedSong = nullptr;
        engine::TextureCache::getInstance().removeAllTextures();
        TjaReader::destroyInstance();
        ThemeReader::destroyInstance();
        GameData::destroyInstance();
    };
    // A course that stops parsing part way is played as far as it reads, to see what the reader
    // made of it; a course the chart does not have is an error, as song select never offers it.
    const int32_t kind = replay ? replay->course : *parseCourseKind(args.course);
    bool parsed = false;
    if (replay) {
        replay->chartPath = chart;
        // Without its music the play runs on the clock alone, as any other play of the tool.
        if (ReplayWatch::prepare(*replay, error, false) != ReplayWatch::Refusal::None) {
            std::fprintf(stderr, "taiko-tool play: %s\n", error.c_str());
            cleanUp();
            return 1;
        }
        parsed = true;
        data.watching = replay;
    } else {
        parsed = reader.parseCourse(chart, kind);
    }
    if (!reader.courseFound) {
        std::fprintf(stderr, "taiko-tool play: %s: no %s course (a section closed by #END)\n",
                     args.chart.c_str(), courseName(kind));
        cleanUp();
        return 1;
    }

    // The measure (from 1) the practice's runs start at: a loop's first, else where it was asked to.
    int32_t runMeasure = 1;
    if (args.practice()) {
        std::string why;
        const std::optional<PracticeOptions> practice = practiceOf(args, reader, why);
        if (!practice) {
            cleanUp();
            return usageError("play", why);
        }
        data.practice = practice;
        runMeasure = 1 + (practice->loop ? std::min(practice->loop->first, practice->loop->last)
                                         : practice->fromMeasure);
    }

    engine::RefPtr<engine::Scene> scene = GameScene::createScene();
    data.watching.reset();
    if (!scene) {
        cleanUp();
        return 1;
    }
    auto* game = static_cast<GameScene*>(scene->getChildren().front().get());
    game->saveHiScores = args.save && parsed;
    // The player's replays are the game's; this run's goes only where --save-replay says.
    game->saveReplays = false;
    PlayLog log(*game);
    PassCounts passes(*game);
    game->addObserver(&passes);
    director.runWithScene(scene.get());
    director.mainLoop();  // enters the scene; its first update comes with the next frame

    // A slower practice runs longer; each pass of a loop is at most the course.
    const double practiceRuns = args.loop.empty() ? 1.0 : args.loops + 1.0;
    const int64_t maxFrames = args.maxFrames > 0
                                  ? args.maxFrames
                                  : static_cast<int64_t>(std::ceil(double(frameCap(reader, args.fps)) *
                                                                   practiceRuns / args.speed.value_or(1.0)));
    const auto loopsDone = [&] { return !args.loop.empty() && game->loopPasses() >= args.loops; };
    // Script instants count from the beginning of the play's first frame, in virtual time; one
    // that falls on a frame's beginning (to a microsecond) is given to that frame.
    const double playStart = engine::getMillis();
    size_t nextFramed = 0, nextTimed = 0;
    while (game->frameCount() < maxFrames && !game->handedOver && game->state != PlayCore::Leaving &&
           !loopsDone()) {
        const int64_t frame = game->frameCount() + 1;
        const double frameStart = engine::getMillis() - playStart;
        for (; nextTimed < timed.size() && *timed[nextTimed].atMs <= frameStart + 1e-3; ++nextTimed)
            game->onTaikoTouch(timed[nextTimed].side, playStart + *timed[nextTimed].atMs);
        for (; nextFramed < framed.size() && framed[nextFramed].frame <= frame; ++nextFramed)
            if (framed[nextFramed].frame == frame) game->onTaikoTouch(framed[nextFramed].side);
        director.mainLoop();
    }

    std::optional<double> musicStart;
    if (game->musicStartWall()) musicStart = *game->musicStartWall() - playStart;
    JsonWriter out;
    const bool capped = !game->handedOver && game->state != PlayCore::Leaving && !loopsDone();
    writeResult(out, *game, capped, reader, parsed, log, musicStart,
                config.tk_branch == 1 && !game->isPractice(), runMeasure, passes, loopsDone());
    std::printf("%s\n", out.str().c_str());

    int status = 0;
    if (!args.saveReplay.empty()) {
        if (!game->recorder()) {
            std::fputs("taiko-tool play: --save-replay: automatic play and replays are not recorded\n",
                       stderr);
            status = 1;
        } else if (!ReplayFile::write(args.saveReplay, game->recorder()->replay(), error)) {
            std::fprintf(stderr, "taiko-tool play: %s: %s\n", args.saveReplay.c_str(), error.c_str());
            status = 1;
        }
    }
    cleanUp();
    return status;
}

}  // namespace

CommandRun definePlay(CLI::App& command) {
    auto args = std::make_shared<PlayArguments>();
    command.add_option("CHART", args->chart, "Chart file (with --replay: the recorded one unless given)")
        ->check(CLI::ExistingFile);
    addCourseOption(command, args->course);
    // A replay names its course.
    command.get_option("--course")->required(false);
    command.add_flag("--auto", args->autoPlay, "Automatic play (tk_auto_play)");
    command.add_option("--script", args->script,
                       "Drum hits, one \"FRAME SIDE\" (frame 1 is the first) or \"@MS SIDE\" line each");
    command.add_option("--set", args->settings, "A setting of the reader or of play, KEY=VALUE")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) {
                Config scratch = *Config::getInstance();
                return applyPlaySetting(scratch, text) ? std::string() : "cannot set " + text;
            },
            "KEY=VALUE"));
    command.add_option("--seed", args->seed, "Seed of the random sources");
    command.add_option("--fps", args->fps, "Frames per second of virtual time (60)")
        ->check(CLI::Range(1, 1000));
    command.add_option("--audio-drift", args->audioDrift, "The virtual sound card runs PPM millionths fast")
        ->check(CLI::Range(-100000.0, 100000.0));
    command
        .add_option("--audio-latency", args->audioLatency, "The virtual sound card's output latency in ms")
        ->check(CLI::Range(0.0, 1000.0));
    command.add_flag("--save", args->save, "Write the hi-score file when the play improved it");
    command
        .add_option("--max-frames", args->maxFrames,
                    "Stop after this many frames (else the course's length and two minutes)")
        ->check(CLI::PositiveNumber);
    command
        .add_option("--replay", args->replay,
                    "Play back the hits of a replay file, with its course and settings")
        ->check(CLI::ExistingFile);
    command.add_option("--save-replay", args->saveReplay, "Write the replay of this play to FILE");
    command.add_option("--theme", args->theme, "Chart folder whose theme is used (else the built-in theme)");
    command.add_option("--from-measure", args->fromMeasure, "Practise from measure M (the first is 1)")
        ->check(CLI::PositiveNumber);
    command
        .add_option("--loop", args->loop,
                    "Practise measures A to B over and over, each after a measure's lead-in")
        ->check(CLI::Validator(
            [](std::string& text) {
                return Practice::parseLoop(text) ? std::string() : "expected A:B, measures from 1";
            },
            "A:B"));
    command.add_option("--loops", args->loops, "Passes of the loop played (1)")
        ->check(CLI::Range(1, 1000))
        ->needs("--loop");
    command.add_option("--speed", args->speed, "Practise at this speed: 0.5 to 1.5 in steps of 0.05")
        ->check(CLI::Validator(
            [](std::string& text) {
                double speed = 0.0;
                return parseNumber(text, speed) && Practice::onStep(speed)
                           ? std::string()
                           : std::string("expected 0.5 to 1.5 in steps of 0.05");
            },
            "S"));
    return [args] { return runPlay(*args); };
}
