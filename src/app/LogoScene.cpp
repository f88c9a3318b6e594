/*
 * Shows two fading labels, then works through the start-up as a small state machine. init() resets
 * `elapsed` and `step` and schedules update(), which handles one step per frame, so the directory
 * check and the picture loading fall in different frames. Two of the steps wait on `elapsed`; the
 * others move on at once.
 */
#include "app/LogoScene.h"

#include <algorithm>
#include <string>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/Platform.h"
#include "app/SceneRouter.h"
#include "app/ScreenScene.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "settings/Config.h"
#include "theme/PlayPictures.h"
#include "theme/ThemeReader.h"

using engine::RefPtr;

namespace {

constexpr const char* kFontFile = "fonts/migmix-1p-bold.ttf";

void addFadingLabel(engine::Node* parent, const std::string& text, float size, engine::Vec2 position) {
    RefPtr<engine::Label> label = engine::Label::createWithTTF(text, kFontFile, size);
    // Without a label the screen goes on, just lacking this text.
    if (!label) return;
    label->setPosition(position);
    label->setTextColor({255, 255, 255, 255});
    // Starts invisible, so the text does not flash before the fade-in's first step.
    label->setOpacity(0);
    parent->addChild(label, 0);
    label->runAction(engine::FadeIn::create(0.5f).get());
}

}  // namespace

RefPtr<engine::Scene> LogoScene::createScene() {
    // The temporary RefPtr keeps the layer alive until sceneHolding returns.
    return sceneHolding(create().get(), "start");
}

RefPtr<LogoScene> LogoScene::create() {
    RefPtr<LogoScene> layer(new LogoScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool LogoScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    addFadingLabel(this, LocalizedString::getInstance()->getValueForKey("title"), 40.f,
                   {win.width / 2.f, win.height / 2.f + 20.f});
    addFadingLabel(this, "ver" + Platform::getVersionName(), 30.f,
                   {win.width / 2.f, win.height / 2.f - 20.f});
    elapsed = 0.f;
    step = 0;
    scheduleUpdate();
    Config::getInstance()->requestConfig();
    // The id-based player needs no start of its own: it opens with the drawing surface.
    return true;
}

void LogoScene::update(float dt) {
    // A frame of 0.4 s counts as 0.05 s, so the first wait of 0.6 s takes about 12 frames at
    // least.
    elapsed += std::min(dt, kMaxFrameTime);
    // The library is read a slice per frame; song select goes on with a large one.
    if (step >= 2 && step < 4) GameData::getInstance()->continueReading(kReadingSlice);
    // Reading comes before the switch: its first slice runs in the frame after the directory
    // check, and the frame that hands over still reads one.
    switch (step) {
        case 0:
            if (elapsed > kScanDelay) {
                step = 1;
                elapsed = 0.f;
            }
            break;
        case 1:
            GameData::getInstance()->beginCheckDirectory();
            step = 2;
            break;
        case 2:
            for (const PlayPicture& picture : kPlayPictures) {
                if (!picture.preloaded) continue;
                const std::string& file = ThemeReader::getInstance()->part(picture.part).file;
                // The result is not looked at, so a picture that fails to load does not hold up
                // the start.
                if (!file.empty()) engine::TextureCache::getInstance().addImage(file);
            }
            step = 3;
            break;
        case 3:
            if (elapsed > kHandOverDelay) {
                // Step 4 follows at once, so later updates during the fade do not ask for song
                // select again.
                SceneRouter::showFirstSongSelect();
                step = 4;
            }
            break;
        default:
            break;
    }
}
