#pragma once
// Scripted input for headless runs: one event a line, "FRAME key NAME", "FRAME keydown NAME",
// "FRAME keyup NAME", "FRAME click X Y", "FRAME drag X1 Y1 X2 Y2 FRAMES", "FRAME wheel DY" (steps,
// above 0 up, with the pointer where the last click or drag ended, at first the middle of the
// screen), "FRAME pad BUTTON" and "FRAME text WORD" (typed text). In place of FRAME, "@MS" gives the instant
// in milliseconds of virtual time since the run's first frame began: the event reaches the game in the first
// frame that starts at or after it, carrying that instant; its release and drag steps follow 1/60 s apart.
// Keys are named as SDL names them ("Return", "Escape", "F"), pad buttons as SDL's controller
// buttons ("a", "start", "dpup"; any case). Positions are design units with y up. A key, pad
// press or click is let go two frames after it was made. Empty lines and lines starting with "#"
// are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace engine {
class Director;
class HeadlessBackend;
}  // namespace engine

namespace host {

/// One event as the back end receives it, at the start of `frame` (counted from 0), or with its
/// own instant `atMs`.
struct ScriptEvent {
    enum class Kind { KeyPressed, KeyReleased, TouchBegan, TouchMoved, TouchEnded, Wheel, Text, FocusLost };
    int frame = 0;
    Kind kind = Kind::KeyPressed;
    engine::KeyCode key = engine::KeyCode::None;
    int touchId = 0;
    float x = 0.f;  ///< design units, y up
    float y = 0.f;
    float wheel = 0.f;  ///< wheel steps, above 0 up
    std::string text;   ///< typed UTF-8 text
    /// A wheel event's pointer is where the last touch was (the middle of the screen at first).
    bool atLastTouch = false;
    /// Milliseconds of virtual time since the first frame began, for "@MS" lines.
    std::optional<double> atMs;
};

class InputScript {
  public:
    /// Frames between a press or tap and its release.
    static constexpr int kReleaseFrames = 2;
    /// Longest drag: ten minutes at 60 frames a second (a drag is one event a frame).
    static constexpr int kLongestDrag = 36000;
    /// Last frame a line may name: about 24 days at 60 frames a second, with room for what the
    /// line adds after it.
    static constexpr int kLastFrame = 1 << 27;

    /// The events of `text`, in the order they reach the game; empty with `error` naming the
    /// first line that cannot be read.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    /// The same for the file at `path`; an unreadable file is an error too.
    static std::optional<InputScript> read(const std::string& path, std::string& error);

    /// Milliseconds between a timed press and its release, and between a timed drag's steps.
    static constexpr double kTimedStepMs = 1000.0 / 60.0;

    /// Queues the events of `frame` on `backend`, positions turned into its pixels by `director`:
    /// the timed events up to the back end's clock (the first frame began at 0), then the frame's.
    void inject(int frame, engine::HeadlessBackend& backend, const engine::Director& director);

    /// The events by frame, then the timed ones by instant.
    const std::vector<ScriptEvent>& events() const { return events_; }

  private:
    void inject(const ScriptEvent& e, engine::HeadlessBackend& backend,
                const engine::AffineTransform& toPixels);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;                      ///< first frame event not injected yet
    size_t timed_ = 0;                     ///< where the timed events begin
    size_t nextTimed_ = 0;                 ///< first timed event not injected yet
    std::optional<engine::Vec2> pointer_;  ///< design units; set at the first injection
};

}  // namespace host
