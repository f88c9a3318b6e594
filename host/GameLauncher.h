#pragma once
// Starts the game from the launcher: in a window, or without one for a fixed number of frames of
// virtual time (batch runs, smoke tests).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "host/LaunchOptions.h"

class AppDelegate;

namespace host {

/// The surface as the director sees it: `inner` with the window's life events turned into the
/// application's. Closing the window ends the game through Platform::nativeEnd (the Quit event is
/// consumed), and so does a quit signal caught by catchQuitSignals; minimising is the background callback
/// (the frame loop stops, a play waits); restoring is the foreground callback. Everything else passes through
/// unchanged.
class AppEvents : public engine::Backend {
  public:
    /// Both stay owned by the caller and must outlive this object.
    AppEvents(engine::Backend& inner, AppDelegate& app);
    const char* name() const override { return inner_.name(); }
    double now() const override { return inner_.now(); }
    void waitForNextFrame(double interval, const InputSink& deliver) override;
    double displayFrameInterval() const override { return inner_.displayFrameInterval(); }
    void pollEvents(std::vector<engine::InputEvent>& out) override;
    engine::GraphicsDevice& graphics() override { return inner_.graphics(); }
    bool decodeImage(const std::vector<uint8_t>& bytes, engine::Image& out) override {
        return inner_.decodeImage(bytes, out);
    }
    bool encodePng(const engine::Image& image, const std::string& path) override {
        return inner_.encodePng(image, path);
    }
    bool renderText(const std::string& text, const engine::TextStyle& style, engine::Image& out) override {
        return inner_.renderText(text, style, out);
    }

  private:
    /// The window's life events among `events` turned into the application's (see above).
    void filter(std::vector<engine::InputEvent>& events, std::vector<engine::InputEvent>& out);

    engine::Backend& inner_;
    AppDelegate& app_;
};

/// Runs the game until it ends (window closed, or the frames done) and returns the exit status:
/// 0, 1 when no surface could be opened or the screenshot could not be written, or 2 (with a
/// message) when the input script cannot be read, before anything starts. Either way
/// the game ends as when the window is closed: settings saved, then the loop stopped.
int runGame(const LaunchOptions& options);

}  // namespace host
