#pragma once
// The genre, song and course lists of song select, nested lists that open in place: a tapped
// genre shows its songs below its row, a tapped song its course panel (stars, clear mark and best
// score per course, then the song's timing offset) while its music plays as a looping preview
// from DEMOSTART. A course row starts play. Tapping an open row, or a back key, closes the
// innermost list. The keyboard and a game pad move a highlight (the row's selected look) over
// the innermost list and choose from it. Above the genres stand the player's favourites and the
// songs recently played; a search field can take the genres' place; a random pick jumps to a
// song; made anew, the lists open on the song last played.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "library/Genre.h"
#include "library/Song.h"
#include "library/SongSearch.h"
#include "select/LazyRowList.h"
#include "select/RandomPick.h"
#include "select/widgets/CustomEditBox.h"
#include "select/widgets/ScrollLayer.h"

struct Genre;

class SongSelectLayer : public engine::Layer, public CustomEditBoxDelegate {
  public:
    static constexpr int kGenreListTag = 10;
    static constexpr int kSongListTag = 11;
    static constexpr int kCoursePanelTag = 12;
    static constexpr int kNoSoundDialogTag = 13;
    static constexpr int kOffsetRowTag = 14;
    static constexpr int kOffsetValueTag = 15;
    /// Width of the practice row, at the left end of the offset row's line.
    static constexpr float kPracticeRowWidth = 124.f;
    static constexpr int kWatchRowTag = 16;

    static engine::RefPtr<SongSelectLayer> create();
    bool init() override;
    ~SongSelectLayer() override;

    void openGenre(int index);
    void closeGenre();
    void openSong(int index);
    void closeSong();

    /// Row builders: each makes a row menu and, when `container` (or `panel`) is given, places it
    /// there.
    engine::RefPtr<my::Menu> createGenreItem(engine::Node* container, int index, const engine::Color3B& color,
                                             const std::string& name);
    engine::RefPtr<my::Menu> createSongItem(engine::Node* container, int index, const engine::Color3B& color,
                                            const std::string& title);
    /// A course row; a course whose parse stops at line `stopLine` (0: none) says so in place
    /// of its stars; without `stars` its level is left to its name (the dan row names its songs).
    engine::RefPtr<my::Menu> createLevelItem(engine::Node* panel, int row, const engine::Color3B& color,
                                             const std::string& name, int level, const HiScore& hiScore,
                                             int stopLine = 0, bool stars = true);
    /// The dan row's text: the course's name, the chart's title, its level and number of songs.
    static std::string danRowName(const Song& song);
    engine::RefPtr<my::Menu> createOffsetItem(engine::Node* panel, int row, const engine::Color3B& color,
                                              Song* song);
    /// The "Practice" row under the course rows, at the left end of the offset row's line (`row`
    /// is theirs): it opens practice on the course row highlighted last, named on it.
    engine::RefPtr<my::Menu> createPracticeItem(engine::Node* panel, int row, const engine::Color3B& color);
    /// The "watch best" row: plays the best replay kept of course `course`.
    engine::RefPtr<my::Menu> createWatchItem(engine::Node* panel, int row, const engine::Color3B& color,
                                             Song* song, int course);
    /// The course whose best replay the course panel of `song` offers: the one last played when
    /// it has one, else the last course offered that has one; −1 when none has.
    static int watchCourseOf(const Song& song);
    /// Watches the best replay kept of `course` of `song`; a broken file or a chart changed since
    /// says so in a dialog.
    void watchBest(Song* song, int course);
    /// Starts the preview of song `index` of the open genre and shows its course panel, fading in
    /// over `fadeTime` seconds.
    void createSongMenu(int index, float fadeTime);

    /// The rows' callbacks: taps, after the tap test of their list.
    void selectGenreItem(engine::Ref* sender, int index);
    void selectSongItem(engine::Ref* sender, int index);
    void selectLevelItem(engine::Ref* sender, int row);
    void selectOffsetItem(engine::Ref* sender, Song* song);
    void selectPracticeItem(engine::Ref* sender);

    /// Stores the entered offset, read with a decimal point in any locale (text that is not a
    /// number gives 0, an empty text 0) and writes the song's hi-score file unless the value did
    /// not change.
    void editBoxReturn(CustomEditBox* box) override;
    /// Rebuilds the course panel of the open song (new best scores) and restarts its preview.
    void updateScore();
    /// Restarts the preview from DEMOSTART when it ends.
    void audioFinishCallback(int audioId, const std::string& path);

    void onEnter() override;
    void onExit() override;

    /// Star slots of the course panel's row `row` (0 first): 5, 7, 8, 10, and 10 for a fifth row.
    static int starSlots(int row);
    /// The localised name of course `course` (0 to 5) for the current font setting.
    static std::string courseName(int course);
    /// The text of a genre's or a song's row: its name, or its folder's or file's name when the
    /// name is empty, so no row is blank.
    static std::string rowText(const Genre& genre);
    static std::string rowText(const Song& song);

    /// The lists, outermost first: the genres, the songs of the open genre, the course panel.
    enum class List { Genres, Songs, Courses };
    /// The innermost open list.
    List innermostList() const;
    /// Rows of the innermost list (the course panel counts its offset row).
    int rowCount() const;
    /// The highlighted row of the innermost list.
    int getHighlight() const { return highlight; }
    /// Moves the highlight to `row` (limited to the list) and scrolls it into view.
    void setHighlight(int row);
    /// What Return does: opens, closes or starts the highlighted row.
    void chooseHighlighted();
    /// What the back key does: closes the innermost open list; false when none is open.
    bool closeInnermost();

    /// Opens the search field at the top with the last text typed (every song for an empty
    /// one) and takes typed text; while open, gives the field the keys again.
    void openSearch();
    /// Closes the search and shows the lists as they were when it opened.
    void closeSearch();
    /// Adds typed text to the open search field and filters the results again.
    void typeSearchText(const std::string& text);
    /// Deletes the last character of the search text.
    void eraseSearchText();
    /// Leaves the field for the results, the first one highlighted.
    void enterSearchResults();
    bool isSearching() const { return searching_; }

    /// Remembers the open song, and the course of the highlighted row, as the place to open on
    /// when song select is made anew (the settings may rebuild it).
    void rememberOpenSong();
    /// Makes the lists above the genres again (a play may have added to them), the lists kept
    /// where they are.
    void refreshShelves();
    /// Marks the highlighted song (or the open one) as a favourite, or no longer; the Favourites
    /// list at the top follows.
    void toggleFavourite();
    /// A random song of the open list, else of the whole library (its genre opened): the
    /// highlight rolls over a few rows onto it and its course panel opens.
    void pickRandom();
    bool isRolling() const { return roll_.steps > 0; }
    RandomPick& randomPick() { return randomPick_; }

    /// Lists shown above the genres: "Favourites" and "Recently played", while they hold songs.
    struct Shelf {
        std::string name;
        engine::Color3B color;
        std::vector<Song*> songs;
        std::vector<int> courses;  // the course played, by song (recently played only)
    };
    const std::vector<Shelf>& shelves() const { return shelves_; }
    int shelfCount() const { return int(shelves_.size()); }
    /// Whether the field takes the keys (typing) rather than the results list.
    bool isTypingSearch() const { return searching_ && typing_; }
    const std::string& searchText() const { return searchText_; }
    /// The songs the search shows, in order.
    const std::vector<Song*>& shownSongs() const { return openSongs_; }

    LazyRowList& genreRows() { return genreMenus; }
    LazyRowList& songRows() { return songMenus; }

    bool genreOpen = false;
    bool songOpen = false;
    int32_t genreIndex = 0;
    int32_t songIndex = 0;
    int32_t previewId = -1;
    float previewStart = 0.f;
    std::unique_ptr<CustomEditBox> offsetEditBox;
    LazyRowList genreMenus;
    LazyRowList songMenus;

  protected:
    SongSelectLayer() = default;

  private:
    /// Per frame: builds the rows that came near the view, drops those that left it, and keeps
    /// the highlight shown.
    void update(float dt) override;
    /// Whether the touch that ended on a row of `list` was a tap, not the end of a drag or fling.
    static bool tapTest(const my::ScrollLayer* list);
    /// The scroll list and the rows of the genres or of the open genre's songs.
    my::ScrollLayer* scrollList(List list) const {
        return list == List::Genres ? genreList_.get() : songList_.get();
    }
    LazyRowList& rowsOf(List list) { return list == List::Genres ? genreMenus : songMenus; }
    void chooseGenre(int index);
    void chooseSong(int index);
    /// Starts course row `row`, as a practice when `practice` is set.
    void chooseCourse(int row, bool practice = false);
    /// Starts play (or practice) of course `course` of `song` through the theme's wipe.
    void startPlay(Song* song, int course, bool practice = false);
    /// The course row the practice row opens becomes `row` when that course can be practised.
    void setPracticeRow(int row);
    /// Moves the rows of a list as a list opens below row `chosen`.
    void animateOpen(my::ScrollLayer* list, LazyRowList& rows, int chosen, float below);
    void animateClose(my::ScrollLayer* list, LazyRowList& rows);
    /// Moves the highlight onto the nearest row in full view of the innermost list.
    void keepHighlightInView();
    /// The container band (bottom, top) in which rows of `list` can be seen.
    void visibleBand(my::ScrollLayer* list, float& bottom, float& top) const;
    engine::MenuItem* highlightedItem() const;
    void showHighlight();
    void playSound(const std::string& path) const;
    /// The message dialog over the screen (one at a time), closed by a tap or a key.
    void showDialog(const std::string& text);
    Genre* openGenreRecord() const;
    /// Song `index` of the open song list, or null.
    Song* songAt(int index) const;
    /// Makes the song list of `openSongs_` below the open row, fading in over `fadeTime` seconds.
    void showSongList(float fadeTime);
    /// Replaces the genre list by one of `count` rows made by `factory`, scrolled to its top.
    void showGenreList(int count, LazyRowList::Factory factory);
    void showLibraryGenres();
    /// Removes the song list at once, without its fade.
    void dropSongList();
    /// Closes the open song and list at once and shows the library's genres again.
    void remakeLibraryGenres();
    /// The shelves from the favourites and the recently played, songs found by chart path.
    void makeShelves();
    /// The row of song `index` of the open list: its title, a star for a favourite, the course
    /// played in the recently played list.
    engine::RefPtr<my::Menu> makeSongRow(int index);
    /// Whether `song`'s music file (or a stand-in the music search finds) is there; asked once.
    bool hasMusic(const Song& song);
    /// The keys of the search (opening it; while typing, every key): true when taken.
    bool searchKey(engine::KeyCode key, bool pressed);
    /// Finds the songs for the search text again and shows them below the field.
    void refreshSearch();
    /// Ends the lists' running moves and fades at once, as if they had run to their end.
    void settleLists();
    /// The lists as the player left them, for going back there.
    struct Place {
        bool genreOpen = false;
        bool songOpen = false;
        int genreIndex = 0;
        int songIndex = 0;
        int highlight = 0;
        float genreOffset = 0.f;
        int shelves = 0;  // shelves above the genres then
    };
    Place place() const;
    void restorePlace(const Place& place);
    /// The course kinds `song`'s panel offers, one row each, in order.
    static std::vector<int> coursesOffered(const Song& song);
    /// The course kind of course row `row` of `song`'s panel (easy when there is no such row).
    static int courseOfRow(const Song& song, int row);
    /// The course row of course kind `course` in `song`'s panel: one row per course offered
    /// before it.
    static int rowOfCourse(const Song& song, int course);
    /// Opens the genre and song of tk_last_chart with the course row of tk_last_course
    /// highlighted, when the library holds that chart; false when it does not.
    bool openLastPlayed();
    /// A song played that was not remembered (the library changed since): its genre's row.
    void highlightGenreOfSelectedSong();
    void onKey(engine::KeyCode key, bool pressed, engine::Event* event);
    /// Moves the highlight again while a move key is held (the window reports no key repeats).
    void repeatHeldMove(float dt);

    int highlight = 0;
    // The songs of the open list (a genre's or the search's) and the colour of their rows.
    std::vector<Song*> openSongs_;
    std::vector<int> openCourses_;  // the course played of each, in the recently played list
    std::vector<Shelf> shelves_;
    std::unordered_map<const Song*, bool> musicFound_;
    RandomPick randomPick_;
    struct Roll {
        int target = -1;  // the song row it ends on
        int steps = 0;    // rows still to go
        float wait = 0.f;
    };
    Roll roll_;
    /// Moves the roll on by `dt` seconds; opens the picked song when it arrives.
    void rollOn(float dt);
    engine::Color3B openColor_{255, 0, 0};
    engine::RefPtr<my::ScrollLayer> genreList_;
    engine::RefPtr<my::ScrollLayer> songList_;   // null while no genre is open
    engine::RefPtr<engine::Layer> coursePanel_;  // null while no song is open
    // The offset row's value text, in its normal and its selected look.
    std::vector<engine::RefPtr<engine::Label>> offsetValues_;
    Song* offsetSong_ = nullptr;  // whose offset the edit box is entering
    engine::RefPtr<engine::MenuItem> shownHighlight_;
    std::vector<engine::RefPtr<my::Menu>> courseMenus_;  // the course panel's rows, offset row last
    int courseRows_ = 0;                                 // course rows at the top of the panel
    int practiceRow_ = -1;                               // the course row practice opens; -1: no practice row
    std::vector<engine::RefPtr<engine::Label>> practiceLabels_;  // the practice row's text, in both looks
    int watchRow_ = -1;                                          // the "watch best" row; −1 when none
    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener_;
    // Keys pressed while on screen. A key let go here after being pressed on the screen before
    // (play, results) is stopped here, so it neither closes a list nor asks to quit.
    std::set<engine::KeyCode> pressed_;
    struct HeldMove {
        engine::KeyCode key = engine::KeyCode::None;
        int step = 0;
        float held = 0.f;  // seconds since it went down
        float next = 0.f;  // when it moves again
    };
    HeldMove heldMove_;
    engine::RefPtr<engine::EventListenerCustom> backgroundListener_;
    engine::RefPtr<engine::EventListenerCustom> foregroundListener_;
    engine::RefPtr<engine::EventListenerCustom> textListener_;
    bool searching_ = false;
    bool typing_ = false;
    std::string searchText_;
    std::unique_ptr<SongSearch> search_;  // made when the search first opens
    Place beforeSearch_;
};
