#include "host/GameLauncher.h"

#include <charconv>
#include <memory>

#include "app/AppDelegate.h"
#include "app/Platform.h"
#include "engine/AudioDevice.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/TextEntryDialog.h"
#include "engine/backend/common/MixerAudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlTextEntryDialog.h"
#include "host/DesktopPlatform.h"

namespace host {

namespace {

constexpr engine::Size kWindowSize{1280.0f, 720.0f};

bool parseCount(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

AppEvents::AppEvents(engine::Backend& inner, AppDelegate& app) : inner_(inner), app_(app) {}

void AppEvents::pollEvents(std::vector<engine::InputEvent>& out) {
    std::vector<engine::InputEvent> events;
    inner_.pollEvents(events);
    for (engine::InputEvent& event : events) {
        switch (event.type) {
            case engine::InputEvent::Type::Quit:
                Platform::nativeEnd();
                continue;
            case engine::InputEvent::Type::Background:
                Platform::nativeHomePressed();
                app_.applicationDidEnterBackground();
                break;
            case engine::InputEvent::Type::Foreground:
                app_.applicationWillEnterForeground();
                break;
            default:
                break;
        }
        out.push_back(std::move(event));
    }
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    bool haveFrames = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            if (!parseCount(args[++i], options.frames)) {
                error = "--frames needs a whole number of frames, not \"" + args[i] + "\"";
                return std::nullopt;
            }
            haveFrames = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = args[++i];
        } else {
            error = "unknown or incomplete option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.headless != haveFrames || (!options.headless && !options.screenshot.empty())) {
        error = "usage: taiko [--headless --frames N [--screenshot FILE]]";
        return std::nullopt;
    }
    return options;
}

int runGame(const LaunchOptions& options) {
    installDesktopPlatform();
    std::unique_ptr<engine::Backend> window;
    std::unique_ptr<engine::HeadlessBackend> headless;
    engine::Backend* surface = nullptr;
    if (options.headless) {
        headless = engine::createHeadlessBackend(kWindowSize);
        if (headless) {
            engine::installVirtualAudio([backend = headless.get()] { return backend->now(); });
            // The game's wall clock follows the stepped frames, so headless runs are exact.
            engine::setClockSource([backend = headless.get()] { return backend->now(); });
        }
        surface = headless.get();
    } else {
        window = engine::createSdlBackend(kWindowSize, "taiko");
        // Without a sound device the game still runs, silently.
        if (window) {
            engine::installMixerAudio();
            engine::installSdlTextEntryDialog();
        }
        surface = window.get();
    }
    if (!surface) return 1;

    int status = 0;
    {
        std::unique_ptr<AppEvents> events;
        AppDelegate app([&]() -> engine::Backend* { return events.get(); });
        events = std::make_unique<AppEvents>(*surface, app);
        engine::Director& director = engine::Director::getInstance();
        if (!app.applicationDidFinishLaunching()) {
            status = 1;
        } else if (options.headless) {
            for (int frame = 0; frame < options.frames && !director.isEnded(); ++frame) director.mainLoop();
            if (!options.screenshot.empty() && !headless->saveScreenshot(options.screenshot)) status = 1;
            if (!director.isEnded()) Platform::nativeEnd();
        } else {
            director.run();
        }
        engine::HttpClient::getInstance().shutdown();
        engine::setTextEntryDialog(nullptr);
        engine::Director::destroyInstance();
    }
    engine::setAudioDevice(nullptr);
    engine::setClockSource({});
    return status;
}

}  // namespace host
