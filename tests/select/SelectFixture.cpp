/*
 * Gives each song select test a private, freshly built game: SetUp points settings, data and
 * charts into a temporary folder and rebuilds the singletons, and TearDown destroys them again. A
 * test first fills the song list, from the demo copy or with made-up genres, then calls
 * startSongSelect, which sets the screen and list pointers the tests work through. Input helpers
 * inject events into the back end and run frames so that the scene can react.
 */
#include "select/SelectFixture.h"

#include <filesystem>
#include <memory>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "chart/TjaReader.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "host/DesktopPlatform.h"
#include "settings/Config.h"
#include "support/Golden.h"
#include "theme/ThemeReader.h"

namespace select_test {

namespace fs = std::filesystem;

namespace {

// The desktop's text conversion, with links recorded instead of opened.
class TestPlatform : public host::DesktopPlatform {
  public:
    // The list is borrowed from the fixture, so the bridge must be removed before the fixture is
    // destroyed; TearDown does that.
    explicit TestPlatform(std::vector<std::string>* links) : links_(links) {}
    void openLink(const std::string& link) override { links_->push_back(link); }
    void copyToClipboard(const std::string&) override {}

  private:
    std::vector<std::string>* links_;
};

}  // namespace

void SelectFixture::SetUp() {
    DirectorFixture::SetUp();
    environment_.set("XDG_DATA_HOME", folder_.file("data"));
    // Only the picture tests need frames drawn.
    director().setDrawingEnabled(false);
    engine::KeyValueStore::getInstance().setFilePath(folder_.file("settings.json"));
    engine::FileUtils::getInstance().setSearchPaths({TAIKO_RESOURCE_DIR});
    Platform::setBridge(std::make_unique<TestPlatform>(&openedLinks_));
    Config::destroyInstance();
    Config::getInstance()->tk_text_language = Config::kJapanese;
    LocalizedString::destroyInstance();
    // Nothing creates this folder, so the tests don't depend on a theme installed on the machine.
    ThemeReader::getInstance()->checkDirectory(folder_.file("no-theme-here"));
    GameData::destroyInstance();
    TjaReader::destroyInstance();
    chartFolder_ = folder_.file("TJA");
    fs::create_directories(chartFolder_);
    Config::getInstance()->tk_searchpath = chartFolder_;
}

void SelectFixture::TearDown() {
    // The scene goes first, while the singletons its nodes may use still exist.
    director().reset();
    engine::AudioEngine::end();
    GameData::destroyInstance();
    TjaReader::destroyInstance();
    ThemeReader::destroyInstance();
    LocalizedString::destroyInstance();
    Config::destroyInstance();
    Platform::setBridge(nullptr);
    DirectorFixture::TearDown();
}

void SelectFixture::useDemoLibrary() {
    // Without an overwrite option the copy throws on files already there, so a second call in one
    // test needs the "demo" folder removed first.
    fs::copy(TAIKO_RESOURCE_DIR "/demo", chartFolder_ + "/demo", fs::copy_options::recursive);
    scanLibrary(chartFolder_);
}

void SelectFixture::scanLibrary(const std::string& folder) {
    GameData::getInstance()->songList.checkDirectory(folder);
}

Genre& SelectFixture::addGenre(const std::string& name, int songs) {
    auto& genres = GameData::getInstance()->songList.genres;
    Genre& genre = genres.emplace_back();
    genre.name = name;
    genre.genreColor = {200, 60, 60};
    for (int i = 0; i < songs; ++i) {
        Song& song = genre.songs.emplace_back();
        song.title = "Song " + std::to_string(i);
        song.path = chartFolder_ + "/none/song" + std::to_string(i) + ".tja";
        song.wave = chartFolder_ + "/none/song" + std::to_string(i) + ".ogg";
        // Only slot 3 is above zero, which gives the song a single course.
        song.levels = {0, 0, 0, 3, 0, 0};
    }
    return genre;
}

// `header` goes in directly before COURSE, so it must be empty or end with a line break.
std::string SelectFixture::writeChart(const std::string& name, const std::string& header) {
    return folder_.write("TJA/" + name + "/" + name + ".tja",
                         "TITLE:" + name + "\n" + header + "COURSE:Oni\nLEVEL:3\n#START\n1111,\n#END\n");
}

void SelectFixture::startSongSelect() {
    auto scene = SongSelectScene::createScene();
    start(scene.get());
    screen_ = dynamic_cast<SongSelectScene*>(scene->getChildren().front().get());
    ASSERT_NE(screen_, nullptr);
    lists_ = dynamic_cast<SongSelectLayer*>(screen_->getChildByTag(SongSelectScene::kListLayerTag));
    ASSERT_NE(lists_, nullptr);
    frames(2);
}

// Only the director starts over: library, settings and chart folder keep their contents, and
// `screen_` and `lists_` must be set again by startSongSelect before use.
void SelectFixture::restartDirector() {
    director().reset();
    director().setBackend(backend_);
    director().setDrawingEnabled(false);
}

// Both events are injected before a frame runs; to hold a key, inject the press and release
// separately.
void SelectFixture::tapKey(engine::KeyCode key, int after) {
    backend_->injectKeyPressed(key);
    backend_->injectKeyReleased(key);
    frames(after);
}

void SelectFixture::tapAt(float x, float y, int after) {
    // The back end takes output pixels with y down; the output is the 1280 x 720 design area.
    backend_->injectTouchBegan(0, x, 720.f - y);
    frames(2);
    backend_->injectTouchEnded(0, x, 720.f - y);
    frames(after);
}

engine::Vec2 SelectFixture::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

engine::Vec2 SelectFixture::rowCentre(LazyRowList& rows, int i) {
    my::Menu* row = rows.build(i);
    return centreOf(row->getChildren().front().get());
}

// SetUp turns drawing off, so a picture test must turn it on and run a frame before reading
// pixels.
engine::Image SelectFixture::frame() {
    return backend_->graphics().readPixels();
}

void SelectFixture::expectGolden(const std::string& name) {
    test::expectGolden(*backend_, frame(), name, folder_.file(name + ".png"));
}

}  // namespace select_test
