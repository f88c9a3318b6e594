#pragma once
// State that outlives a screen: the song library, the song chosen in song select and the totals
// of the last play, plus the tempo that beat-synchronised animations follow.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/ChartMarks.h"
#include "library/ReplayStore.h"
#include "library/SongList.h"
#include "play/DanExams.h"
#include "play/Practice.h"

/// What a dan course's play gave, for its result screen and the tool.
struct DanResult {
    std::vector<std::string> titles;  // per song
    std::vector<DanCounts> songs;     // per song
    std::vector<ExamState> exams;     // the course's, then each song's
    int32_t outcome = DanOutcome::None;
};

class GameData {
  public:
    /// The instance, created on first use with an empty library.
    static GameData* getInstance();
    static void destroyInstance();

    /// Resolves the chart folder on first use (internal storage, else the removable medium,
    /// followed by "/TJA"; created when missing, with the demo songs copied into a new folder),
    /// then reads the theme below it and rebuilds the song library from it. `selectedSong` is
    /// found again by its chart path in the new library, or cleared.
    void checkDirectory();
    /// The same in steps, so a large chart folder does not hold the screens up: `beginCheckDirectory`
    /// resolves the folder, reads the theme and starts reading the library; each
    /// `continueReading` reads on for about `budget` and returns true once the new library has
    /// replaced `songList` (which stays as it was until then).
    void beginCheckDirectory();
    bool continueReading(std::chrono::steady_clock::duration budget);
    /// A library is being read.
    bool isReading() const { return reading_ != nullptr; }
    /// Reorders the library (`SongList::sort`); `selectedSong` follows its song.
    void sortSongList(int order);
    /// The player's favourite charts and the last songs played (newest first, with their course),
    /// read on first use from favourites.json and recent.json in the data folder.
    ChartMarks& favourites();
    ChartMarks& recent();
    /// The replays of the player's plays, kept in "replays" in the data folder.
    ReplayStore& replays();
    /// Songs played that the recently played list keeps.
    static constexpr size_t kRecentLimit = 30;

    /// Nothing else of GameData is persisted; both exist for the screens that call them.
    void save() {}
    void load() {}

    SongList songList;
    Song* selectedSong = nullptr;
    /// The next play is this practice of the selected song's course; the play takes it (and clears it).
    std::optional<PracticeOptions> practice;
    int32_t greatCount = 0;
    int32_t goodCount = 0;
    int32_t badCount = 0;
    int32_t score = 0;
    int32_t rollCount = 0;
    int32_t maxCombo = 0;
    float gauge = 0.0f;
    int32_t crown = Crown::None;
    bool newRecord = false;
    /// The last play was a dan course: its songs and exams (the totals above are its whole).
    bool danPlay = false;
    DanResult dan;
    /// Why the last play's new best could not be written to its hi-score file; empty when it was
    /// written or there was nothing to write.
    std::string bestNotSaved;
    /// The last play's hit errors in ms (clock at the hit − note time), its judgement windows in
    /// ms and whether it drummed itself.
    std::vector<double> hitErrors;
    int32_t greatWindow = 50;
    int32_t goodWindow = 150;
    int32_t badWindow = 210;
    bool autoPlayed = false;
    /// The play screen made next plays this replay back; empty: the player plays.
    std::shared_ptr<const Replay> watching;
    /// The last play's replay (the one watched, when it was watched); empty when there is none.
    std::shared_ptr<const Replay> lastReplay;
    /// The last play was a practice: nothing of it is kept, no offset is offered from it.
    bool practised = false;
    /// The last play was a replay watched: no offset is offered from it (its play offered one).
    bool watchedReplay = false;
    /// True after a play screen was created, until the result or song select screen reacts.
    bool fromPlay = true;
    /// Beats per minute pacing the dancers; the chart's header BPM once a play screen is built.
    float bpm = 150.0f;

  private:
    GameData() = default;
    std::unique_ptr<SongList> reading_;
    /// Points `selectedSong` at the library's song with `chartPath`, or at nothing.
    void findSelectedSong(const std::string& chartPath);
    std::string selectedPath() const { return selectedSong ? selectedSong->path : std::string(); }
    /// `marks`, read from `name` in the data folder when first asked for.
    ChartMarks& marks(std::optional<ChartMarks>& marks, const char* name, size_t limit);

    std::optional<ChartMarks> favourites_;
    std::optional<ChartMarks> recent_;
    std::optional<ReplayStore> replays_;
};
