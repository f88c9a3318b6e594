// play: one course played headless by the play screen, frames of virtual time without drawing.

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
constexpr int kMaxFrames = 20 * 60 * kFramesPerSecond;

struct PlayArguments {
    std::string chart;
    std::string course;
    bool autoPlay = false;
    std::string script;
    std::vector<std::string> settings;
    uint32_t seed = 1;
    bool save = false;
    std::string theme;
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

void writeResult(JsonWriter& out, int64_t frames, const PlayLog& log) {
    const GameData& data = *GameData::getInstance();
    out.beginObject();
    out.key("frames").integer(frames);
    out.key("greatCount").integer(data.greatCount);
    out.key("goodCount").integer(data.goodCount);
    out.key("badCount").integer(data.badCount);
    out.key("score").integer(data.score);
    out.key("rollCount").integer(data.rollCount);
    out.key("maxCombo").integer(data.maxCombo);
    out.key("gauge").number(data.gauge);
    out.key("crown").integer(data.crown);
    out.key("newRecord").boolean(data.newRecord);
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
    // As in song select, play starts even when the course stops parsing part way; a course the
    // chart does not have is an error, as song select never offers it.
    const int32_t kind = *parseCourseKind(args.course);
    reader.parseCourse(chart, kind);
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
    game->saveHiScores = args.save;
    PlayLog log(*game);
    director.runWithScene(scene.get());
    director.mainLoop();  // enters the scene; its first update comes with the next frame

    size_t next = 0;
    while (game->frameCount() < kMaxFrames && !game->handedOver && game->state != PlayCore::Leaving) {
        const int64_t frame = game->frameCount() + 1;
        for (; next < script.size() && script[next].frame <= frame; ++next)
            if (script[next].frame == frame) game->onTaikoTouch(script[next].side);
        director.mainLoop();
    }

    JsonWriter out;
    writeResult(out, game->frameCount(), log);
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
    command.add_option("--theme", args->theme, "Chart folder whose theme is used (else the built-in theme)");
    return [args] { return runPlay(*args); };
}
