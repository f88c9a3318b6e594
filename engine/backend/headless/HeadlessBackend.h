#pragma once
// The back end of tests and batch runs: no window, the SDL software renderer drawing into an
// offscreen picture, a virtual clock advanced one frame interval per `waitForNextFrame`, and input
// injected by the caller. Screenshots of any frame are written as PNG files.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/common/SdlCommonBackend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlGraphicsDevice;

class HeadlessBackend : public SdlCommonBackend {
  public:
    ~HeadlessBackend() override;

    const char* name() const override { return "headless"; }
    /// The virtual clock in seconds (starts at 0).
    double now() const override { return clock_; }
    /// Advances the virtual clock by `interval` seconds without waiting.
    void waitForNextFrame(double interval, const InputSink& = {}) override { clock_ += interval; }
    void pollEvents(std::vector<InputEvent>& out) override;
    GraphicsDevice& graphics() override;

    /// Queues input for the next `pollEvents`. Touch positions are output pixels, y down. Each
    /// event happened at `instantMs` (ms of the virtual clock), by default now.
    void injectTouchBegan(int id, float x, float y, std::optional<double> instantMs = {});
    void injectTouchMoved(int id, float x, float y, std::optional<double> instantMs = {});
    void injectTouchEnded(int id, float x, float y, std::optional<double> instantMs = {});
    void injectTouchCancelled(int id, float x, float y, std::optional<double> instantMs = {});
    void injectKeyPressed(KeyCode key, std::optional<double> instantMs = {});
    void injectKeyReleased(KeyCode key, std::optional<double> instantMs = {});
    void injectText(const std::string& utf8);
    /// Any other event (Background, Foreground, Quit, ...).
    void injectEvent(InputEvent event, std::optional<double> instantMs = {});

    /// The display interval this back end reports (1/60 s unless set).
    double displayFrameInterval() const override { return displayInterval_; }
    void setDisplayFrameInterval(double seconds) { displayInterval_ = seconds; }

    /// Writes the last drawn frame as a PNG file; false when it cannot be written.
    bool saveScreenshot(const std::string& path);

  private:
    friend std::unique_ptr<HeadlessBackend> createHeadlessBackend(Size size);
    HeadlessBackend() = default;
    void injectTouch(InputEvent::Type type, int id, float x, float y, std::optional<double> instantMs);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphicsDevice> device_;
    double clock_ = 0.0;
    double displayInterval_ = 1.0 / 60.0;
    std::vector<InputEvent> queue_;
};

/// A headless back end drawing `size` pixels, made the active back end; null if SDL's software
/// renderer cannot be created.
std::unique_ptr<HeadlessBackend> createHeadlessBackend(Size size);

}  // namespace engine
