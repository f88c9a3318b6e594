/*
 * Shows the result of a play and leads from there to song selection, to the replay or to sharing.
 * init() only schedules update(), which waits for the scene to be visible and then has
 * initScreen() build everything once from GameData and the theme. A course play gets a title and
 * its board; other plays get counts, timing, message and gauge. Key and touch handlers end in
 * leave(), watchCallback() or askSongOffset(), and the shared `leaving` flag lets only one of them
 * change the scene.
 */
#include "result/ResultScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "app/SceneRouter.h"
#include "app/ScreenScene.h"
#include "chart/TjaReader.h"
#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "fx/Actor.h"
#include "fx/LabelAtlasExt.h"
#include "fx/Utility.h"
#include "library/SongList.h"
#include "play/DrumKeys.h"
#include "play/HiScoreUpdate.h"
#include "play/ReplayWatch.h"
#include "result/DanResultBoard.h"
#include "result/HitErrorFigures.h"
#include "result/ResultGauge.h"
#include "select/SelectKeys.h"
#include "select/widgets/ConfirmDialog.h"
#include "select/widgets/Dialog.h"
#include "select/widgets/Menu.h"
#include "select/widgets/SelectFrameNode.h"
#include "settings/Config.h"
#include "text/FormatText.h"
#include "text/TextNumbers.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

namespace {

// Room kept between a squeezed title and each side of the screen, in theme units.
constexpr float kTitleMargin = 30.f;

const ImageParts& part(ThemePart which) {
    return ThemeReader::getInstance()->part(which);
}

engine::Size winSize() {
    return engine::Director::getInstance().getWinSize();
}

// A theme position (y from the top) on the screen.
engine::Vec2 screenPoint(engine::Vec2 themePosition) {
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    return {themePosition.x * scale.width, winSize().height - themePosition.y * scale.height};
}

// Gives an empty size when the theme names no sheet or it does not load; divided() then yields
// cells of size 0.
engine::Size sheetSize(const ImageParts& sheet) {
    if (sheet.file.empty()) return {};
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance().addImage(sheet.file);
    return texture ? texture->getContentSize() : engine::Size();
}

// A grid with no columns or rows gives 0 here instead of a division by zero.
float divided(float value, float by) {
    return by > 0.f ? value / by : 0.f;
}

// A number label on `sheet`: plain digits from "0" on a 10-cell sheet, else the character sheet.
RefPtr<LabelAtlasExt> numberLabel(int32_t value, const ImageParts& sheet, engine::Size cell, float spacing) {
    // Null is an accepted answer: place() in addCounts() then leaves that number out.
    if (sheet.file.empty()) return nullptr;
    const std::string digits = std::to_string(value);
    const bool plain = int(sheet.grid.width * sheet.grid.height) == 10;
    return LabelAtlasExt::create(plain ? digits : Utility::convertAtlasText(digits), sheet.file, cell.width,
                                 cell.height, plain ? '0' : 0, spacing);
}

}  // namespace

RefPtr<engine::Scene> ResultScene::createScene() {
    return sceneHolding(create().get(), "result");
}

RefPtr<ResultScene> ResultScene::create() {
    RefPtr<ResultScene> layer(new ResultScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool ResultScene::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void ResultScene::update(float) {
    engine::Scene* scene = getScene();
    // With the count at 0, one visible frame passes untouched; at 1 the next frame builds the
    // screen, and from 2 on every call returns here. Frames in which the scene is hidden are not
    // counted.
    if (frameCount > 1 || !scene || !scene->isVisible()) return;
    if (frameCount == 1) {
        initScreen();
        // Building the screen loads pictures and can take long. Without this the next frame would
        // carry that time, and the gauge and the message would jump ahead.
        engine::Director::getInstance().setNextDeltaTimeZero(true);
    }
    ++frameCount;
}

void ResultScene::initScreen() {
    const GameData* data = GameData::getInstance();
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const engine::Size win = winSize();

    // A course is judged by its outcome, not by a crown. The comparison relies on the passing
    // outcomes ranking from Passed upwards.
    const bool cleared =
        data->danPlay ? data->dan.outcome >= DanOutcome::Passed : Crown::isCleared(data->crown);
    const ImageParts& background = part(cleared ? ThemePart::RESULT_BG_CLEAR : ThemePart::RESULT_BG_FAILURE);
    if (auto sprite = background.file.empty() ? nullptr : engine::Sprite::create(background.file)) {
        sprite->setScale(scale.width, scale.height);
        sprite->setPosition(win.width / 2.f, win.height / 2.f);
        addChild(sprite, 1, kBackgroundTag);
    }
    addTitle();
    // Nothing below is built for a course, so `timing_` stays unset and askSongOffset() does
    // nothing, while touches still work.
    if (data->danPlay) {
        addDanBoard();
        setTouchEnabled(true);
        return;
    }
    // Places a theme picture and returns a borrowed pointer, owned by the child list. A picture
    // that is missing or does not load gives null, and the screen goes on without it.
    auto placePart = [&](ThemePart which, int z, int tag) -> engine::Sprite* {
        const ImageParts& piece = part(which);
        RefPtr<engine::Sprite> sprite = piece.file.empty() ? nullptr : engine::Sprite::create(piece.file);
        if (!sprite) return nullptr;
        sprite->setScale(scale.width, scale.height);
        sprite->setPosition(screenPoint(piece.position));
        addChild(sprite, z, tag);
        return sprite.get();
    };
    if (data->newRecord) placePart(ThemePart::RESULT_NEWRECORD_P1, 5, kNewRecordTag);
    if (data->badCount == 0) placePart(ThemePart::RESULT_FULLCOMBO_P1, 6, kFullComboTag);
    placePart(ThemePart::RESULT_BOARD_P1, 2, kBoardTag);
    if (engine::Sprite* emblem = placePart(ThemePart::RESULT_EMBLEM_P2, 3, kEmblemTag)) {
        // One full turn every 5 seconds, without end.
        emblem->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.f, 360.f).get()));
    }
    addMessage();
    addCounts();
    addTiming();
    addNotSaved();

    RefPtr<ResultGauge> gauge = ResultGauge::create();
    // Cut to a whole percent, never rounded up: 79.9 fills to 79.
    gauge->targetValue = std::trunc(data->gauge);
    addChild(gauge, 4, kGaugeTag);

    setTouchEnabled(true);
}

void ResultScene::addTitle() {
    const FontParts& font = ThemeReader::getInstance()->fonts[1];
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const bool systemFont = Config::getInstance()->tk_system_font;
    RefPtr<engine::Label> title =
        Config::createLabel(TjaReader::getInstance()->title, font.fontSize * scale.width, true);
    if (!title) return;
    title->setTextColor({255, 255, 255, 255});
    title->setAnchorPoint({0.5f, 0.5f});
    const int outline = int(font.outlineWidth) * (systemFont ? 2 : 1);
    if (outline > 0) title->enableOutline(font.color, outline);
    // A theme position of 0 or less puts the title's centre 30 units from the right edge.
    const float x =
        font.position.x > 0.f ? font.position.x : ThemeReader::getInstance()->resolution.width - 30.f;
    title->setPosition(x * scale.width,
                       winSize().height - font.position.y * scale.height + (systemFont ? 1.f : 0.f));
    // A long title is squeezed to stay on the screen on both sides of its centre.
    const float room =
        2.f * (std::min(x * scale.width, winSize().width - x * scale.width) - kTitleMargin * scale.width);
    const float width = title->getContentSize().width;
    if (room > 0.f && width > room) title->setScaleX(room / width);
    addChild(title, 9, kTitleTag);
}

void ResultScene::addDanBoard() {
    const GameData* data = GameData::getInstance();
    RefPtr<DanResultBoard> board = DanResultBoard::create(data->dan, data->score);
    if (!board) return;
    const engine::Size win = winSize();
    // Under the title, clear of the share buttons at the right.
    board->setPosition((win.width - DanResultBoard::kWidth) / 2.f - 40.f, 24.f);
    addChild(board, 2, kDanBoardTag);
}

void ResultScene::addNotSaved() {
    const std::string& why = GameData::getInstance()->bestNotSaved;
    if (why.empty()) return;
    std::string text = LocalizedString::getInstance()->getValueForKey("best_not_saved");
    // Only the first "%s" is replaced; a text without one is shown as it stands, without the
    // reason.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, why);
    RefPtr<engine::Label> label = Config::createLabel(text, 24.f, false);
    if (!label) return;
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({160, 0, 0, 255}, 3);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(winSize().width / 2.f, 40.f);
    // Clear of the share buttons in the lower right corner.
    const float room = winSize().width - 2.f * 200.f;
    const float width = label->getContentSize().width;
    if (width > room) label->setScaleX(room / width);
    addChild(label, 9, kNotSavedTag);
}

void ResultScene::addMessage() {
    const GameData* data = GameData::getInstance();
    const ImageParts& sheet = part(ThemePart::RESULT_MSG_P1);
    RefPtr<Actor> message = sheet.file.empty()
                                ? nullptr
                                : Actor::create(sheet.file, int(sheet.grid.width), int(sheet.grid.height));
    if (!message) return;
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    // The message has no position of its own here: it takes the gauge's and lies over it, at z 8
    // against 4.
    message->setPosition(screenPoint(part(ThemePart::RESULT_GAUGE_P1).position));
    message->setScale(scale.width, scale.height);
    // The sheet's first frame is for a cleared play, the second for a failed one; start and end
    // are the same frame, so it stands still.
    const int frame = Crown::isCleared(data->crown) ? 0 : 1;
    message->gotoAndStop(frame, frame, 0.f, true);
    message->setVisible(false);
    // Grows with the gauge at the 90 % per second of its filling, so a fuller gauge brings the
    // message later: 45 waits 0.6 s, 100 about 1.21 s.
    const float wait = std::min(data->gauge, 100.f) / 90.f + 0.1f;
    message->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::Show::create(),
        engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1.1f * scale.width, 1.1f * scale.height).get(),
                                1.7f),
        engine::EaseIn::create(engine::ScaleTo::create(0.1f, scale.width, scale.height).get(), 1.7f)));
    addChild(message, 8, kMessageTag);
}

void ResultScene::addCounts() {
    const GameData* data = GameData::getInstance();
    const engine::Size scale = ThemeReader::getInstance()->getScale();
    const ImageParts& scoreSheet = part(ThemePart::NUMBER_SCORE);
    const engine::Size scoreSize = sheetSize(scoreSheet);
    const engine::Size scoreCell{divided(scoreSize.width, scoreSheet.grid.width),
                                 divided(scoreSize.height, scoreSheet.grid.height)};
    // Theme positions mark the centre of the units digit. Half a score cell to the right is its
    // right edge, where the label is anchored, so longer numbers grow to the left. The shift is
    // added in theme units, before screenPoint() scales it.
    auto place = [&](RefPtr<LabelAtlasExt> label, ThemePart at, int tag) {
        if (!label) return;
        engine::Vec2 position = part(at).position;
        position.x += scoreCell.width / 2.f;
        label->setScale(scale.width, scale.height);
        label->setAnchorPoint({1.f, 0.5f});
        label->setPosition(screenPoint(position));
        addChild(label, 7, tag);
    };
    place(numberLabel(data->score, scoreSheet, scoreCell, scoreSheet.numberSpacing),
          ThemePart::RESULT_SCORE_P1, kScoreTag);

    // The small font's cell division is given by its position, not its grid.
    const ImageParts& small = part(ThemePart::FONT_S);
    const engine::Size smallSize = sheetSize(small);
    const engine::Size smallCell{divided(smallSize.width, small.position.x),
                                 divided(smallSize.height, small.position.y)};
    const struct {
        int32_t value;
        ThemePart at;
        int tag;
    } counts[] = {
        {data->maxCombo, ThemePart::RESULT_MAXCOMBO_P1, kMaxComboTag},
        {data->greatCount, ThemePart::RESULT_GREAT_P1, kGreatTag},
        {data->goodCount, ThemePart::RESULT_GOOD_P1, kGoodTag},
        {data->badCount, ThemePart::RESULT_BAD_P1, kBadTag},
        {data->rollCount, ThemePart::RESULT_ROLL_P1, kRollTag},
        {hitRate({data->greatCount, data->goodCount, data->badCount}), ThemePart::RESULT_RATE_P1, kRateTag},
    };
    for (const auto& count : counts)
        place(numberLabel(count.value, small, smallCell, 1.f), count.at, count.tag);
}

void ResultScene::addTiming() {
    const GameData& data = *GameData::getInstance();
    const HitErrorFigures figures = hitErrorFigures(data.hitErrors, data.greatWindow, data.badWindow);
    Song* song = data.selectedSong;
    // Automatic play says nothing about the player's timing.
    const bool offer =
        song && !data.autoPlayed && !data.practised && !data.watchedReplay && figures.count > 0;
    // Fixed here from the offset as it stands now. Applying it twice stores the same value again
    // and does not add the median a second time.
    newSongOffset_ = song ? songOffsetFor(song->settings.offset, figures) : 0.0;
    timing_ = ResultTiming::create(figures, data.greatWindow, data.goodWindow, data.badWindow, newSongOffset_,
                                   offer ? std::function<void()>([this] { askSongOffset(); }) : nullptr);
    if (!timing_) return;
    timing_->setPosition((winSize().width - ResultTiming::kWidth) / 2.f, 6.f);
    addChild(timing_, 3, kTimingTag);
}

void ResultScene::askSongOffset() {
    // The key handler comes here directly, whether or not the panel offers a change, so the offer
    // has to be checked again. The tag keeps a second dialog from opening over the first.
    if (leaving || !timing_ || !timing_->offersOffset() || getChildByTag(kOffsetDialogTag)) return;
    // Finds the dialog by its tag, because this function is made before the dialog exists.
    auto close = [this] {
        if (auto* shown = dynamic_cast<Dialog*>(getChildByTag(kOffsetDialogTag))) shown->fadeOut(0.3f);
    };
    const std::string question =
        formatText(LocalizedString::getInstance()->getValueForKey("result_offset_confirm"),
                   {formatSignedDecimal(newSongOffset_, 3)});
    RefPtr<ConfirmDialog> dialog = ConfirmDialog::create(
        question,
        [this, close] {
            applySongOffset();
            close();
        },
        close);
    if (!dialog) return;
    dialog->fadeIn(0.3f);
    addChild(dialog, 1000, kOffsetDialogTag);
}

void ResultScene::applySongOffset() {
    Song* song = GameData::getInstance()->selectedSong;
    if (!song) return;
    // Changed in memory first, so that the settings saved next already hold the new offset. The
    // scores are passed along unchanged because both are saved by one call.
    song->settings.offset = static_cast<float>(newSongOffset_);
    SongList::saveHiScore(song->path, song->hiScores, song->settings);
    if (timing_) timing_->offsetApplied();
}

void ResultScene::setTouchEnabled(bool enabled) {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // The old listener goes first; otherwise a second call would leave two, each answering the
    // same touch. Disabling stops here and leaves the share and watch menus in place.
    if (touchListener) dispatcher.removeEventListener(touchListener.get());
    touchListener = nullptr;
    if (!enabled) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // Claims the touch; without true its end would not be reported to onTouchEnded.
    touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The watch menu does not swallow touches, so a release on its button arrives here too. It
        // must not leave the scene, or the replay would be cut off by the return to song
        // selection.
        if (!onWatchButton(touch->getLocation())) leave();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener.get(), this);

    struct Share {
        const char* picture;
        engine::Color3B color;
        void (ResultScene::*handler)();
    };
    const Share shares[] = {{"twitter.png", {68, 173, 230}, &ResultScene::twitterCallback},
                            {"line.png", {0, 195, 0}, &ResultScene::lineCallback}};
    auto look = [](const Share& share, engine::Color3B color) {
        RefPtr<SelectFrameNode> frame = SelectFrameNode::create(color, {80.f, 80.f}, 4.f, 6.f);
        // Without the picture the button is a plain coloured frame that still works.
        if (RefPtr<engine::Sprite> picture = engine::Sprite::create(share.picture)) {
            picture->setPosition(40.f, 40.f);
            frame->addChild(picture);
        }
        return frame;
    };
    const engine::Size win = winSize();
    std::vector<engine::MenuItem*> items;
    // `items` holds bare pointers, so this list keeps the buttons alive until the menu has taken
    // them.
    std::vector<RefPtr<engine::MenuItemSprite>> owned;
    for (int i = 0; i < 2; ++i) {
        const Share& share = shares[i];
        // The handler is copied into the lambda because `shares` is gone once this method returns.
        RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            look(share, share.color).get(), look(share, {255, 255, 255}).get(),
            [this, handler = share.handler](engine::Ref*) { (this->*handler)(); });
        // The second button stands 90 units above the first, which leaves 10 between their frames
        // of 80.
        item->setPosition(win.width / 2.f - 60.f, 50.f - win.height / 2.f + 90.f * float(i));
        items.push_back(item.get());
        owned.push_back(item);
    }
    // Replaces the menu of an earlier call, so enabling touches again does not stack two.
    removeChildByTag(kShareMenuTag);
    RefPtr<my::Menu> menu = my::Menu::createWithArray(items);
    menu->setSwallowTouches(false);
    addChild(menu, 2, kShareMenuTag);
    addWatchButton();
}

void ResultScene::addWatchButton() {
    removeChildByTag(kWatchTag);
    // Cleared together with the old button, before the replay is checked, so onWatchButton() never
    // tests a button that is no longer shown.
    watchItem_ = nullptr;
    if (!GameData::getInstance()->lastReplay) return;
    const std::string text = LocalizedString::getInstance()->getValueForKey("result_watch");
    const engine::Size size{150.f, 60.f};
    auto look = [&](engine::Color3B color, engine::Color3B ink) {
        RefPtr<SelectFrameNode> frame = SelectFrameNode::create(color, size, 4.f, 6.f);
        if (RefPtr<engine::Label> label = Config::createLabel(text, 26.f, false)) {
            label->setTextColor({ink.r, ink.g, ink.b, 255});
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(size.width / 2.f, size.height / 2.f);
            const float width = label->getContentSize().width;
            // Shrinks in both directions, unlike the titles: 130 units are free, so a text 162.5
            // wide gets 0.8.
            if (width > size.width - 20.f) label->setScale((size.width - 20.f) / width);
            frame->addChild(label);
        }
        return frame;
    };
    RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        look({230, 120, 40}, {255, 255, 255}).get(), look({255, 255, 255}, {230, 120, 40}).get(),
        [this](engine::Ref*) { watchCallback(); });
    if (!item) return;
    const engine::Size win = winSize();
    item->setPosition(win.width / 2.f - 95.f, win.height / 2.f - 50.f);
    RefPtr<my::Menu> menu = my::Menu::createWithArray({item.get()});
    menu->setSwallowTouches(false);
    addChild(menu, 2, kWatchTag);
    watchItem_ = item;
}

bool ResultScene::onWatchButton(engine::Vec2 at) const {
    // Without a button no touch can be on it, and each release then leaves the screen.
    if (!watchItem_ || !watchItem_->getParent()) return false;
    // The bounding box is in the space of the button's parent, so the point is converted to that
    // space first.
    return watchItem_->getBoundingBox().containsPoint(watchItem_->getParent()->convertToNodeSpace(at));
}

void ResultScene::watchCallback() {
    std::shared_ptr<const Replay> replay = GameData::getInstance()->lastReplay;
    // The key handler calls this even when no button is shown, so a missing replay has to be
    // caught here. An open refusal dialog blocks another attempt.
    if (leaving || !replay || getChildByTag(kWatchDialogTag)) return;
    std::string error;
    const ReplayWatch::Refusal refusal = ReplayWatch::prepare(*replay, error);
    // A refusal leaves `leaving` unset, so the player can still go back or share after closing the
    // dialog.
    if (refusal != ReplayWatch::Refusal::None) {
        showWatchRefusal(ReplayWatch::messageFor(refusal, error));
        return;
    }
    // Set before the scene change, so a touch or key that follows cannot also call for song
    // selection.
    leaving = true;
    SceneRouter::watchFromResult(std::move(replay));
}

void ResultScene::showWatchRefusal(const std::string& text) {
    RefPtr<Dialog> dialog =
        Dialog::create(text,
                       [this](engine::Ref*) {
                           // The callback looks the dialog up when it runs, as it is created
                           // before the dialog has been returned.
                           if (auto* shown = dynamic_cast<Dialog*>(getChildByTag(kWatchDialogTag)))
                               shown->fadeOut(0.3f);
                       },
                       {});
    if (!dialog) return;
    dialog->fadeIn(0.3f);
    addChild(dialog, 1000, kWatchDialogTag);
}

std::string ResultScene::getShareString() const {
    const GameData* data = GameData::getInstance();
    LocalizedString* texts = LocalizedString::getInstance();
    const std::string format = texts->getValueForKey("share");
    // Empty as soon as there is one bad hit; it is still passed, so the values after it keep their
    // places in the text.
    const std::string fullCombo = data->badCount == 0 ? texts->getValueForKey("fullcombo") : "";
    return formatText(format, {TjaReader::getInstance()->title, fullCombo, std::to_string(data->score),
                               std::to_string(hitRate({data->greatCount, data->goodCount, data->badCount})),
                               std::to_string(data->maxCombo)});
}

void ResultScene::twitterCallback() {
    Platform::tweet(getShareString());
}

void ResultScene::lineCallback() {
    Platform::line(getShareString());
}

void ResultScene::onEnter() {
    Layer::onEnter();
    // Keys work from here on, even before initScreen() has run. Leaving is then possible already,
    // while askSongOffset() returns because there is no timing panel yet.
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { onKeyPressed(key); };
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keyListener.get(), this);
    GameData::getInstance()->fromPlay = false;
}

void ResultScene::onExit() {
    if (keyListener)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(keyListener.get());
    // A new listener is made on the next onEnter(), so none is kept in between.
    keyListener = nullptr;
    Layer::onExit();
}

void ResultScene::onKeyPressed(engine::KeyCode key) {
    // This key and the watch keys are tested before the drum keys, so one that is also a drum key
    // does its own job and does not leave the screen.
    if (SelectKeys::isMore(key)) {
        askSongOffset();
        return;
    }
    // The button stands at the top.
    if (key == engine::KeyCode::W || key == engine::KeyCode::ControllerUp) {
        watchCallback();
        return;
    }
    // Any key that plays the drum also leaves, whichever side it hits.
    if (key == engine::KeyCode::Enter || key == engine::KeyCode::Space || drumSideForKey(key)) leave();
}

void ResultScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) leave();
}

void ResultScene::leave() {
    // Several touches or keys can arrive before the scene is gone; only the first changes it, and
    // none does once a replay has been started.
    if (leaving) return;
    SceneRouter::backToSongSelect();
    leaving = true;
}
