#include "select/SongSelectLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/SceneRouter.h"
#include "chart/TjaReader.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/TextEntryDialog.h"
#include "select/MusicSearch.h"
#include "select/SelectKeys.h"
#include "select/widgets/Dialog.h"
#include "settings/Config.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"
#include "theme/ThemeReader.h"

namespace {

// Slides, fades and the delay before a closed list takes touches again share this length, so they
// end together.
constexpr float kAnimation = 0.3f;
// The genre and song rows are placed with the same 70 in their create methods; the two must change
// together.
constexpr float kRowPitch = 70.f;
constexpr float kViewHeight = 562.f;
// The open genre's row rises to just below the top band, clear of the song list's first row,
// whose title it would otherwise cover.
constexpr float kOpenGenreBelowTop = 3.f;
// Rows are made this far beyond the band they can be seen in, and kept until this far out.
constexpr float kBuildReach = 100.f;
// Larger than the build reach, so a row near the edge is not dropped and made again with each
// small scroll.
constexpr float kKeepReach = 300.f;
// A held move key repeats after this delay, then this often (seconds), like typing keys do.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.05f;

engine::Size winSize() {
    return engine::Director::getInstance().getWinSize();
}

// A chart line for a dialog: at most 40 bytes, cut between characters, with an ellipsis when cut.
std::string shortLine(const std::string& line) {
    constexpr size_t kMost = 40;
    if (line.size() <= kMost) return line;
    size_t end = kMost;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end) + "\u2026";
}

}  // namespace

engine::RefPtr<SongSelectLayer> SongSelectLayer::create() {
    engine::RefPtr<SongSelectLayer> layer(new SongSelectLayer);
    return layer->init() ? layer : nullptr;
}

SongSelectLayer::~SongSelectLayer() {
    if (previewId != -1) engine::AudioEngine::stop(previewId);
}

bool SongSelectLayer::init() {
    if (!Layer::init()) return false;
    previewId = -1;
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    backgroundListener_ =
        engine::EventListenerCustom::create("event_come_to_background", [this](engine::EventCustom*) {
            if (Config::getInstance()->tk_sound_engine == 1 && previewId != -1)
                engine::AudioEngine::pause(previewId);
        });
    foregroundListener_ =
        engine::EventListenerCustom::create("event_come_to_foreground", [this](engine::EventCustom*) {
            if (Config::getInstance()->tk_sound_engine == 1 && previewId != -1)
                engine::AudioEngine::resume(previewId);
        });
    dispatcher.addEventListenerWithFixedPriority(backgroundListener_.get(), -1, this);
    dispatcher.addEventListenerWithFixedPriority(foregroundListener_.get(), -1, this);

    textListener_ =
        engine::EventListenerCustom::create(engine::kTextTypedEvent, [this](engine::EventCustom* e) {
            if (const auto* text = static_cast<const std::string*>(e->getUserData())) typeSearchText(*text);
        });
    dispatcher.addEventListenerWithFixedPriority(textListener_.get(), -1, this);

    showLibraryGenres();
    scheduleUpdate();
    if (!openLastPlayed()) highlightGenreOfSelectedSong();
    return true;
}

void SongSelectLayer::highlightGenreOfSelectedSong() {
    const Song* played = GameData::getInstance()->selectedSong;
    if (!played) return;
    const auto& genres = GameData::getInstance()->songList.genres;
    for (size_t g = 0; g < genres.size(); ++g) {
        const auto& songs = genres[g].songs;
        if (!songs.empty() && played >= songs.data() && played < songs.data() + songs.size())
            setHighlight(shelfCount() + int(g));
    }
}

void SongSelectLayer::showGenreList(int count, LazyRowList::Factory factory) {
    if (genreList_) genreList_->removeFromParent();
    auto container = engine::Node::create();
    container->setContentSize({720.f, float(count) * kRowPitch});
    genreMenus.reset(container.get(), count, {320.f, -35.f}, kRowPitch, std::move(factory));
    auto list = my::ScrollLayer::create({640.f, kViewHeight}, container.get());
    list->setContentOffset({0.f, kViewHeight - container->getContentSize().height});
    list->setDirection(my::ScrollLayer::Direction::VERTICAL);
    const engine::Size win = winSize();
    list->setPosition(win.width / 2.f - 320.f, win.height / 2.f - 281.f);
    list->clippingToBounds = false;
    addChild(list.get(), 2, kGenreListTag);
    genreList_ = list;
    update(0.f);
}

void SongSelectLayer::showLibraryGenres() {
    makeShelves();
    const auto& genres = GameData::getInstance()->songList.genres;
    showGenreList(shelfCount() + int(genres.size()), [this](int i) {
        if (i < shelfCount()) {
            const Shelf& shelf = shelves_[size_t(i)];
            return createGenreItem(nullptr, i, shelf.color, shelf.name);
        }
        const Genre& genre = GameData::getInstance()->songList.genres[size_t(i - shelfCount())];
        return createGenreItem(nullptr, i, genre.genreColor, rowText(genre));
    });
}

Song* SongSelectLayer::songAt(int index) const {
    return index >= 0 && size_t(index) < openSongs_.size() ? openSongs_[size_t(index)] : nullptr;
}

Genre* SongSelectLayer::openGenreRecord() const {
    auto& genres = GameData::getInstance()->songList.genres;
    const int index = genreIndex - shelfCount();
    if (searching_ || index < 0 || size_t(index) >= genres.size()) return nullptr;
    return &genres[size_t(index)];
}

void SongSelectLayer::playSound(const std::string& path) const {
    if (path.empty()) return;
    engine::SimpleAudioEngine::getInstance().playEffect(path, false, 1.f, 0.f, 1.f);
}

// Lists ----------------------------------------------------------------------------------------------

void SongSelectLayer::visibleBand(my::ScrollLayer* list, float& bottom, float& top) const {
    // The band is in the container's coordinates, where the rows are placed. With the container at
    // −138 and a view of 562, a clipped list without extension shows 138 to 700.
    const float containerY = list->getContainer()->getPositionY();
    if (list->clippingToBounds) {
        bottom = -containerY;
        top = list->getViewSize().height + list->clipExtension.height - containerY;
    } else {
        // An unclipped list can be seen anywhere on the screen.
        const engine::Vec2 origin = list->convertToNodeSpace({0.f, 0.f});
        bottom = origin.y - containerY;
        top = origin.y + winSize().height - containerY;
    }
}

void SongSelectLayer::update(float dt) {
    float bottom = 0.f, top = 0.f;
    if (genreList_) {
        visibleBand(genreList_.get(), bottom, top);
        genreMenus.update(bottom, top, kBuildReach, kKeepReach);
    }
    if (songList_) {
        visibleBand(songList_.get(), bottom, top);
        songMenus.update(bottom, top, kBuildReach, kKeepReach);
    }
    repeatHeldMove(dt);
    rollOn(dt);
    keepHighlightInView();
    showHighlight();
}

void SongSelectLayer::keepHighlightInView() {
    // A list scrolled by the wheel or a drag takes the highlight along, so that the keys never
    // choose a row out of sight.
    const List list = innermostList();
    if (list == List::Courses) return;
    const my::ScrollLayer* scroll = scrollList(list);
    LazyRowList& rows = rowsOf(list);
    if (!scroll || highlight < 0 || highlight >= rows.size()) return;
    const float containerY = scroll->getContainer()->getPositionY();
    const float view = scroll->getViewSize().height;
    auto centre = [&](int row) { return rows.restingPlace(row).y + containerY; };
    while (highlight + 1 < rows.size() && centre(highlight) + 30.f > view + 0.5f) ++highlight;
    while (highlight > 0 && centre(highlight) - 30.f < -0.5f) --highlight;
}

void SongSelectLayer::repeatHeldMove(float dt) {
    if (heldMove_.step == 0) return;
    // A dialog takes the keys, and with them the release that would end the repeat.
    if (getParent()) {
        // The search is among the parent's children because chooseCourse adds its dialog there,
        // beside this layer.
        for (const auto& child : getParent()->getChildren()) {
            if (dynamic_cast<Dialog*>(child.get())) {
                heldMove_ = {};
                return;
            }
        }
    }
    heldMove_.held += dt;
    while (heldMove_.held >= heldMove_.next) {
        // `next` must advance before setHighlight, which calls `update` and so comes back here
        // with a `dt` of 0. Left as it was, the condition would still hold and the calls would
        // nest without end. A long frame catches up with several steps.
        heldMove_.next += kRepeatInterval;
        setHighlight(highlight + heldMove_.step);
    }
}

// Slides the chosen row until its centre is `below` under the top of the view, the rows before it
// 100 further up and the rows after it far down. The distances are stored with setShift for
// animateClose to undo.
void SongSelectLayer::animateOpen(my::ScrollLayer* list, LazyRowList& rows, int chosen, float below) {
    const engine::Vec2 c = list->getContainer()->getPosition();
    const float V = list->getViewSize().height;
    const float m = rows.position(chosen).y;
    // With V 562, container at −138, row at 400 and `below` 3, the centre is at 262 in the view
    // and d is 297, which brings it to 559. The cut to a whole number lets the distance be kept as
    // an integer and undone exactly.
    const int d = int(-m - (c.y - V) - below);
    for (int k = 0; k < rows.size(); ++k) {
        const int distance = k < chosen ? d + 100 : k == chosen ? d : d - 800;
        if (my::Menu* row = rows.row(k)) {
            row->runAction(
                engine::EaseSineOut::create(engine::MoveBy::create(kAnimation, {0.f, float(distance)}).get())
                    .get());
        }
        // Set for rows without a menu too, so that a row made while the list is open can take its
        // shifted place.
        rows.setShift(k, distance);
    }
    // An open list must not scroll, or the chosen row would leave its place; animateClose turns
    // touches on again.
    list->setTouchEnabled(false);
}

void SongSelectLayer::animateClose(my::ScrollLayer* list, LazyRowList& rows) {
    float bottom = 0.f, top = 0.f;
    visibleBand(list, bottom, top);
    for (int k = 0; k < rows.size(); ++k) {
        // Rows coming back into sight are made where they stand, so they slide in.
        if (!rows.row(k) && LazyRowList::near(rows.restingPlace(k).y, bottom, top, kBuildReach))
            rows.build(k);
        if (my::Menu* row = rows.row(k)) {
            const float back = -float(rows.shift(k));
            row->runAction(
                engine::EaseSineOut::create(engine::MoveBy::create(kAnimation, {0.f, back}).get()).get());
        }
        rows.setShift(k, 0);
    }
    // The action runs on the list itself, so the list is there when it ends.
    list->runAction(
        engine::Sequence::create(engine::DelayTime::create(kAnimation),
                                 engine::CallFunc::create([list] { list->setTouchEnabled(true); }))
            .get());
}

void SongSelectLayer::openGenre(int index) {
    animateOpen(genreList_.get(), genreMenus, index, kOpenGenreBelowTop);
    genreIndex = index;
    openSongs_.clear();
    openCourses_.clear();
    if (Genre* genre = openGenreRecord()) {
        openColor_ = genre->genreColor;
        for (Song& song : genre->songs) openSongs_.push_back(&song);
    } else if (index >= 0 && index < shelfCount() && !searching_) {
        openColor_ = shelves_[size_t(index)].color;
        openSongs_ = shelves_[size_t(index)].songs;
        openCourses_ = shelves_[size_t(index)].courses;
    }
    showSongList(kAnimation);
}

void SongSelectLayer::showSongList(float fadeTime) {
    if (openSongs_.empty()) return;
    auto container = engine::Node::create();
    container->setContentSize({640.f, float(openSongs_.size()) * kRowPitch});
    container->setCascadeOpacityEnabled(true);
    songMenus.reset(container.get(), int(openSongs_.size()), {335.f, -35.f}, kRowPitch,
                    [this](int i) { return makeSongRow(i); });
    auto list = my::ScrollLayer::create({640.f, kViewHeight}, container.get());
    list->setContentOffset({0.f, kViewHeight - container->getContentSize().height});
    list->setDirection(my::ScrollLayer::Direction::VERTICAL);
    const engine::Size win = winSize();
    list->setPosition(win.width / 2.f - 320.f, win.height / 2.f - 320.f);
    list->clipExtension = {0.f, 60.f};
    if (fadeTime > 0.f) {
        list->setOpacity(0);
        list->runAction(engine::FadeTo::create(fadeTime, 255).get());
    }
    addChild(list.get(), 1, kSongListTag);
    songList_ = list;
    float bottom = 0.f, top = 0.f;
    visibleBand(list.get(), bottom, top);
    songMenus.update(bottom, top, kBuildReach, kKeepReach);
}

void SongSelectLayer::closeGenre() {
    animateClose(genreList_.get(), genreMenus);
    if (songList_) {
        songList_->setTag(INVALID_TAG);
        songList_->runAction(
            engine::Sequence::create(engine::FadeTo::create(kAnimation, 0), engine::RemoveSelf::create())
                .get());
        songList_ = nullptr;
    }
    // The fading list keeps its rows; the next genre starts a list of its own.
    songMenus = LazyRowList();
}

void SongSelectLayer::dropSongList() {
    if (songList_) songList_->removeFromParent();
    songList_ = nullptr;
    songMenus = LazyRowList();
}

void SongSelectLayer::remakeLibraryGenres() {
    if (songOpen) closeSong();
    songOpen = false;
    dropSongList();
    genreOpen = false;
    showLibraryGenres();
}

void SongSelectLayer::openSong(int index) {
    if (songList_) animateOpen(songList_.get(), songMenus, index, 35.f);
    createSongMenu(index, kAnimation);
}

void SongSelectLayer::closeSong() {
    previewId = -1;
    engine::AudioEngine::stopAll();
    if (songList_) animateClose(songList_.get(), songMenus);
    if (coursePanel_) {
        coursePanel_->setTag(INVALID_TAG);
        coursePanel_->runAction(
            engine::Sequence::create(engine::FadeTo::create(kAnimation, 0), engine::RemoveSelf::create())
                .get());
        coursePanel_ = nullptr;
    }
    courseMenus_.clear();
    offsetValues_.clear();
}

void SongSelectLayer::createSongMenu(int index, float fadeTime) {
    Song* open = songAt(index);
    if (!open) return;
    Song& song = *open;
    songIndex = index;
    previewStart = song.demoStart;
    previewId = -1;
    engine::AudioEngine::stopAll();

    std::string music = MusicSearch::find(song.path, song.wave);
    if (music.empty()) music = song.wave;
    const float volume = float(Config::getInstance()->tk_music_volume) / 100.f;
    previewId = engine::AudioEngine::play2d(music, false, volume);
    if (previewId != engine::AudioEngine::INVALID_AUDIO_ID) {
        engine::AudioEngine::setCurrentTime(previewId, previewStart);
        engine::AudioEngine::setFinishCallback(
            previewId, [this](int id, const std::string& path) { audioFinishCallback(id, path); });
    }

    auto panel = engine::Layer::create();
    panel->setCascadeOpacityEnabled(true);
    if (fadeTime > 0.f) {
        panel->setOpacity(0);
        panel->runAction(engine::FadeTo::create(fadeTime, 255).get());
    }
    const engine::Size win = winSize();
    panel->setPosition(win.width / 2.f - 320.f, win.height / 2.f + 167.f);
    addChild(panel.get(), 3, kCoursePanelTag);
    coursePanel_ = panel;

    courseMenus_.clear();
    offsetValues_.clear();
    practiceLabels_.clear();
    practiceRow_ = -1;
    const std::array<int32_t, CourseKind::Count> stops = TjaReader::courseStopLines(song.path);
    int row = 0;
    for (int course : coursesOffered(song)) {
        const size_t k = size_t(course);
        // The dan row's best outcome (failed, passed, passed gold) shows as the played, cleared
        // and soul full marks.
        const bool dan = course == CourseKind::Dan;
        courseMenus_.emplace_back(createLevelItem(panel.get(), row, openColor_,
                                                  dan ? danRowName(song) : courseName(course), song.levels[k],
                                                  song.hiScores[k], stops[k], !dan));
        ++row;
    }
    courseRows_ = row;
    // A dan course plays several songs in a row and is not practised.
    const std::vector<int> offered = coursesOffered(song);
    const auto practised =
        std::find_if(offered.begin(), offered.end(), [](int course) { return course != CourseKind::Dan; });
    if (practised != offered.end()) {
        practiceRow_ = int(practised - offered.begin());
        // On the offset row's line, so that five courses still leave both in view.
        courseMenus_.emplace_back(createPracticeItem(panel.get(), row, openColor_));
        setPracticeRow(practiceRow_);
        setPracticeRow(rowOfCourse(song, Config::getInstance()->tk_last_course));
    }
    watchRow_ = -1;
    // Between the practice and the offset rows, on their line.
    if (const int watched = watchCourseOf(song); watched >= 0) {
        watchRow_ = int(courseMenus_.size());
        courseMenus_.emplace_back(createWatchItem(panel.get(), row, openColor_, &song, watched));
    }
    courseMenus_.emplace_back(createOffsetItem(panel.get(), row, openColor_, &song));
    panel->setContentSize({640.f, float(row + 1) * kRowPitch});
}

void SongSelectLayer::updateScore() {
    if (!songOpen) return;
    if (coursePanel_) {
        coursePanel_->setTag(INVALID_TAG);
        coursePanel_->removeFromParent();
        coursePanel_ = nullptr;
    }
    createSongMenu(songIndex, 0.f);
}

void SongSelectLayer::audioFinishCallback(int audioId, const std::string& path) {
    // A callback for a sound that is no longer the preview is ignored. For the current one the
    // music starts again at the demo position, so the preview loops until the song is closed.
    if (audioId != previewId) return;
    const float volume = float(Config::getInstance()->tk_music_volume) / 100.f;
    previewId = engine::AudioEngine::play2d(path, false, volume);
    if (previewId == engine::AudioEngine::INVALID_AUDIO_ID) return;
    engine::AudioEngine::setCurrentTime(previewId, previewStart);
    engine::AudioEngine::setFinishCallback(
        previewId, [this](int id, const std::string& file) { audioFinishCallback(id, file); });
}

// Choosing -------------------------------------------------------------------------------------------

bool SongSelectLayer::tapTest(const my::ScrollLayer* list) {
    if (!list) return false;
    return list->velocity.y >= -0.5f && list->velocity.y <= 0.5f &&
           std::fabs(list->touchPoint.y - list->touchBeganPoint.y) <= 50.f;
}

void SongSelectLayer::selectGenreItem(engine::Ref*, int index) {
    if (tapTest(genreList_.get())) chooseGenre(index);
}

void SongSelectLayer::selectSongItem(engine::Ref*, int index) {
    if (tapTest(songList_.get())) chooseSong(index);
}

void SongSelectLayer::chooseGenre(int index) {
    const ThemeReader* theme = ThemeReader::getInstance();
    if (searching_) {
        playSound(theme->kaSound);
        closeSearch();
        return;
    }
    if (genreOpen) {
        playSound(theme->kaSound);
        if (songOpen) {
            closeSong();
            songOpen = false;
        }
        closeGenre();
        genreOpen = false;
        highlight = genreIndex;
    } else {
        // Opening measures the rows where they stand: not while they still slide back.
        if (genreMenus.isMoving()) return;
        playSound(theme->donSound);
        openGenre(index);
        genreOpen = true;
        highlight = 0;
    }
}

void SongSelectLayer::chooseSong(int index) {
    const ThemeReader* theme = ThemeReader::getInstance();
    if (songOpen) {
        playSound(theme->kaSound);
        closeSong();
        songOpen = false;
        highlight = songIndex;
    } else {
        if (songMenus.isMoving()) return;
        playSound(theme->donSound);
        openSong(index);
        songOpen = true;
        highlight = 0;
        // A recently played song opens on the course played.
        const Song* song = songAt(index);
        if (song && size_t(index) < openCourses_.size() && openCourses_[size_t(index)] >= 0)
            highlight = rowOfCourse(*song, openCourses_[size_t(index)]);
    }
}

void SongSelectLayer::selectLevelItem(engine::Ref*, int row) {
    chooseCourse(row);
}

void SongSelectLayer::selectPracticeItem(engine::Ref*) {
    if (practiceRow_ >= 0) chooseCourse(practiceRow_, true);
}

void SongSelectLayer::setPracticeRow(int row) {
    const Song* song = songAt(songIndex);
    if (practiceRow_ < 0 || !song || row < 0 || row >= courseRows_ ||
        courseOfRow(*song, row) == CourseKind::Dan)
        return;
    practiceRow_ = row;
    const std::string text = courseName(courseOfRow(*song, row));
    for (const auto& label : practiceLabels_) {
        label->setString(text);
        label->setScaleX(1.f);
        const float width = label->getContentSize().width;
        if (width > kPracticeRowWidth - 12.f) label->setScaleX((kPracticeRowWidth - 12.f) / width);
    }
}

void SongSelectLayer::chooseCourse(int row, bool practice) {
    playSound(ThemeReader::getInstance()->donSound);
    Song* open = songAt(songIndex);
    if (!open) return;
    Song& song = *open;
    const int course = courseOfRow(song, row);
    if (practice && course == CourseKind::Dan) return;
    TjaReader* reader = TjaReader::getInstance();
    LocalizedString& texts = *LocalizedString::getInstance();
    if (!reader->parseCourse(song.path, course) && reader->courseFound) {
        // Half a chart would play as if it were whole.
        showDialog(formatText(texts.getValueForKey("course_unreadable_info"),
                              {std::to_string(reader->stopLineNumber), shortLine(reader->stopLine)}));
        return;
    }
    // A dan course plays each song's music; every one must be there.
    bool found = true;
    if (reader->songs.empty()) {
        const std::string music = MusicSearch::find(song.path, reader->wave);
        found = !music.empty();
        if (found) reader->wave = music;
    }
    for (DanSong& played : reader->songs) {
        played.wave = MusicSearch::find(played.wave, played.wave);
        played.waveFound = !played.wave.empty();
        found = found && played.waveFound;
    }
    if (!found) {
        showDialog(texts.getValueForKey("no_soundfile"));
        return;
    }
    startPlay(&song, course, practice);
}

void SongSelectLayer::showDialog(const std::string& text) {
    if (!getParent() || getParent()->getChildByTag(kNoSoundDialogTag)) return;
    auto dialog = Dialog::create(
        text,
        [this](engine::Ref*) {
            if (auto* shown = dynamic_cast<Dialog*>(getParent()->getChildByTag(kNoSoundDialogTag)))
                shown->fadeOut(kAnimation);
        },
        {});
    dialog->fadeIn(kAnimation);
    getParent()->addChild(dialog.get(), 1000, kNoSoundDialogTag);
}

std::vector<int> SongSelectLayer::coursesOffered(const Song& song) {
    // The tower course is offered only by a chart that has nothing else to play; a dan course
    // comes last.
    const bool towerOnly = song.levels[CourseKind::Tower] > 0 &&
                           std::all_of(song.levels.begin(), song.levels.begin() + CourseKind::Tower,
                                       [](int32_t level) { return level <= 0; });
    std::vector<int> courses;
    for (int course = 0; course < (towerOnly ? CourseKind::Tower + 1 : CourseKind::Tower); ++course)
        if (song.levels[size_t(course)] > 0) courses.push_back(course);
    if (song.levels[CourseKind::Dan] > 0) courses.push_back(CourseKind::Dan);
    return courses;
}

int SongSelectLayer::rowOfCourse(const Song& song, int course) {
    const std::vector<int> courses = coursesOffered(song);
    return int(std::lower_bound(courses.begin(), courses.end(), course) - courses.begin());
}

int SongSelectLayer::courseOfRow(const Song& song, int row) {
    const std::vector<int> courses = coursesOffered(song);
    return row >= 0 && size_t(row) < courses.size() ? courses[size_t(row)] : int(CourseKind::Easy);
}

void SongSelectLayer::selectOffsetItem(engine::Ref*, Song* song) {
    if (!offsetEditBox) {
        offsetEditBox = std::make_unique<CustomEditBox>();
        offsetEditBox->title = LocalizedString::getInstance()->getValueForKey("song_offset_info");
        offsetEditBox->delegate = this;
    }
    offsetEditBox->text = formatTrimmedDecimal(song->settings.offset);
    offsetEditBox->inputMode = 5;
    offsetEditBox->inputFlag = -1;
    offsetEditBox->returnType = 1;
    offsetSong_ = song;
    offsetEditBox->openKeyboard();
}

void SongSelectLayer::editBoxReturn(CustomEditBox* box) {
    Song* song = box == offsetEditBox.get() ? offsetSong_ : nullptr;
    if (!song) return;
    float value = 0.f;
    if (!box->text.empty()) {
        // The same whatever the user's locale: "-0.125" is never cut at its point.
        value = clampOffset(parseDecimal(box->text));
        if (value == song->settings.offset) return;
    }
    song->settings.offset = value;
    SongList::saveHiScore(song->path, song->hiScores, song->settings);
    for (const auto& label : offsetValues_) {
        label->setString(formatTrimmedDecimal(value));
        label->setScaleX(1.f);
        const float width = label->getContentSize().width;
        if (width > 115.f) label->setScaleX(115.f / width);
    }
}

void SongSelectLayer::startPlay(Song* song, int course, bool practice) {
    // Remembered at once: a new song select after the play, or the next start, opens here.
    Config* config = Config::getInstance();
    config->tk_last_chart = song->path;
    config->tk_last_course = course;
    config->save();
    ChartMarks& recent = GameData::getInstance()->recent();
    recent.pushFront({song->path, course});
    recent.save();
    previewId = -1;
    engine::AudioEngine::stopAll();
    GameData::getInstance()->selectedSong = song;
    // A practice chosen here waits paused on its first measure, so that the player picks where to start.
    GameData::getInstance()->practice =
        practice ? std::optional<PracticeOptions>(PracticeOptions{.startPaused = true}) : std::nullopt;
    SceneRouter::startPlay();
}

// Keys and highlight -----------------------------------------------------------------------------------

SongSelectLayer::List SongSelectLayer::innermostList() const {
    return songOpen ? List::Courses : genreOpen ? List::Songs : List::Genres;
}

int SongSelectLayer::rowCount() const {
    switch (innermostList()) {
        case List::Courses:
            return int(courseMenus_.size());
        case List::Songs:
            return songMenus.size();
        default:
            return genreMenus.size();
    }
}

engine::MenuItem* SongSelectLayer::highlightedItem() const {
    my::Menu* row = nullptr;
    switch (innermostList()) {
        case List::Courses:
            row = highlight >= 0 && size_t(highlight) < courseMenus_.size()
                      ? courseMenus_[size_t(highlight)].get()
                      : nullptr;
            break;
        case List::Songs:
            row = songMenus.row(highlight);
            break;
        default:
            row = genreMenus.row(highlight);
            break;
    }
    if (!row || row->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(row->getChildren().front().get());
}

void SongSelectLayer::showHighlight() {
    engine::MenuItem* item = highlightedItem();
    if (item == shownHighlight_.get() && (!item || item->isSelected())) return;
    // The practice row names the course row last highlighted.
    if (innermostList() == List::Courses) setPracticeRow(highlight);
    if (shownHighlight_ && shownHighlight_ != item) shownHighlight_->unselected();
    shownHighlight_ = item;
    if (item) item->selected();
}

void SongSelectLayer::setHighlight(int row) {
    const int count = rowCount();
    if (count == 0) return;
    highlight = std::clamp(row, 0, count - 1);
    const List list = innermostList();
    if (list != List::Courses) {
        my::ScrollLayer* scroll = scrollList(list);
        LazyRowList& rows = rowsOf(list);
        if (scroll) {
            // Bring the row (60 high around its centre) fully into the view.
            const float containerY = scroll->getContainer()->getPositionY();
            const float centre = rows.position(highlight).y + containerY;
            const float view = scroll->getViewSize().height;
            float shift = 0.f;
            if (centre + 30.f > view)
                shift = view - (centre + 30.f);
            else if (centre - 30.f < 0.f)
                shift = -(centre - 30.f);
            if (shift != 0.f) {
                engine::Vec2 offset = scroll->getContentOffset();
                offset.y = std::clamp(offset.y + shift, scroll->minContainerOffset().y,
                                      scroll->maxContainerOffset().y);
                scroll->jumpToOffset({offset.x, std::round(offset.y)});
            }
        }
        update(0.f);
    }
    showHighlight();
}

void SongSelectLayer::chooseHighlighted() {
    if (rowCount() == 0) return;
    switch (innermostList()) {
        case List::Courses: {
            if (highlight < courseRows_) {
                chooseCourse(highlight);
            } else if (practiceRow_ >= 0 && highlight == courseRows_) {
                chooseCourse(practiceRow_, true);
            } else if (Song* song = songAt(songIndex); song && highlight == watchRow_) {
                watchBest(song, watchCourseOf(*song));
            } else if (song) {
                selectOffsetItem(nullptr, song);
            }
            break;
        }
        case List::Songs:
            chooseSong(highlight);
            break;
        default:
            chooseGenre(highlight);
            break;
    }
}

bool SongSelectLayer::closeInnermost() {
    if (searching_ && !songOpen) {
        closeSearch();
    } else if (songOpen) {
        closeSong();
        songOpen = false;
        highlight = songIndex;
    } else if (genreOpen) {
        closeGenre();
        genreOpen = false;
        highlight = genreIndex;
    } else {
        return false;
    }
    return true;
}

void SongSelectLayer::onKey(engine::KeyCode key, bool pressed, engine::Event* event) {
    if (searchKey(key, pressed)) {
        event->stopPropagation();
        return;
    }
    if (pressed && (key == engine::KeyCode::F3 || key == engine::KeyCode::ControllerRightStick)) {
        pickRandom();
        event->stopPropagation();
        return;
    }
    if (pressed && (key == engine::KeyCode::F2 || key == engine::KeyCode::ControllerX)) {
        toggleFavourite();
        event->stopPropagation();
        return;
    }
    if (pressed) {
        pressed_.insert(key);
        const int step = SelectKeys::moveStep(key, int(kViewHeight / kRowPitch));
        if (step != 0) {
            setHighlight(highlight + step);
            heldMove_ = {key, step, 0.f, kRepeatDelay};
            event->stopPropagation();
        } else if (SelectKeys::isChoose(key)) {
            chooseHighlighted();
            event->stopPropagation();
        } else if (key == engine::KeyCode::P && innermostList() == List::Courses && highlight < courseRows_) {
            // P on a course row practises it.
            chooseCourse(highlight, true);
            event->stopPropagation();
        }
        return;
    }
    if (key == heldMove_.key) heldMove_ = {};
    if (pressed_.erase(key) == 0) {
        event->stopPropagation();
        return;
    }
    if (SelectKeys::isBack(key) && closeInnermost()) {
        playSound(ThemeReader::getInstance()->kaSound);
        event->stopPropagation();
    }
}

void SongSelectLayer::onEnter() {
    Layer::onEnter();
    // The listener lives from enter to exit, so song select does not react to keys while play runs
    // above it.
    keyboardListener_ = engine::EventListenerKeyboard::create();
    keyboardListener_->onKeyPressed = [this](engine::KeyCode key, engine::Event* e) { onKey(key, true, e); };
    keyboardListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) {
        onKey(key, false, e);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyboardListener_.get(), this);
}

void SongSelectLayer::onExit() {
    if (keyboardListener_)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyboardListener_.get());
    keyboardListener_ = nullptr;
    // Releases that happen while the layer is away are not seen, so held keys are forgotten;
    // otherwise the highlight would go on moving after the return.
    pressed_.clear();
    heldMove_ = {};
    Layer::onExit();
}

// Texts ---------------------------------------------------------------------------------------------------

int SongSelectLayer::starSlots(int row) {
    // The number of star places for the first four panel rows; later rows, and any row outside the
    // table, get 10.
    static constexpr int kSlots[] = {5, 7, 8, 10};
    return row >= 0 && row < 4 ? kSlots[row] : 10;
}

std::string SongSelectLayer::danRowName(const Song& song) {
    const std::string songs = formatText(LocalizedString::getInstance()->getValueForKey("dan_songs"),
                                         {std::to_string(song.danSongs)});
    return courseName(CourseKind::Dan) + "  " + song.title + "  \xE2\x98\x85" +
           std::to_string(song.levels[CourseKind::Dan]) + "  " + songs;
}

std::string SongSelectLayer::courseName(int course) {
    static const char* const kSystem[CourseKind::Count] = {
        "difficulty_easy", "difficulty_normal", "difficulty_hard", "difficulty_vary_hard",
        "difficulty_edit", "difficulty_tower",  "difficulty_dan"};
    static const char* const kBundled[CourseKind::Count] = {
        "difficulty_easy2", "difficulty_normal2", "difficulty_hard2", "difficulty_vary_hard2",
        "difficulty_edit2", "difficulty_tower2",  "difficulty_dan2"};
    if (course < 0 || course >= CourseKind::Count) return {};
    const bool system = Config::getInstance()->tk_system_font;
    return LocalizedString::getInstance()->getValueForKey(system ? kSystem[course] : kBundled[course]);
}
