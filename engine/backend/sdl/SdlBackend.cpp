/*
 * Turns SDL's event queue into stamped engine input and paces frames against a steady clock, over
 * one window and its renderer. Input goes from SDL's queue through pump, which has translate
 * append engine events to pending_ and then stamps them. From pending_ it leaves either through
 * the callback given to waitForNextFrame or through pollEvents. Held buttons, fingers, triggers
 * and the minimised flag are remembered between events, so events must be translated in the order
 * they came. createSdlBackend hands out a backend only after open has succeeded, which the other
 * methods count on for their window, renderer and device.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "engine/Clock.h"

#include "engine/backend/common/SdlCommonBackend.h"
#include "engine/backend/common/SdlGraphicsDevice.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlServerTime.h"

namespace engine {

namespace {

// Events are taken from the system at least this often while a frame is awaited, so that each
// is stamped within this much of when it happened.
constexpr auto kPumpInterval = std::chrono::microseconds(500);
// Size of one read from SDL's queue, not a limit on input: pump reads until nothing is left, so
// 100 waiting events come as 64, then 36.
constexpr int kPeekBatch = 64;

class SdlBackend : public SdlCommonBackend {
  public:
    ~SdlBackend() override;
    bool open(Size windowSize, const std::string& title);

    const char* name() const override { return "sdl"; }
    double now() const override { return steadyMillis() * 0.001; }
    void waitForNextFrame(double interval, const InputSink& deliver) override;
    double displayFrameInterval() const override;
    void pollEvents(std::vector<InputEvent>& out) override;
    GraphicsDevice& graphics() override { return *device_; }

  private:
    /// Takes every event the system has now into `pending_`, stamped with the instant it
    /// happened where the window system tells it, else with this instant.
    void pump();
    // Appends no event or more for one SDL event and leaves their `instant` unset; pump fills it
    // in.
    void translate(const SDL_Event& ev, std::vector<InputEvent>& out);
    void add(std::vector<InputEvent>& out, InputEvent::Type type, int id, float x, float y);
    void toPixels(float windowX, float windowY, float& x, float& y) const;
    // Gives the touch id of `finger`, taking a new one if it has none; with `release` the id is
    // free again after the call.
    int fingerId(SDL_FingerID finger, bool release);
    void triggerMoved(std::vector<InputEvent>& out, SDL_JoystickID pad, bool right, int value);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphicsDevice> device_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    // When the last frame was due, in seconds of now(); the real start only when that frame ran
    // too late to keep the cadence.
    double lastFrame_ = 0.0;
    std::vector<InputEvent> pending_;
    // Kept as a member because a window-system event and the SDL event made of it may fall into
    // different batches.
    std::optional<uint32_t> serverTime_;
    std::map<SDL_FingerID, int> fingers_;
    // Open controllers by instance id, the number that SDL's removal, button and axis events
    // carry.
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // Keyed by pad and side, true for the right trigger; a missing entry counts as released.
    std::map<std::pair<SDL_JoystickID, bool>, bool> triggersDown_;
};

// Undoes open in reverse: the device draws through the renderer and the renderer belongs to the
// window, so each goes before what it rests on. The null checks let it clean up after an open that
// stopped half way.
SdlBackend::~SdlBackend() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlBackend::open(Size windowSize, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(std::lround(windowSize.width)), int(std::lround(windowSize.height)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    // No vsync: a present that blocks for a frame would leave input unread all that time, so the
    // frames are paced here instead, at the display's rate or the one asked for.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer, any that SDL can offer will do, a software one included.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int maxSize = std::min(info.max_texture_width, info.max_texture_height);
    // A renderer may report 0 for its largest texture, meaning unknown, and 8192 is assumed then.
    device_ = std::make_unique<SdlGraphicsDevice>(renderer_, maxSize > 0 ? maxSize : 8192);
    lastFrame_ = now();
    // SDL leaves these events off by default; without them serverTime_ stays empty and input gets
    // the time of the pump instead of its own.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

void SdlBackend::waitForNextFrame(double interval, const InputSink& deliver) {
    // A minimised window draws nothing; a slow pace spares the machine.
    if (minimised_) interval = std::max(interval, 1.0 / 30.0);
    // Counted from when the last frame was due, not from when the thread woke, so small oversleeps
    // do not add up.
    const double next = lastFrame_ + interval;
    // The swap empties pending_ before `deliver` runs, so events pumped during the callback start
    // a new list and none is handed over twice. With no callback they stay for pollEvents.
    auto take = [&] {
        pump();
        if (!deliver || pending_.empty()) return;
        std::vector<InputEvent> batch;
        batch.swap(pending_);
        deliver(batch);
    };
    // Runs once even if the frame is already due, so a game that falls behind still gets its
    // input.
    take();
    for (double left = next - now(); left > 0; left = next - now()) {
        // Sleeps for the pump interval or the time left, whichever is shorter. Under a microsecond
        // left is cut to a zero sleep, and the loop turns until the time is reached.
        std::this_thread::sleep_for(std::min(
            kPumpInterval,
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(left))));
        take();
    }
    // Frames keep their cadence unless one ran late by more than a whole frame.
    const double at = now();
    // With a 10 ms interval and a frame due at 5.000 s, waking at 5.004 keeps 5.000, so the next
    // is due at 5.010. Waking at 5.015 starts afresh from there, which avoids a burst of frames to
    // catch up.
    lastFrame_ = at - next > interval ? at : next;
}

// Asks for the display the window is on at each call, so moving it to another monitor changes the
// answer. An unknown rate counts as 60 Hz.
double SdlBackend::displayFrameInterval() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 1.0 / 60.0;
    return 1.0 / mode.refresh_rate;
}

void SdlBackend::pump() {
    // SDL_PeepEvents only reads the queue, so it has to be filled from the system first.
    SDL_PumpEvents();
    SDL_Event events[kPeekBatch];
    // Both clocks are read together, so that an age measured on the monotonic one can be taken off
    // the other. At monotonic 5000.5 a server stamp of 4996 gives an age of 3.5, and an instant of
    // 800 becomes 796.5.
    const double instant = getMillis();
    const double monotonicMs = monotonicMillis();
    for (int n; (n = SDL_PeepEvents(events, kPeekBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0;) {
        for (int i = 0; i < n; ++i) {
            if (events[i].type == SDL_SYSWMEVENT) {
                // SDL hands over the window system's event just before the one it makes of it.
                serverTime_ = serverTimeOf(events[i]);
                continue;
            }
            // The window system's time belongs to the one event made of it, whether it gives input or not.
            const std::optional<uint32_t> serverTime = std::exchange(serverTime_, std::nullopt);
            const size_t first = pending_.size();
            translate(events[i], pending_);
            if (first == pending_.size()) continue;
            const std::optional<double> age =
                serverTime ? ageOfServerTime(*serverTime, monotonicMs) : std::nullopt;
            for (size_t j = first; j < pending_.size(); ++j)
                pending_[j].instant = age ? instant - *age : instant;
        }
    }
}

// Scales window coordinates to output pixels, which differ on high-DPI displays: in an 800-wide
// window with 1600 pixels, x 100 becomes 200. The lower bound of 1 keeps a zero window size out of
// the division.
void SdlBackend::toPixels(float windowX, float windowY, float& x, float& y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    x = windowX * float(pw) / float(std::max(ww, 1));
    y = windowY * float(ph) / float(std::max(wh, 1));
}

int SdlBackend::fingerId(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // Smallest free id from 1; 0 belongs to the mouse.
        id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
            ++id;
        fingers_[finger] = id;
    }
    // Erased only after the id is read, so TouchEnded carries the id its TouchBegan had. With
    // fingers 1 and 2 down, lifting the first lets the next new finger be 1.
    if (release) fingers_.erase(finger);
    return id;
}

// A trigger is a key: pressed past half way, released below a quarter, so a trembling finger
// near the threshold gives one hit.
void SdlBackend::triggerMoved(std::vector<InputEvent>& out, SDL_JoystickID pad, bool right, int value) {
    // Going 0, 20000, 12000, 8000 gives a press at 20000, nothing at 12000 and a release at 8000.
    bool& down = triggersDown_[{pad, right}];
    const bool press = !down && value > 16384;
    const bool release = down && value < 8192;
    if (!press && !release) return;
    down = press;
    InputEvent e;
    e.type = press ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
    e.key = right ? KeyCode::ControllerRightTrigger : KeyCode::ControllerLeftTrigger;
    out.push_back(e);
}

void SdlBackend::add(std::vector<InputEvent>& out, InputEvent::Type type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    out.push_back(e);
}

// Appends to `out` what waitForNextFrame has not delivered, together with anything that came
// since.
void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    pump();
    out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
}

void SdlBackend::translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    float x = 0.f, y = 0.f;
    switch (ev.type) {
        case SDL_QUIT:
            add(out, InputEvent::Type::Quit, 0, 0.f, 0.f);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; taking them would add a touch 0 beside
            // the finger's own.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            toPixels(float(ev.button.x), float(ev.button.y), x, y);
            mouseDown_ = true;
            add(out, InputEvent::Type::TouchBegan, 0, x, y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            toPixels(float(ev.motion.x), float(ev.motion.y), x, y);
            add(out, InputEvent::Type::TouchMoved, 0, x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            // An up without a known down is dropped, so the mouse's TouchEnded has a TouchBegan
            // before it.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            toPixels(float(ev.button.x), float(ev.button.y), x, y);
            mouseDown_ = false;
            add(out, InputEvent::Type::TouchEnded, 0, x, y);
            break;
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.type = InputEvent::Type::MouseScroll;
            // Kept as the system reports it, so a "natural scrolling" setting holds here too.
            e.scrollX = ev.wheel.preciseX;
            e.scrollY = ev.wheel.preciseY;
            toPixels(float(ev.wheel.mouseX), float(ev.wheel.mouseY), e.x, e.y);
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as shares of the window, 0 to 1, so they are scaled by
            // the output size directly and skip toPixels.
            Size size = device_->outputSize();
            InputEvent::Type type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchBegan
                                    : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchEnded
                                                              : InputEvent::Type::TouchMoved;
            add(out, type, fingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERUP), ev.tfinger.x * size.width,
                ev.tfinger.y * size.height);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped: a held key is one press and one release.
            if (ev.key.repeat) break;
            KeyCode key = keyCodeFromSdl(ev.key.keysym.sym);
            if (key == KeyCode::None) break;
            InputEvent e;
            e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
            e.key = key;
            out.push_back(e);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::TextInput;
            e.text = ev.text.text;
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id on removal, hence the lookup of
            // the id for the map key. A controller has to be open for its buttons and axes to be
            // reported.
            if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(ev.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            InputEvent e;
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyPressed
                                                         : InputEvent::Type::KeyReleased;
            e.key = keyCodeFromSdlButton(SDL_GameControllerButton(ev.cbutton.button));
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Only the two triggers are used; stick movements give no input.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                triggerMoved(out, ev.caxis.which, ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                             ev.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            // Only minimising sends the game to the background: a window manager may hide a
            // window for a moment while it maps it, and that must not leave a play.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                add(out, InputEvent::Type::FocusLost, 0, 0.f, 0.f);
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                // The flag lets one Background through per minimising and one Foreground per
                // return, even when both RESTORED and SHOWN arrive. A restore from maximised gives
                // nothing.
                add(out, InputEvent::Type::Background, 0, 0.f, 0.f);
            } else if ((ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                        ev.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       minimised_) {
                minimised_ = false;
                add(out, InputEvent::Type::Foreground, 0, 0.f, 0.f);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// A failed open destroys the half-built backend on return. The caller owns the result; setActive
// is given only a plain pointer to it.
std::unique_ptr<Backend> createSdlBackend(Size windowSize, const std::string& title) {
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->open(windowSize, title)) return nullptr;
    Backend::setActive(backend.get());
    return backend;
}

}  // namespace engine
