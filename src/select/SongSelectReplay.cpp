// The course panel's "watch best" row: the best replay kept of a course, played back.

#include <memory>
#include <string>

#include "app/GameData.h"
#include "app/SceneRouter.h"
#include "engine/AudioEngine.h"
#include "play/ReplayFile.h"
#include "play/ReplayWatch.h"
#include "select/SongSelectLayer.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

// Prefers the course last played if this is the last chart and a replay of it is kept; returns -1
// when no offered course has one.
int SongSelectLayer::watchCourseOf(const Song& song) {
    ReplayStore& replays = GameData::getInstance()->replays();
    const Config& config = *Config::getInstance();
    if (config.tk_last_chart == song.path && replays.bestFile(song.path, config.tk_last_course))
        return config.tk_last_course;
    int found = -1;
    // The loop runs to the end, so the last match wins: with courses 0, 1, 3 offered and replays
    // for 0 and 1, the result is 1.
    for (int course : coursesOffered(song))
        if (replays.bestFile(song.path, course)) found = course;
    return found;
}

// A replay can be refused twice, when its file is read and when it is prepared; both show a dialog
// and leave song select as it is.
void SongSelectLayer::watchBest(Song* song, int course) {
    playSound(ThemeReader::getInstance()->donSound);
    const std::optional<std::string> file = GameData::getInstance()->replays().bestFile(song->path, course);
    if (!file) return;
    auto replay = std::make_shared<Replay>();
    std::string error;
    if (!ReplayFile::read(*file, *replay, error)) {
        showDialog(ReplayWatch::messageFor(ReplayWatch::Refusal::ChartUnreadable, *file + ": " + error));
        return;
    }
    const ReplayWatch::Refusal refusal = ReplayWatch::prepare(*replay, error);
    if (refusal != ReplayWatch::Refusal::None) {
        showDialog(ReplayWatch::messageFor(refusal, error));
        return;
    }
    // Reached only once the replay is accepted, so a refusal leaves the preview playing. The id is
    // cleared because stopAll ends the sound it named.
    previewId = -1;
    engine::AudioEngine::stopAll();
    GameData::getInstance()->selectedSong = song;
    SceneRouter::watchFromSongSelect(std::move(replay));
}
