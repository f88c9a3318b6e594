/*
 * Declares the launcher's command-line options and checks the rules that tie them together.
 * addLaunchOptions() binds each option to a field of LaunchOptions and lets the parser refuse bad
 * single values. Once the line is parsed, finishLaunchOptions() looks at combinations, reads the
 * screenshot pairs and makes the paths absolute. It must run after parsing, since it asks the
 * parser which options were given, and it returns the first broken rule as text.
 */
#include "host/LaunchOptions.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "play/Practice.h"

namespace host {

void addLaunchOptions(CommandLine& line, LaunchOptions& options) {
    CLI::App& app = line.app();
    app.add_flag("--headless", options.headless, "Run without a window, in virtual time");
    app.add_option("--frames", options.frames, "Frames a headless run draws (1/FPS s each)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--fps", options.fps, "Frames per second of a headless run's virtual time (60)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--screenshot", options.screenshot, "PNG file for the last headless frame");
    app.add_option("--input", options.input, "Input script of a headless run, one event a line");
    // Kept so that CHART and --replay below can exclude it. CHART writes to the same field, so
    // with both given one chart would silently replace the other.
    CLI::Option* play =
        app.add_option("--play", options.play, "Chart to play at once")->check(CLI::ExistingFile);
    // A file manager opens a chart with the program and the file's path alone.
    app.add_option("CHART", options.play, "Chart to play at once, as with --play")
        ->check(CLI::ExistingFile)
        ->excludes(play);
    // The transformer turns a name into its number before the range check, whatever its case:
    // "Oni" becomes "3". Other text passes through unchanged, so "3" is accepted while "7" fails
    // the range. The default of -1 cannot be typed for the same reason.
    app.add_option("--course", options.course,
                   "Course of --play: 0 easy, 1 normal, 2 hard, 3 oni, 4 edit, 5 tower, 6 dan (or its name)")
        ->transform(CLI::Transformer(std::map<std::string, std::string>{{"easy", "0"},
                                                                        {"normal", "1"},
                                                                        {"hard", "2"},
                                                                        {"oni", "3"},
                                                                        {"edit", "4"},
                                                                        {"tower", "5"},
                                                                        {"dan", "6"}},
                                     CLI::ignore_case))
        ->check(CLI::Range(0, 6));
    app.add_flag("--auto", options.autoPlay, "Let --play drum by itself");
    app.add_option("--replay", options.replay,
                   "Replay file to watch at once (its chart, course and settings)")
        ->check(CLI::ExistingFile)
        ->excludes(play);
    app.add_option("--from-measure", options.fromMeasure, "Practise --play from measure M (the first is 1)")
        ->check(CLI::PositiveNumber);
    // A validator answers with an empty string for good text. The loop is stored as typed and
    // parsed again when the practice is set up.
    app.add_option("--loop", options.loop, "Practise measures A to B of --play over and over")
        ->check(CLI::Validator(
            [](std::string& text) {
                return Practice::parseLoop(text) ? std::string() : "expected A:B, measures from 1";
            },
            "A:B"));
    app.add_option("--speed", options.speed, "Practise --play at this speed: 0.5 to 1.5 in steps of 0.05")
        ->check(CLI::Validator(
            [](std::string& text) {
                double speed = 0.0;
                const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), speed);
                // The number must reach the last character, so "1.0x" is refused even though its
                // start parses.
                return failure == std::errc() && end == text.data() + text.size() && Practice::onStep(speed)
                           ? std::string()
                           : std::string("expected 0.5 to 1.5 in steps of 0.05");
            },
            "S"));
    app.add_option("--screenshot-at", options.screenshotsAt,
                   "FRAME:FILE, a PNG file of headless frame FRAME");
    app.add_option("--record-audio", options.recordAudio, "WAV file of everything a headless run plays");
}

namespace {

// An empty path means the option was not given and must stay empty. If the absolute path cannot be
// worked out, the path is kept as typed. The normalising works on the text alone:
// "/work/a/../b.png" becomes "/work/b.png".
std::string absolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string finishLaunchOptions(const CommandLine& line, LaunchOptions& options,
                                std::optional<int> defaultFrames) {
    const CLI::App& app = line.app();
    // count() tells an option that was typed from a field still at its default; "--fps 60" and no
    // --fps leave the same value.
    const bool haveFrames = app.count("--frames") > 0;
    if (!options.headless &&
        (haveFrames || !options.screenshot.empty() || !options.input.empty() || app.count("--fps") > 0))
        return "--frames, --fps, --screenshot and --input go with --headless";
    if (!options.headless && (!options.screenshotsAt.empty() || !options.recordAudio.empty()))
        return "--screenshot-at and --record-audio go with --headless";
    if (options.play.empty() && (app.count("--course") > 0 || options.autoPlay || options.practice()))
        return "--course, --auto, --from-measure, --loop and --speed go with --play";
    // CHART fills `play` as well, and the parser keeps --replay apart only from --play, so this
    // pair is caught here.
    if (!options.replay.empty() && !options.play.empty())
        return "--replay plays its own chart: no CHART with it";
    // Has to come before the screenshot loop, which compares each frame with options.frames.
    if (options.headless && !haveFrames) {
        if (!defaultFrames) return "--headless needs --frames N";
        options.frames = *defaultFrames;
    }
    // Emptied first, so that a second call does not add the pairs twice.
    options.shots.clear();
    for (const std::string& shot : options.screenshotsAt) {
        // The first colon splits, so the file name may hold more of them: "12:C:/a.png" gives
        // frame 12 and "C:/a.png".
        const size_t colon = shot.find(':');
        int frame = 0;
        // Without a colon the range is empty and from_chars fails, so a bare "120" is not taken
        // for a frame.
        const char* end = shot.data() + (colon == std::string::npos ? 0 : colon);
        const auto [stop, error] = std::from_chars(shot.data(), end, frame);
        if (colon == std::string::npos || colon == 0 || error != std::errc() || stop != end || frame < 1 ||
            colon + 1 == shot.size())
            return "--screenshot-at needs FRAME:FILE with a frame from 1, not \"" + shot + "\"";
        if (frame > options.frames)
            return "--screenshot-at frame " + std::to_string(frame) + " is after the last of " +
                   std::to_string(options.frames) + " frames";
        options.shots.emplace_back(frame, shot.substr(colon + 1));
    }
    // Files named on the command line are the working folder's: the game looks names up among its
    // resources, and a chart's music beside the chart.
    for (std::string* path :
         {&options.play, &options.input, &options.screenshot, &options.recordAudio, &options.replay})
        *path = absolutePath(*path);
    // Reached only when all the rules hold; after an error the paths are still as typed.
    for (auto& shot : options.shots) shot.second = absolutePath(shot.second);
    return {};
}

}  // namespace host
