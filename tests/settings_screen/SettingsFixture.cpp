/*
 * Gives each settings test its own small world and takes it down again. SetUp fixes the desktop
 * language, points the settings store into the temporary folder, recreates the singletons and
 * scans a library of three charts. open() then puts a settings screen over a plain one, and tests
 * drive it through the page or with tap(). TearDown drops the scenes before the singletons they
 * use, then restores the search paths.
 */
#include "SettingsFixture.h"

#include <fstream>
#include <memory>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "settings/Config.h"

namespace settings_test {

namespace {

namespace fs = std::filesystem;

// A host whose storage folders the test chooses.
struct Host : PlatformBridge {
    // Pointers to the fixture's strings, so a test can change the folders after SetUp. The strings
    // must outlive the host, which TearDown removes.
    const std::string* internal;
    const std::string* external;
    Host(const std::string* in, const std::string* ex) : internal(in), external(ex) {}
    std::string getInternalStorage() override { return *internal; }
    std::string getExternalStorage() override { return *external; }
    std::string sjis2utf8(const std::string& bytes) override { return bytes; }
    void copyToClipboard(const std::string&) override {}
    void openLink(const std::string&) override {}
};

}  // namespace

void SettingsFixture::SetUp() {
    DirectorFixture::SetUp();
    root_ = folder_.path();
    ASSERT_FALSE(root_.empty());
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are cleared to let LANG alone
    // decide.
    env_.set("LC_ALL", std::nullopt);
    env_.set("LC_MESSAGES", std::nullopt);
    env_.set("LANG", "ja_JP.UTF-8");
    oldPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({TAIKO_RESOURCE_DIR});
    engine::KeyValueStore::getInstance().setFilePath((root_ / "settings.json").string());
    Config::destroyInstance();
    GameData::destroyInstance();
    LocalizedString::destroyInstance();
    Platform::setBridge(std::make_unique<Host>(&internalStorage_, &externalStorage_));
    Config::getInstance()->load();
    // Must come before checkDirectory(), which scans this folder.
    Config::getInstance()->tk_searchpath = makeLibrary("charts", {"Zeta", "Alpha", "Mid"});
    GameData::getInstance()->checkDirectory();
}

void SettingsFixture::TearDown() {
    screen_ = nullptr;
    below_ = nullptr;
    DirectorFixture::TearDown();
    GameData::destroyInstance();
    Config::destroyInstance();
    LocalizedString::destroyInstance();
    Platform::setBridge(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(oldPaths_);
}

SettingsScene* SettingsFixture::open() {
    below_ = engine::Scene::create();
    start(below_.get());
    engine::RefPtr<engine::Scene> scene = SettingsScene::createScene();
    EXPECT_TRUE(scene);
    if (!scene) return nullptr;
    // The SettingsScene is the first child of the scene created, not the scene itself.
    screen_ = dynamic_cast<SettingsScene*>(scene->getChildren().front().get());
    director().pushScene(scene.get());
    frames(1);
    return screen_;
}

std::string SettingsFixture::textOf(const engine::Label* label) {
    return label ? label->getString() : "<no label>";
}

void SettingsFixture::tap(engine::KeyCode key) {
    backend_->injectKeyPressed(key);
    frames(1);
    backend_->injectKeyReleased(key);
    frames(1);
}

std::string SettingsFixture::makeLibrary(const std::string& name, const std::vector<std::string>& titles) {
    const fs::path genre = root_ / name / "pop";
    fs::create_directories(genre);
    std::ofstream(genre / "genre.ini") << "[Genre]\nGenreName=Pop\n";
    // Files are named a.tja, b.tja and so on in the order given, so file order and title order can
    // differ, as with Zeta, Alpha, Mid.
    char file = 'a';
    for (const std::string& title : titles)
        std::ofstream(genre / (std::string(1, file++) + ".tja"))
            << "TITLE:" << title << "\nCOURSE:Oni\nLEVEL:5\n#START\n1,\n#END\n";
    return (root_ / name).string();
}

}  // namespace settings_test
