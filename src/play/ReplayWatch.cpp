/*
 * Checks a replay against its chart and loads the course into the shared TjaReader, where the
 * result stays. The chart's hash is compared first, then the course is parsed under the replay's
 * settings, then music paths are resolved. The first step that fails returns its refusal and an
 * error text, which messageFor turns into what the player reads.
 */
#include "play/ReplayWatch.h"

#include "app/LocalizedString.h"
#include "chart/ChartHash.h"
#include "chart/TjaReader.h"
#include "select/MusicSearch.h"
#include "settings/Config.h"
#include "text/FormatText.h"

namespace {

// The settings the reader takes, put back when the course has been read.
class ReaderSettingsScope {
  public:
    explicit ReaderSettingsScope(Config& config)
        : config_(config), saved_(ReplaySettings::ofReader(config)) {}
    ~ReaderSettingsScope() { saved_.applyToReader(config_); }
    ReaderSettingsScope(const ReaderSettingsScope&) = delete;
    ReaderSettingsScope& operator=(const ReaderSettingsScope&) = delete;

  private:
    Config& config_;
    const ReplaySettings saved_;
};

}  // namespace

ReplayWatch::Refusal ReplayWatch::prepare(const Replay& replay, std::string& error, bool needsMusic) {
    const std::optional<std::string> hash = chartHash(replay.chartPath);
    if (!hash) {
        error = replay.chartPath + ": cannot be read";
        return Refusal::ChartUnreadable;
    }
    if (*hash != replay.chartHash) {
        error = replay.chartPath + ": the chart has changed since the replay was recorded";
        return Refusal::ChartChanged;
    }
    TjaReader& reader = *TjaReader::getInstance();
    {
        Config& config = *Config::getInstance();
        // Has to be made before the replay's settings are applied, because it saves what the
        // config holds at that moment. Its destructor puts them back at the end of this block, and
        // also on the early return below.
        ReaderSettingsScope scope(config);
        replay.settings.applyToReader(config);
        reader.useShuffleSeed(replay.settings.shuffleSeed);
        if (!reader.parseCourse(replay.chartPath, replay.course)) {
            error = replay.chartPath + ": the course played cannot be read";
            return Refusal::ChartUnreadable;
        }
    }
    if (!needsMusic) return Refusal::None;
    bool found = true;
    // Without a song list there is one music file, reader.wave. It is replaced just when the
    // search finds something, so a refused chart keeps the name it gave.
    if (reader.songs.empty()) {
        const std::string music = MusicSearch::find(replay.chartPath, reader.wave);
        found = !music.empty();
        if (found) reader.wave = music;
    }
    for (DanSong& song : reader.songs) {
        song.wave = MusicSearch::find(song.wave, song.wave);
        song.waveFound = !song.wave.empty();
        // One missing song refuses the whole course, yet the loop goes on so that each song gets
        // its own waveFound.
        found = found && song.waveFound;
    }
    if (!found) {
        error = replay.chartPath + ": its music file is missing";
        return Refusal::NoMusic;
    }
    return Refusal::None;
}

std::string ReplayWatch::messageFor(Refusal refusal, const std::string& error) {
    LocalizedString& texts = *LocalizedString::getInstance();
    switch (refusal) {
        case Refusal::None:
            return {};
        case Refusal::ChartChanged:
            return texts.getValueForKey("replay_chart_changed");
        case Refusal::NoMusic:
            return texts.getValueForKey("no_soundfile");
        case Refusal::ChartUnreadable:
            break;
    }
    // An unreadable chart is the case that shows the error text itself.
    return formatText(texts.getValueForKey("replay_unreadable"), {error});
}
