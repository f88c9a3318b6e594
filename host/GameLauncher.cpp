/*
 * Runs the game from launch options to an exit status. The input script, chart and replay are read
 * first, so bad input returns 2 before a surface opens. The application then gets its back end
 * through a wrapper that turns quit, minimise and restore events into application calls and
 * forwards the rest. A headless run steps a fixed number of frames, saving screenshots and
 * injecting scripted input between them; otherwise the director loops until the game ends. Both
 * paths share the same shutdown.
 */
#include "host/GameLauncher.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/Platform.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "host/DesktopPlatform.h"
#include "host/FrameShots.h"
#include "host/InputScript.h"
#include "host/PlayLaunch.h"
#include "host/QuitSignals.h"
#include "host/Surface.h"

namespace host {

AppEvents::AppEvents(engine::Backend& inner, AppDelegate& app) : inner_(inner), app_(app) {}

void AppEvents::pollEvents(std::vector<engine::InputEvent>& out) {
    // A caught signal is acted on here, in the polling of events, and not inside the signal
    // handler.
    if (takeQuitSignal()) Platform::nativeEnd();
    std::vector<engine::InputEvent> events;
    inner_.pollEvents(events);
    filter(events, out);
}

void AppEvents::waitForNextFrame(double interval, const InputSink& deliver) {
    if (!deliver) {
        inner_.waitForNextFrame(interval);
        return;
    }
    // Events that arrive during the wait go through the same filter as polled ones, and a batch
    // left empty by it isn't delivered.
    inner_.waitForNextFrame(interval, [&](std::vector<engine::InputEvent>& events) {
        std::vector<engine::InputEvent> kept;
        filter(events, kept);
        if (!kept.empty()) deliver(kept);
    });
}

void AppEvents::filter(std::vector<engine::InputEvent>& events, std::vector<engine::InputEvent>& out) {
    for (engine::InputEvent& event : events) {
        switch (event.type) {
            case engine::InputEvent::Type::Quit:
                Platform::nativeEnd();
                // Continues the for loop, not the switch, so the Quit event skips the push_back
                // below; the background and foreground events break and are still passed on.
                continue;
            case engine::InputEvent::Type::Background:
                // A desktop has no home key: a minimised game waits, a play included.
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

int runGame(const LaunchOptions& options) {
    std::optional<InputScript> script;
    if (!options.input.empty()) {
        std::string error;
        script = InputScript::read(options.input, error);
        if (!script) {
            std::fprintf(stderr, "taiko: %s\n", error.c_str());
            return 2;
        }
    }
    installDesktopPlatform();
    PlayLaunch play;
    if (!options.play.empty()) {
        std::string error = play.load(options.play, options.course);
        if (error.empty() && options.practice())
            error = play.practise(options.fromMeasure, options.loop, options.speed.value_or(1.0));
        if (!error.empty()) {
            std::fprintf(stderr, "taiko: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.replay.empty()) {
        if (const std::string error = play.loadReplay(options.replay); !error.empty()) {
            std::fprintf(stderr, "taiko: %s\n", error.c_str());
            return 2;
        }
    }
    Surface surface(options, "taiko");
    if (!surface.backend()) return 1;
    catchQuitSignals();

    int status = 0;
    std::unique_ptr<AppEvents> events;
    // The application and its event wrapper need each other, so the back end is fetched through a
    // callback. It yields null until `events` is assigned on the next line and mustn't be called
    // before that.
    AppDelegate app([&]() -> engine::Backend* { return events.get(); });
    events = std::make_unique<AppEvents>(*surface.backend(), app);
    engine::Director& director = engine::Director::getInstance();
    // The scene callback holds `play` by reference, which is declared earlier and so outlives
    // `app`.
    if (!options.play.empty() || !options.replay.empty())
        app.setFirstScene([&] { return play.createScene(options.autoPlay); });
    if (!app.applicationDidFinishLaunching()) {
        status = 1;
    } else if (options.headless) {
        FrameShots shots(options);
        surface.runFrames(options.frames, [&](int frame) {
            // The frame's screenshots are saved before its scripted input goes in, so they don't
            // show that input's effect.
            if (!shots.after(frame, surface)) status = 1;
            if (script) script->inject(frame, *surface.headless(), director);
        });
        if (!shots.after(options.frames, surface)) status = 1;
        // FrameShots only makes sure this last frame is drawn; the file itself is written here.
        if (!options.screenshot.empty() && !surface.saveScreenshot(options.screenshot)) status = 1;
        if (!options.recordAudio.empty() && !engine::writeVirtualAudioRecording()) {
            std::fprintf(stderr, "taiko: cannot write %s\n", options.recordAudio.c_str());
            status = 1;
        }
        // The game may already have ended during the frames, through a quit event for example;
        // ending it only when it hasn't avoids doing so twice.
        if (!director.isEnded()) Platform::nativeEnd();
    } else {
        director.run();
    }
    engine::HttpClient::getInstance().shutdown();
    engine::Director::destroyInstance();
    return status;
}

}  // namespace host
