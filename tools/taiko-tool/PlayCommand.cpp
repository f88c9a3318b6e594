// play: one course played headless by the play screen, frames of virtual time without drawing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChartJson.h"
#include "Commands.h"
#include "JsonWriter.h"
#include "ToolSettings.h"
#include "app/GameData.h"
#include "chart/TjaReader.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "library/Genre.h"
#include "play/DrumSide.h"
#include "play/GameScene.h"
#include "play/PlayLog.h"
#include "play/Runner.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

namespace {

constexpr int kFramesPerSecond = 60;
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
    bool save = false;
    std::string theme;
    int64_t maxFrames = 0;  // 0: the course's length and two minutes
};

struct ScriptHit {
    int64_t frame;
    DrumSide side;
};

// "FRAME SIDE" lines; blank lines are skipped. False with `error` naming the first bad line.
bool readScript(const std::string& path, std::vector<ScriptHit>& hits, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        ScriptHit hit{};
        int side = 0;
        std::string rest;
        if (!(fields >> hit.frame >> side) || (fields >> rest) || hit.frame < 1 ||
            !isDrumSide(hit.side = static_cast<DrumSide>(side))) {
            error = "script line " + std::to_string(number) +
                    ": expected \"FRAME SIDE\" (frame from 1, side 1 to 4)";
            return false;
        }
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ScriptHit& a, const ScriptHit& b) { return a.frame < b.frame; });
    return true;
}

// The frames a play of the course in `reader` may run: until its last record or its music ends,
// whichever is later, and two minutes more.
int64_t frameCap(const TjaReader& reader) {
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
    return static_cast<int64_t>(std::ceil(capMs / 1000.0 * kFramesPerSecond));
}

// What the play reached; a play that reached its result also has its crown and record. A course that stopped
// parsing has no crown: song select does not play it.
void writeResult(JsonWriter& out, const GameScene& game, bool capped, const TjaReader& reader, bool parsed,
                 const PlayLog& log) {
    const GameData& data = *GameData::getInstance();
    out.beginObject();
    out.key("frames").integer(game.frameCount());
    out.key("parsed").boolean(parsed);
    if (!parsed) {
        out.key("stopLine").integer(reader.stopLineNumber);
        out.key("stopText").string(reader.stopLine);
    }
    out.key("capped").boolean(capped);
    out.key("greatCount").integer(game.gauge.counts[0]);
    out.key("goodCount").integer(game.gauge.counts[1]);
    out.key("badCount").integer(game.gauge.counts[2]);
    out.key("score").integer(game.score.total);
    out.key("rollCount").integer(game.rollHits());
    out.key("maxCombo").integer(game.combo.max);
    out.key("gauge").number(std::trunc(game.gauge.value));
    if (game.handedOver && parsed) {
        out.key("crown").integer(data.crown);
        out.key("newRecord").boolean(data.newRecord);
    }
    out.key("events").beginArray();
    for (const PlayLog::Event& event : log.events()) {
        out.beginObject();
        out.key("frame").integer(event.frame);
        out.key("clock").number(event.clock);
        out.key("type").string(PlayLog::typeName(event.type));
        out.key("index").integer(event.index);
        out.key("kind").integer(event.kind);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

int runPlay(const PlayArguments& args) {
    std::vector<ScriptHit> script;
    std::string error;
    if (!args.script.empty() && !readScript(args.script, script, error)) return usageError("play", error);

    Config& config = *Config::getInstance();
    for (const std::string& setting : args.settings) applyPlaySetting(config, setting);
    if (args.autoPlay) config.tk_auto_play = true;

    auto headless = engine::createHeadlessEngine();
    if (!headless) {
        std::fputs("taiko-tool play: no headless renderer\n", stderr);
        return 1;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setBackend(&headless->backend());
    director.setAnimationInterval(1.0 / kFramesPerSecond);
    director.setDrawingEnabled(false);
    // A folder without "theme/default/default.csv" gives the built-in theme.
    ThemeReader::getInstance()->checkDirectory(args.theme.empty() ? std::string("/nonexistent") : args.theme);

    // The song as the library builds it: header and hi-score file.
    GameData& data = *GameData::getInstance();
    // The music is found beside the chart; a relative name would be looked up among the game's
    // own resources and the play would run without music, on another clock.
    const std::string chart = std::filesystem::absolute(args.chart).lexically_normal().string();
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
    const int32_t kind = *parseCourseKind(args.course);
    const bool parsed = reader.parseCourse(chart, kind);
    if (!reader.courseFound) {
        std::fprintf(stderr, "taiko-tool play: %s: no %s course (a section closed by #END)\n",
                     args.chart.c_str(), courseName(kind));
        cleanUp();
        return 1;
    }

    engine::RefPtr<engine::Scene> scene = GameScene::createScene();
    if (!scene) {
        cleanUp();
        return 1;
    }
    auto* game = static_cast<GameScene*>(scene->getChildren().front().get());
    game->saveHiScores = args.save && parsed;
    PlayLog log(*game);
    director.runWithScene(scene.get());
    director.mainLoop();  // enters the scene; its first update comes with the next frame

    const int64_t maxFrames = args.maxFrames > 0 ? args.maxFrames : frameCap(reader);
    size_t next = 0;
    while (game->frameCount() < maxFrames && !game->handedOver && game->state != PlayCore::Leaving) {
        const int64_t frame = game->frameCount() + 1;
        for (; next < script.size() && script[next].frame <= frame; ++next)
            if (script[next].frame == frame) game->onTaikoTouch(script[next].side);
        director.mainLoop();
    }

    JsonWriter out;
    const bool capped = !game->handedOver && game->state != PlayCore::Leaving;
    writeResult(out, *game, capped, reader, parsed, log);
    std::printf("%s\n", out.str().c_str());

    cleanUp();
    return 0;
}

}  // namespace

CommandRun definePlay(CLI::App& command) {
    auto args = std::make_shared<PlayArguments>();
    command.add_option("CHART", args->chart, "Chart file")->required()->check(CLI::ExistingFile);
    addCourseOption(command, args->course);
    command.add_flag("--auto", args->autoPlay, "Automatic play (tk_auto_play)");
    command.add_option("--script", args->script,
                       "Drum hits, one \"FRAME SIDE\" line each (frame 1 is the first)");
    command.add_option("--set", args->settings, "A setting of the reader or of play, KEY=VALUE")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) {
                Config scratch = *Config::getInstance();
                return applyPlaySetting(scratch, text) ? std::string() : "cannot set " + text;
            },
            "KEY=VALUE"));
    command.add_option("--seed", args->seed, "Seed of the random sources");
    command.add_flag("--save", args->save, "Write the hi-score file when the play improved it");
    command
        .add_option("--max-frames", args->maxFrames,
                    "Stop after this many frames (else the course's length and two minutes)")
        ->check(CLI::PositiveNumber);
    command.add_option("--theme", args->theme, "Chart folder whose theme is used (else the built-in theme)");
    return [args] { return runPlay(*args); };
}
