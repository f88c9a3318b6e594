/*
 * Brings the game up on a drawing surface and ties the frame loop to the application's state.
 * Launching attaches a surface, fixes the design size, loads the settings, sets the frame rate and
 * runs the first scene, each step relying on those before it. Going to the background stops the
 * loop and saves the settings; coming back restarts it.
 */
#include "app/AppDelegate.h"

#include <string_view>

#include "app/GameData.h"
#include "app/LocalizedString.h"
#include "app/LogoScene.h"
#include "app/Platform.h"
#include "chart/TjaReader.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "fx/Utility.h"
#include "settings/Config.h"
#include "theme/ThemeReader.h"

AppDelegate::AppDelegate(std::function<engine::Backend*()> createView) : createView_(std::move(createView)) {}

AppDelegate::~AppDelegate() {
    Config::destroyInstance();
    ThemeReader::destroyInstance();
    TjaReader::destroyInstance();
    LocalizedString::destroyInstance();
    GameData::destroyInstance();
    Utility::destroyInstance();
    Platform::destroyInstance();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.getBackend()) {
        engine::Backend* view = createView_ ? createView_() : nullptr;
        if (!view) return false;
        director.setBackend(view);
    }
    engine::Size pixels = director.getBackend()->graphics().outputSize();
    // The height divides in the next step, so an empty surface ends the launch here.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return false;
    // The height is always 720 and the width follows the aspect: 1024 x 768 pixels give 1024 * 720
    // / 768 = 960.
    director.setDesignResolutionSize(pixels.width * 720.0f / pixels.height, 720.0f);
    // Has to come before applyFrameRate, which takes the interval from the settings.
    Config::getInstance()->load();
    // The engine draws with a 2-D projection only, so there is none to select.
    applyFrameRate();

    engine::RefPtr<engine::Scene> first = firstScene_ ? firstScene_() : LogoScene::createScene();
    if (!first) return false;
    director.runWithScene(first.get());
    return true;
}

void AppDelegate::applyFrameRate() {
    engine::Director& director = engine::Director::getInstance();
    const engine::Backend* backend = director.getBackend();
    // Without a back end there is no display interval to work from, so the call does nothing.
    if (!backend) return;
    // A headless run keeps the rate it was started with, its display's.
    const double display = backend->displayFrameInterval();
    const bool headless = std::string_view(backend->name()) == "headless";
    director.setAnimationInterval(headless ? display : Config::getInstance()->frameInterval(display));
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    Config::getInstance()->save();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
}
