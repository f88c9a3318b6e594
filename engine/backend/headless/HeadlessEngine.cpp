/*
 * Installs the headless back end's clock, virtual audio and a scripted dialog as the engine's
 * global services, and withdraws them on destruction.
 */
#include "engine/backend/headless/HeadlessEngine.h"

#include "engine/AudioDevice.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/TextEntryDialog.h"
#include "engine/backend/headless/VirtualAudioDevice.h"

namespace engine {

std::unique_ptr<HeadlessEngine> createHeadlessEngine(Size size) {
    std::unique_ptr<HeadlessEngine> engine(new HeadlessEngine());
    engine->backend_ = createHeadlessBackend(size);
    if (!engine->backend_) return nullptr;
    // Holds a plain pointer to the back end; the destructor's body therefore clears audio and
    // clock before `backend_` is destroyed.
    auto clock = [backend = engine->backend_.get()] { return backend->now(); };
    setClockSource(clock);
    installVirtualAudio(clock);
    engine->dialog_ = &installScriptedTextEntryDialog();
    return engine;
}

HeadlessEngine::~HeadlessEngine() {
    // Without a back end nothing was installed.
    if (!backend_) return;
    if (Director* director = Director::peekInstance(); director && director->getBackend() == backend_.get()) {
        director->setBackend(nullptr);
    }
    if (dialog_ && getTextEntryDialog() == dialog_) setTextEntryDialog(nullptr);
    setAudioDevice(nullptr);
    setClockSource({});
}

}  // namespace engine
