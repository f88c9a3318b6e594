#include "host/Surface.h"

#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/TextEntryDialog.h"
#include "engine/backend/common/MixerAudioDevice.h"
#include "engine/backend/headless/VirtualAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlTextEntryDialog.h"
#include "settings/Config.h"
#include "settings/SettingsTable.h"

namespace host {

namespace {

constexpr engine::Size kWindowSize{1280.0f, 720.0f};

}  // namespace

Surface::Surface(const LaunchOptions& options, const std::string& title) {
    if (options.headless) {
        headless_ = engine::createHeadlessEngine(kWindowSize);
        if (headless_) headless_->backend().setDisplayFrameInterval(1.0 / options.fps);
        // The same virtual device, keeping what it plays for the recording.
        if (headless_ && !options.recordAudio.empty()) {
            engine::HeadlessBackend* backend = &headless_->backend();
            engine::installVirtualAudio([backend] { return backend->now(); }, options.recordAudio);
        }
    } else {
        window_ = engine::createSdlBackend(kWindowSize, title);
        if (!window_) return;
        // Without a sound device the game still runs, silently. The buffer is the stored
        // setting's, read ahead of the other settings because the device opens first.
        Config scratch = *Config::getInstance();
        const Setting& buffer = findSetting("tk_audio_buffer");
        buffer.load(scratch, engine::KeyValueStore::getInstance());
        buffer.bringIntoRange(scratch);
        engine::installMixerAudio(scratch.tk_audio_buffer);
        engine::installSdlTextEntryDialog();
    }
}

Surface::~Surface() {
    if (headless_) return;  // the headless engine uninstalls its own services
    // Members are destroyed after this body, so both services are unhooked while window_ still
    // exists.
    engine::setTextEntryDialog(nullptr);
    engine::setAudioDevice(nullptr);
}

engine::Backend* Surface::backend() const {
    return headless_ ? static_cast<engine::Backend*>(&headless_->backend()) : window_.get();
}

void Surface::runFrames(int frames, const std::function<void(int)>& beforeFrame) const {
    engine::Director& director = engine::Director::getInstance();
    // The end is tested before each frame, so once a frame ends the director, beforeFrame is not
    // called again.
    for (int frame = 0; frame < frames && !director.isEnded(); ++frame) {
        if (beforeFrame) beforeFrame(frame);
        director.mainLoop();
    }
}

bool Surface::saveScreenshot(const std::string& path) const {
    return headless_ && headless_->backend().saveScreenshot(path);
}

}  // namespace host
