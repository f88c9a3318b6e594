/*
 * Builds the song select screen around the lists and handles what lies outside them: background,
 * corner buttons, notices, dialogs and the quit key. init lays the picture down first, then the
 * lists, then the buttons, and the drawing order relies on this. While the library is still being
 * read, update reads a slice each frame and finally has the router show a new song select. Dialogs
 * are found by their tags, which keeps a second one from opening and lets other input see that the
 * quit question is up. The key listener lives from onEnter to onExit.
 */
#include "select/SongSelectScene.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "app/SceneRouter.h"
#include "app/ScreenScene.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/Sprite.h"
#include "fx/SpriteExt.h"
#include "library/FolderReader.h"
#include "select/SelectKeys.h"
#include "select/widgets/ConfirmDialog.h"
#include "select/widgets/Dialog.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "text/FormatText.h"
#include "theme/ThemeReader.h"

namespace {

// The help page that comes with the game, among its resources.
constexpr const char* kHelpPage = "help/index.html";

// A "file://" address of an absolute path, with the bytes an address cannot hold as they are
// written as %XX; empty for an empty path.
std::string fileAddress(const std::string& path) {
    if (path.empty()) return {};
    std::string address = "file://";
    // Taken as unsigned so that bytes from 0x80 up print as two digits; a negative char would
    // widen to an int and print eight. The two UTF-8 bytes C3 A9 become %C3%A9.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

// Makes a button with a normal and a selected look. Each frame gets its own icon, as a node can
// have only one parent; a picture that cannot be loaded leaves the frame empty.
engine::RefPtr<engine::MenuItemSprite> cornerButton(const char* picture,
                                                    engine::MenuItem::Callback callback) {
    auto normal = SelectFrameNode::create({0, 224, 224}, {80.f, 80.f}, 4.f, 6.f);
    auto selected = SelectFrameNode::create({255, 255, 255}, {80.f, 80.f}, 4.f, 6.f);
    for (engine::Node* look :
         {static_cast<engine::Node*>(normal.get()), static_cast<engine::Node*>(selected.get())}) {
        if (auto icon = engine::Sprite::create(picture)) {
            icon->setPosition(40.f, 40.f);
            look->addChild(icon.get());
        }
    }
    return engine::MenuItemSprite::create(normal.get(), selected.get(), std::move(callback));
}

}  // namespace

engine::RefPtr<engine::Scene> SongSelectScene::createScene() {
    return sceneHolding(create().get(), "song select");
}

engine::RefPtr<SongSelectScene> SongSelectScene::create() {
    // The reference owns the layer from the start, so a failed init frees it when this function
    // returns null.
    engine::RefPtr<SongSelectScene> layer(new SongSelectScene);
    return layer->init() ? layer : nullptr;
}

bool SongSelectScene::init() {
    if (!Layer::init()) return false;
    initBackground();
    lists_ = SongSelectLayer::create();
    // A missing list layer does not fail the screen, which is why lists_ is checked before each
    // use. At the same z as the background picture, it is drawn above because it is added later.
    if (lists_) addChild(lists_.get(), 0, kListLayerTag);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto settings = cornerButton("settings.png", [this](engine::Ref* s) { settingCallback(s); });
    auto help = cornerButton("help.png", [this](engine::Ref* s) { helpCallback(s); });
    auto recommend = cornerButton("star.png", [this](engine::Ref* s) { recommendCallback(s); });
    auto search = cornerButton("search.png", [this](engine::Ref* s) { searchCallback(s); });
    // Positions count from the middle of the window: at a height of 720, y is -305, which is 55
    // above the lower edge.
    const float y = 50.f - win.height / 2.f + 5.f;
    settings->setPosition(win.width / 2.f - 60.f, y);
    help->setPosition(win.width / 2.f - 150.f, y);
    recommend->setPosition(win.width / 2.f - 240.f, y);
    // Above the settings button: a fourth one in the row would cover the course panel's offset.
    search->setPosition(win.width / 2.f - 60.f, y + 90.f);
    auto buttons = my::Menu::create(settings, help, recommend, search);
    // Touches go on to the lists below as well instead of ending at this menu.
    buttons->setSwallowTouches(false);
    addChild(buttons.get(), 2, kButtonMenuTag);

    if (GameData::getInstance()->isReading()) scheduleUpdate();
    Config* config = Config::getInstance();
    // Only a number above this build's counts: with build 22, a value of 22 asks for nothing and
    // 23 does.
    updateRequired = config->tk_error_version > kBuildVersion;
    // Once a day at most: the player who keeps this build is told, not held up.
    const int64_t now = std::time(nullptr);
    const int64_t shown = config->tk_version_notice_time;
    // A stored time in the future means the clock was set back; without that test the notice would
    // stay silent until the clock caught up. Otherwise it waits until the full 86400 seconds have
    // passed.
    if (updateRequired && (shown > now || now - shown >= kNewVersionNoticeSeconds))
        scheduleOnce([this](float) { showNewVersionDialog(); }, 0.5f, "new_version");
    return true;
}

void SongSelectScene::showNewVersionDialog() {
    if (getChildByTag(kNewVersionDialogTag)) return;
    // Looks the dialog up when called instead of capturing it: a reference held by the dialog's
    // own callback would keep it alive, and a plain pointer could outlast it.
    auto close = [this] {
        if (auto* shown = dynamic_cast<Dialog*>(getChildByTag(kNewVersionDialogTag))) shown->fadeOut(0.3f);
    };
    auto dialog = ConfirmDialog::create(
        LocalizedString::getInstance()->getValueForKey("new_version"),
        [close] {
            char link[256];
            // A longer link is cut to 255 characters, never written past the buffer.
            std::snprintf(link, sizeof link, "market://search?q=pname:%s",
                          Platform::getPackageName().c_str());
            Platform::openMarket(link);
            close();
        },
        close, "update", "later");
    if (!dialog) return;
    // Stamped when the dialog is shown, not when it is answered, so the day's wait starts
    // whichever button is chosen.
    Config::getInstance()->tk_version_notice_time = static_cast<int32_t>(std::time(nullptr));
    dialog->fadeIn(0.3f);
    addChild(dialog.get(), 1000, kNewVersionDialogTag);
}

void SongSelectScene::initBackground() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    ThemeReader* theme = ThemeReader::getInstance();
    const std::string& file = theme->part(ThemePart::SONGSELECT_BG).file;
    if (!file.empty()) {
        const engine::Size scale = theme->getScale();
        if (auto whole = SpriteExt::create(file)) {
            whole->setScale(scale.width, scale.height);
            whole->setPosition(win.width / 2.f, win.height / 2.f);
            addChild(whole.get(), 0);
            // The strips are cut from this rectangle in unscaled picture units; sizes on screen
            // are multiplied by the theme's scale.
            const engine::Rect r = whole->getTextureRect();
            const float h = r.size.height;
            struct Strip {
                float from, height;  // fractions of the picture's height
                engine::Vec2 anchor, position;
                int fadingCorners;  // 0 none, 1 lower corners, 2 upper corners
            };
            // Heights are counted from the picture's top. For a picture 720 high at scale 1, the
            // solid bands are 36 high at both edges, and the fading ones, 7.2 high, begin where
            // those end, so the parts join without a gap.
            const Strip strips[] = {
                {0.f, 0.05f, {0.5f, 1.f}, {win.width / 2.f, win.height}, 0},
                {0.05f, 0.01f, {0.5f, 1.f}, {win.width / 2.f, win.height - h * 0.05f * scale.height}, 1},
                {0.95f, 0.05f, {0.5f, 0.f}, {win.width / 2.f, 0.f}, 0},
                {0.94f, 0.01f, {0.5f, 0.f}, {win.width / 2.f, h * 0.05f * scale.height}, 2},
            };
            for (const Strip& strip : strips) {
                auto band = SpriteExt::create(
                    file, {r.origin.x, r.origin.y + h * strip.from, r.size.width, h * strip.height});
                if (!band) continue;
                band->setScale(scale.width, scale.height);
                band->setAnchorPoint(strip.anchor);
                band->setPosition(strip.position);
                if (strip.fadingCorners != 0) {
                    // The strip fades out towards the lists.
                    using Corner = engine::Sprite::Corner;
                    const engine::Color4B clear{0, 0, 0, 0};
                    if (strip.fadingCorners == 1) {
                        band->setCornerColor(Corner::BottomLeft, clear);
                        band->setCornerColor(Corner::BottomRight, clear);
                    } else {
                        band->setCornerColor(Corner::TopLeft, clear);
                        band->setCornerColor(Corner::TopRight, clear);
                    }
                    // The clear corners take colour and alpha to zero together, as premultiplied
                    // blending expects; multiplying by alpha a second time would darken the fade.
                    band->setBlendMode(engine::BlendMode::Premultiplied);
                }
                // One step above the lists, so that rows scroll away beneath the bands.
                addChild(band.get(), 1);
            }
        }
    }

    if (GameData::getInstance()->songList.folderLimitReached) {
        // The walk gave up: say why songs may be missing, below the lists, left of the buttons.
        const std::string text = formatText(LocalizedString::getInstance()->getValueForKey("folder_limit"),
                                            {std::to_string(FolderReader::kMaxFolders)});
        if (auto label = Config::createLabel(text, 24.f, false)) {
            label->setTextColor({255, 255, 255, 255});
            label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
            label->setPosition(500.f, 55.f);
            const float width = label->getContentSize().width;
            // Only the width is squeezed: a text 1200 wide is drawn at 0.75 and ends up 900 wide,
            // its height unchanged.
            if (width > 900.f) label->setScaleX(900.f / width);
            addChild(label.get(), 2, kFolderLimitTag);
        }
    }
    if (GameData::getInstance()->isReading()) {
        // The lists come when the library is read; until then the screen says so.
        auto label = Config::createLabel(LocalizedString::getInstance()->getValueForKey("reading_library"),
                                         30.f, false);
        if (label) {
            label->setTextColor({255, 255, 255, 255});
            label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
            label->setPosition(win.width / 2.f, win.height / 2.f);
            addChild(label.get(), 1, kReadingTag);
        }
        // An empty library means nothing before reading has ended, so the not-found lines below
        // must not appear yet.
        return;
    }
    if (!GameData::getInstance()->songList.genres.empty()) return;
    for (int i = 0; i < 4; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "not_found%d", i + 1);
        std::string text = LocalizedString::getInstance()->getValueForKey(key);
        if (i == 3) {
            // The fourth line names the folder that was searched.
            const std::string& folder = Config::getInstance()->tk_searchpath;
            // The folder is put in as plain text, not through a printf format, so a percent sign
            // in its path stays as it is. A translation without the mark is shown unchanged.
            const size_t at = text.find("%s");
            if (at != std::string::npos) text.replace(at, 2, folder);
        }
        auto label = Config::createLabel(text, 30.f, false);
        if (!label) continue;
        label->setTextColor({255, 255, 255, 255});
        label->enableShadow({64, 64, 64, 255}, {2.f, -2.f});
        label->setAnchorPoint({0.5f, 0.5f});
        // The four lines stand 120, 60, 0 and -60 from the middle of the window, top to bottom.
        label->setPosition(win.width / 2.f, win.height / 2.f + 120.f - 60.f * float(i));
        const float width = label->getContentSize().width;
        if (width > 900.f) label->setScaleX(900.f / width);
        addChild(label.get(), 1);
    }
}

void SongSelectScene::update(float) {
    GameData* data = GameData::getInstance();
    // If reading has already ended elsewhere, the frame updates just stop and no new screen is
    // asked for.
    if (!data->isReading()) {
        unscheduleUpdate();
        return;
    }
    // Spends at most about one slice per frame, so the screen keeps drawing; a false result means
    // more is left for the next frame.
    if (!data->continueReading(kReadingSlice)) return;
    // Stopped before the router is called, so that a further frame cannot ask for the new screen
    // again.
    unscheduleUpdate();
    // Built on the whole library at last.
    SceneRouter::showFirstSongSelect();
}

// Serves both the button and the settings key; the sender is not used.
void SongSelectScene::settingCallback(engine::Ref*) {
    const std::string& dong = ThemeReader::getInstance()->donSound;
    if (!dong.empty()) engine::SimpleAudioEngine::getInstance().playEffect(dong, false, 1.f, 0.f, 1.f);
    engine::AudioEngine::stopAll();
    // Saved before leaving, because song select may be made anew after a settings change and
    // openLastPlayed then reads these values.
    if (lists_) lists_->rememberOpenSong();
    SceneRouter::openSettings();
    hideIcon();
}

void SongSelectScene::helpCallback(engine::Ref*) {
    std::string address = TAIKO_HELP_URL;
    // A build that names no page opens the one the game brings along.
    if (address.empty())
        address = fileAddress(engine::FileUtils::getInstance().fullPathForFilename(kHelpPage));
    // An empty path gives an empty address, and then no page is opened.
    if (!address.empty()) Platform::openWebView(address, true);
}

void SongSelectScene::recommendCallback(engine::Ref*) {
    // The star does nothing while the quit question is up, since the button menu stays on the
    // screen beneath it.
    if (lists_ && !getChildByTag(kQuitDialogTag)) lists_->toggleFavourite();
}

void SongSelectScene::searchCallback(engine::Ref*) {
    if (lists_ && !getChildByTag(kQuitDialogTag)) lists_->openSearch();
}

// Runs each time the screen is shown, not just the first, so the listener is made here and removed
// in onExit to keep exactly one.
void SongSelectScene::onEnter() {
    Layer::onEnter();
    keyboardListener_ = engine::EventListenerKeyboard::create();
    keyboardListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) {
        onKeyReleased(key, e);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyboardListener_.get(), this);
    if (!updateRequired) showIcon();
    if (lists_) {
        // Back from a play under a kept song select: the recently played list has grown.
        lists_->refreshShelves();
        lists_->updateScore();
    }
    GameData::getInstance()->fromPlay = false;
}

void SongSelectScene::onExit() {
    // The callback holds a plain pointer to this layer, so the dispatcher must let go of the
    // listener before the layer can be destroyed.
    if (keyboardListener_)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyboardListener_.get());
    keyboardListener_ = nullptr;
    Layer::onExit();
}

// Acts on release. The settings key is tested first, then the back key, which asks to quit only
// when neither a genre nor a song is open.
void SongSelectScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The settings for players without a mouse; an open dialog keeps its keys to itself.
    if (SelectKeys::isMore(key)) {
        if (!getChildByTag(kQuitDialogTag)) settingCallback(this);
        return;
    }
    // Left moves through the lists; it never asks to quit.
    if (!SelectKeys::isBack(key) || SelectKeys::isHorizontal(key)) return;
    if (lists_ && (lists_->genreOpen || lists_->songOpen)) return;
    showQuitDialog();
}

void SongSelectScene::showQuitDialog() {
    // A second press of the back key while the question is up must not stack another dialog.
    if (getChildByTag(kQuitDialogTag)) return;
    auto dialog = ConfirmDialog::create(
        LocalizedString::getInstance()->getValueForKey("quit_game"), [] { Platform::nativeEnd(); },
        [this] {
            if (auto* shown = dynamic_cast<Dialog*>(getChildByTag(kQuitDialogTag))) shown->fadeOut(0.3f);
        });
    if (!dialog) return;
    dialog->fadeIn(0.3f);
    // Drawn far above the buttons at 2. The tag is what the star, the search button and the
    // settings key look for before they act.
    addChild(dialog.get(), 1000, kQuitDialogTag);
}
