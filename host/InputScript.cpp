/*
 * Turns a text script into input events and feeds them to the headless back end frame by frame.
 * Each line is split into words, and readLine() appends its press, release, touch or other events;
 * parse() then sorts them so that events tied to a frame come first and timed ones after. inject()
 * walks these two ranges with a cursor for each, so an event goes out once, and it expects the
 * frame number to rise from call to call. Positions stay in design units until injection, when the
 * director's transform makes them pixels.
 */
#include "host/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/Director.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlKeys.h"

namespace host {

namespace {

// Splits at runs of spaces, tabs and carriage returns, the last so that a file with CRLF line ends
// reads the same. The words are views into `line` and must not outlive its text. No word is ever
// empty, which lets the callers take front() of the first one.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > i) out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// A whole word that is a number; for positions and wheel steps a finite one ("nan" and "inf" would
// pass every clamp and leave the lists nowhere).
template <class T>
bool number(std::string_view text, T& value) {
    // On failure from_chars leaves `value` as it was, so the finite test below then sees the
    // caller's initial value and the error is caught by the return.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    // The end test refuses a number with something after it: "12px" yields 12 but stops at the
    // "p".
    return error == std::errc() && end == text.data() + text.size();
}

// The engine code of an SDL key name; key names may hold spaces ("Left Shift"), so the words
// after the command are joined again.
engine::KeyCode keyFromName(const std::vector<std::string_view>& w) {
    std::string name;
    // Starts at the third word, past the frame and the command. A run of spaces inside a name
    // comes out as one.
    for (size_t i = 2; i < w.size(); ++i) name += (i > 2 ? " " : "") + std::string(w[i]);
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key == SDLK_UNKNOWN ? engine::KeyCode::None : engine::keyCodeFromSdl(key);
}

engine::KeyCode padFromName(std::string_view name) {
    // SDL wants a terminated C string, and a view may end in the middle of its line, hence the
    // copy.
    const std::string text(name);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        // The triggers are axes to SDL; the game takes them as buttons.
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return engine::KeyCode::ControllerLeftTrigger;
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return engine::KeyCode::ControllerRightTrigger;
        return engine::KeyCode::None;
    }
    return engine::keyCodeFromSdlButton(button);
}

// Adds the events of one line; false when it cannot be read.
bool readLine(const std::vector<std::string_view>& w, int& nextTouch, std::vector<ScriptEvent>& out) {
    using Kind = ScriptEvent::Kind;
    // Stays 0 on a timed line, so that `at - frame` below is the plain step count there too.
    int frame = 0;
    std::optional<double> ms;
    if (w.size() < 2) return false;
    if (w[0].front() == '@') {
        double value = 0.0;
        if (!number(w[0].substr(1), value) || !(value >= 0.0)) return false;
        ms = value;
    } else if (!number(w[0], frame) || frame < 0 || frame > InputScript::kLastFrame) {
        // Frames past the last a script may name would overflow with the events a line adds after it.
        return false;
    }
    const std::string_view command = w[1];
    // `at` counts frames after the line's own; a timed line's follow 1/60 s apart.
    auto event = [&](int at, Kind kind) -> ScriptEvent& {
        // "30 key F" gives frames 30 and 32. "@100 key F" presses at 100 ms and releases two steps
        // later, at 100 + 2 * 16.67 = 133.33 ms, with its frame left at 0.
        ScriptEvent e{ms ? 0 : at, kind};
        if (ms) e.atMs = *ms + (at - frame) * InputScript::kTimedStepMs;
        out.push_back(e);
        // The reference holds only until the next event is added, since the vector may then move
        // its elements.
        return out.back();
    };
    if (command == "key" || command == "keydown" || command == "keyup" || command == "pad") {
        // A key name may take several words, a pad button exactly one.
        if (w.size() < 3 || (command == "pad" && w.size() != 3)) return false;
        const engine::KeyCode key = command == "pad" ? padFromName(w[2]) : keyFromName(w);
        if (key == engine::KeyCode::None) return false;
        // "key" and "pad" make both halves, "keydown" and "keyup" one each. A lone release falls
        // on the line's own frame, not two frames later.
        const bool press = command != "keyup";
        const bool release = command != "keydown";
        if (press) event(frame, Kind::KeyPressed).key = key;
        if (release) event(press ? frame + InputScript::kReleaseFrames : frame, Kind::KeyReleased).key = key;
        return true;
    }
    if (command == "click") {
        float x = 0.f, y = 0.f;
        if (w.size() != 4 || !number(w[2], x) || !number(w[3], y)) return false;
        // Taken only once the line is known to be good. Both halves of the click carry the same
        // id, and the next click or drag gets a new one.
        const int id = nextTouch++;
        for (auto [at, kind] : {std::pair{frame, Kind::TouchBegan},
                                std::pair{frame + InputScript::kReleaseFrames, Kind::TouchEnded}}) {
            ScriptEvent& e = event(at, kind);
            e.touchId = id;
            e.x = x;
            e.y = y;
        }
        return true;
    }
    if (command == "blur") {
        if (w.size() != 2) return false;
        event(frame, Kind::FocusLost);
        return true;
    }
    if (command == "text") {
        if (w.size() != 3) return false;
        event(frame, Kind::Text).text = std::string(w[2]);
        return true;
    }
    if (command == "wheel") {
        float steps = 0.f;
        if (w.size() != 3 || !number(w[2], steps)) return false;
        ScriptEvent& e = event(frame, Kind::Wheel);
        e.wheel = steps;
        // Where the last touch was depends on what has been injected by then, so the flag leaves
        // the position to inject().
        e.atLastTouch = true;
        return true;
    }
    if (command == "drag") {
        float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f;
        int frames = 0;
        // At least one frame, since the count is a divisor below. The upper limit bounds the
        // events one line can add and, with kLastFrame, keeps the sum well inside an int:
        // 134217728 + 36000.
        if (w.size() != 7 || !number(w[2], x1) || !number(w[3], y1) || !number(w[4], x2) ||
            !number(w[5], y2) || !number(w[6], frames) || frames < 1 || frames > InputScript::kLongestDrag)
            return false;
        const int id = nextTouch++;
        // "10 drag 0 0 100 50 4" begins at frame 10 at (0, 0), moves at frame 11 to (25, 12.5) and
        // so on to (100, 50) at frame 14, where the touch also ends. The last move and the end
        // share frame and place, so only the order they are added in, kept by the stable sort,
        // puts the end last.
        auto at = [&](int step, Kind kind) {
            const float t = float(step) / float(frames);
            ScriptEvent& e = event(frame + step, kind);
            e.touchId = id;
            e.x = x1 + (x2 - x1) * t;
            e.y = y1 + (y2 - y1) * t;
        };
        at(0, Kind::TouchBegan);
        for (int step = 1; step <= frames; ++step) at(step, Kind::TouchMoved);
        at(frames, Kind::TouchEnded);
        return true;
    }
    return false;
}

}  // namespace

// One bad line discards the whole script. The events keep copies of what they need, so `text` may
// go away afterwards.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    InputScript script;
    int nextTouch = 1;
    int lineNo = 0;
    size_t start = 0;
    // A newline at the very end makes one more pass over an empty line, which is skipped; `start`
    // then lies past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor numbers it.
        ++lineNo;
        start = end + 1;
        const std::vector<std::string_view> w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        if (!readLine(w, nextTouch, script.events_)) {
            std::string shown(line);
            if (!shown.empty() && shown.back() == '\r') shown.pop_back();
            error = "line " + std::to_string(lineNo) + " cannot be read: \"" + shown + "\"";
            return std::nullopt;
        }
    }
    // Each frame's events in file order; a release comes at its own frame after what is there.
    // The timed ones go after all of them, by instant.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) {
                         // Settles every mixed pair, so the next line compares either two instants
                         // or two frames and never reads an absent value.
                         if (a.atMs.has_value() != b.atMs.has_value()) return !a.atMs;
                         return a.atMs ? *a.atMs < *b.atMs : a.frame < b.frame;
                     });
    // Without timed events this is the size of the list, and the timed loop in inject() has
    // nothing to do.
    script.timed_ = script.nextTimed_ = size_t(std::find_if(script.events_.begin(), script.events_.end(),
                                                            [](const ScriptEvent& e) { return e.atMs; }) -
                                               script.events_.begin());
    return script;
}

std::optional<InputScript> InputScript::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<InputScript> script = parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

// Frame events up to and including `frame` are sent, so those of frames passed over are caught up.
// A second call with the same frame sends none of them again.
void InputScript::inject(int frame, engine::HeadlessBackend& backend, const engine::Director& director) {
    const engine::AffineTransform toPixels = director.getWorldToPixels();
    if (!pointer_) {
        const engine::Size design = director.getWinSize();
        pointer_ = engine::Vec2(design.width / 2.f, design.height / 2.f);
    }
    // Virtual time in whole microseconds, so that an instant on a frame's start is not missed
    // by a rounding of the frame sums.
    const double nowMs = backend.now() * 1000.0 + 1e-3;
    // The bounds test has to come first. From the start of the timed range on, each event has an
    // instant, so reading atMs is valid.
    for (; nextTimed_ < events_.size() && *events_[nextTimed_].atMs <= nowMs; ++nextTimed_)
        inject(events_[nextTimed_], backend, toPixels);
    for (; next_ < timed_ && events_[next_].frame <= frame; ++next_)
        inject(events_[next_], backend, toPixels);
}

void InputScript::inject(const ScriptEvent& e, engine::HeadlessBackend& backend,
                         const engine::AffineTransform& toPixels) {
    using Kind = ScriptEvent::Kind;
    // Noted before the conversion below and kept in design units, so that a later wheel event
    // starts from the latest touch, whether it began, moved or ended.
    if (e.kind == Kind::TouchBegan || e.kind == Kind::TouchMoved || e.kind == Kind::TouchEnded)
        pointer_ = engine::Vec2(e.x, e.y);
    // The public inject() sets pointer_ before it sends anything, so it has a value here. Key,
    // text and focus events also pass through this line but make no use of the pixel.
    const engine::Vec2 pixel = toPixels.apply(e.atLastTouch ? *pointer_ : engine::Vec2(e.x, e.y));
    const std::optional<double> at = e.atMs;
    switch (e.kind) {
        case Kind::KeyPressed:
            backend.injectKeyPressed(e.key, at);
            break;
        case Kind::KeyReleased:
            backend.injectKeyReleased(e.key, at);
            break;
        case Kind::TouchBegan:
            backend.injectTouchBegan(e.touchId, pixel.x, pixel.y, at);
            break;
        case Kind::TouchMoved:
            backend.injectTouchMoved(e.touchId, pixel.x, pixel.y, at);
            break;
        case Kind::TouchEnded:
            backend.injectTouchEnded(e.touchId, pixel.x, pixel.y, at);
            break;
        case Kind::Text:
            backend.injectText(e.text);
            break;
        case Kind::FocusLost: {
            engine::InputEvent lost;
            lost.type = engine::InputEvent::Type::FocusLost;
            backend.injectEvent(lost, at);
            break;
        }
        case Kind::Wheel: {
            engine::InputEvent wheel;
            wheel.type = engine::InputEvent::Type::MouseScroll;
            wheel.x = pixel.x;
            wheel.y = pixel.y;
            wheel.scrollY = e.wheel;
            backend.injectEvent(wheel, at);
            break;
        }
    }
}

}  // namespace host
