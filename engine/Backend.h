#pragma once
// The small interface every back end fills in: frame timing, input and the graphics device.
// The SDL window back end and the headless back end both implement it; the engine core and the
// game only ever see this header.

#include <cstdint>
#include <functional>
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
        TextInput,    ///< `text` holds UTF-8 typed text (text-entry dialog)
        MouseScroll,  ///< wheel or touchpad scroll by `scrollX`/`scrollY` with the pointer at x, y
        Background,   ///< window minimised or hidden
        Foreground,   ///< window restored
        FocusLost,    ///< the window no longer takes the keyboard (another window was chosen)
        Quit,         ///< the user closed the window
    };
    Type type = Type::Quit;
    int id = 0;  ///< touch id
    float x = 0.f;
    float y = 0.f;
    KeyCode key = KeyCode::None;
    std::string text;
    /// Wheel steps (fractions from a touchpad): x > 0 to the right, y > 0 up (as the system's scroll setting
    /// reports).
    float scrollX = 0.f;
    float scrollY = 0.f;
    /// When it happened: milliseconds on getMillis's clock.
    double instant = 0.0;
};

/// How `Backend::renderText` draws a text block. Colours are baked into the picture.
struct TextStyle {
    enum class Align { Left, Center, Right };
    std::string fontPath;  ///< full path of a TrueType/OpenType file (collections use face 0)
    int fontSize = 24;     ///< pixels
    Color4B color;
    int outlineWidth = 0;  ///< pixels; 0 draws no outline
    Color4B outlineColor{0, 0, 0, 255};
    bool shadow = false;
    int shadowDx = 0;  ///< pixels to the right
    int shadowDy = 0;  ///< pixels down
    Color4B shadowColor{0, 0, 0, 255};
    int wrapWidth = 0;  ///< pixels; lines are broken to fit when > 0 (and at every "\n" always)
    Align align = Align::Left;
};

class Backend {
  public:
    Backend();
    /// Clears `active()` when this back end is the active one.
    virtual ~Backend();

    /// The back end engine objects (textures, labels) use; the factories make each new back end
    /// active. Null when none exists.
    static Backend* active();
    static void setActive(Backend* backend);

    /// Name given at start-up ("sdl" or "headless").
    virtual const char* name() const = 0;
    /// Seconds on a monotonic clock; the headless back end returns its virtual clock.
    virtual double now() const = 0;
    /// Receives events as they are taken in, each stamped with its instant.
    using InputSink = std::function<void(std::vector<InputEvent>& events)>;

    /// Called once per frame after presenting: `interval` seconds after the last frame began the
    /// next one begins. The window back end waits for it, taking in input all the while and
    /// handing each new batch to `deliver` at once (or keeping it for pollEvents without one);
    /// the headless one advances its virtual clock by `interval` at once.
    virtual void waitForNextFrame(double interval, const InputSink& deliver = {}) = 0;
    /// Seconds between two refreshes of the display (1/60 without one).
    virtual double displayFrameInterval() const { return 1.0 / 60.0; }
    /// Moves pending events into `out` (appending), each stamped with its instant.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual GraphicsDevice& graphics() = 0;
    /// Decodes a PNG, JPEG, BMP or GIF file's bytes; false when they are not a picture or their
    /// header gives a size that is not `isDecodable` (engine/PictureSize.h).
    virtual bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) = 0;
    /// Writes `image` as a PNG file; false on failure.
    virtual bool encodePng(const Image& image, const std::string& path) = 0;
    /// Rasterises UTF-8 `text` (lines split at "\n") into `out`, sized to the text including
    /// outline and shadow. False when the font cannot be opened; an empty text gives an empty image.
    virtual bool renderText(const std::string& text, const TextStyle& style, Image& out) = 0;
};

}  // namespace engine
