#pragma once
// The small interface every back end fills in: frame timing, input and the graphics device.
// The SDL window back end and the headless back end both implement it; the engine core and the
// game only ever see this header.

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/GraphicsDevice.h"
#include "engine/KeyCode.h"

namespace engine {

/// One raw input or window event, in output pixels with y down (the director converts to world).
struct InputEvent {
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        TextInput,   ///< `text` holds UTF-8 typed text (text-entry dialog)
        Background,  ///< window minimised or hidden
        Foreground,  ///< window restored
        Quit,        ///< the user closed the window
    };
    Type type = Type::Quit;
    int id = 0;  ///< touch id
    float x = 0.f;
    float y = 0.f;
    KeyCode key = KeyCode::None;
    std::string text;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Name given at start-up ("sdl" or "headless").
    virtual const char* name() const = 0;
    /// Seconds on a monotonic clock; the headless back end returns its virtual clock.
    virtual double now() const = 0;
    /// Called once per frame after presenting. The window back end waits for vsync or the
    /// remaining frame time; the headless one advances its virtual clock by `interval` at once.
    virtual void waitForNextFrame(double interval) = 0;
    /// Moves pending events into `out` (appending).
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual GraphicsDevice& graphics() = 0;
    /// Decodes a PNG or JPEG file's bytes; false when they are not a picture.
    virtual bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) = 0;
};

}  // namespace engine
