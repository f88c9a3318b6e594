#pragma once
// The genre, song and course lists of song select, nested lists that open in place: a tapped
// genre shows its songs below its row, a tapped song its course panel (stars, clear mark and best
// score per course, then the song's timing offset) while its music plays as a looping preview
// from DEMOSTART. A course row starts play. Tapping an open row, or a back key, closes the
// innermost list. The keyboard and a game pad move a highlight (the row's selected look) over
// the innermost list and choose from it.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "library/Genre.h"
#include "library/Song.h"
#include "select/LazyRowList.h"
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
    /// of its stars.
    engine::RefPtr<my::Menu> createLevelItem(engine::Node* panel, int row, const engine::Color3B& color,
                                             const std::string& name, int level, const HiScore& hiScore,
                                             int stopLine = 0);
    engine::RefPtr<my::Menu> createOffsetItem(engine::Node* panel, int row, const engine::Color3B& color,
                                              Song* song);
    /// Starts the preview of song `index` of the open genre and shows its course panel, fading in
    /// over `fadeTime` seconds.
    void createSongMenu(int index, float fadeTime);

    /// The rows' callbacks: taps, after the tap test of their list.
    void selectGenreItem(engine::Ref* sender, int index);
    void selectSongItem(engine::Ref* sender, int index);
    void selectLevelItem(engine::Ref* sender, int row);
    void selectOffsetItem(engine::Ref* sender, Song* song);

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
    void chooseCourse(int row);
    /// Starts play of course `course` of `song` through the theme's wipe.
    void startPlay(Song* song, int course);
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
    void onKey(engine::KeyCode key, bool pressed, engine::Event* event);
    /// Moves the highlight again while a move key is held (the window reports no key repeats).
    void repeatHeldMove(float dt);

    int highlight = 0;
    engine::RefPtr<my::ScrollLayer> genreList_;
    engine::RefPtr<my::ScrollLayer> songList_;   // null while no genre is open
    engine::RefPtr<engine::Layer> coursePanel_;  // null while no song is open
    // The offset row's value text, in its normal and its selected look.
    std::vector<engine::RefPtr<engine::Label>> offsetValues_;
    Song* offsetSong_ = nullptr;  // whose offset the edit box is entering
    engine::RefPtr<engine::MenuItem> shownHighlight_;
    std::vector<engine::RefPtr<my::Menu>> courseMenus_;  // the course panel's rows, offset row last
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
};
