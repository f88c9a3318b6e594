// The window back end's keys and game-pad input as the game sees them: presses without the
// auto-repeat, in the order they came, triggers as keys, the pad's back button as the back key.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Clock.h"

#include "engine/backend/sdl/SdlBackend.h"

namespace render_test {
namespace {

using namespace engine;

struct Seen {
    InputEvent::Type type;
    KeyCode key;
    bool operator==(const Seen&) const = default;
};

void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}

void pushTrigger(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = axis;
    e.caxis.value = value;
    SDL_PushEvent(&e);
}

void pushButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
}

TEST(SdlInput, KeysAndPadButtonsArriveInOrderWithoutRepeats) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "input test");
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    std::vector<InputEvent> drained;
    backend->pollEvents(drained);  // whatever the window opening queued

    pushKey(SDL_KEYDOWN, SDLK_f, 0);
    pushKey(SDL_KEYDOWN, SDLK_f, 1);  // held: the repeat is no hit
    pushKey(SDL_KEYDOWN, SDLK_j, 0);
    pushKey(SDL_KEYDOWN, SDLK_d, 0);
    pushKey(SDL_KEYUP, SDLK_f, 0);
    pushTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000);  // past half way: pressed
    pushTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);  // still down
    pushTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000);  // between the thresholds: still down
    pushTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 4000);   // released
    pushTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pushTrigger(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // a stick is no key
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    std::vector<Seen> seen;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::KeyPressed || e.type == InputEvent::Type::KeyReleased)
            seen.push_back({e.type, e.key});
    using T = InputEvent::Type;
    const std::vector<Seen> expected = {
        {T::KeyPressed, KeyCode::F},
        {T::KeyPressed, KeyCode::J},
        {T::KeyPressed, KeyCode::D},
        {T::KeyReleased, KeyCode::F},
        {T::KeyPressed, KeyCode::ControllerLeftTrigger},
        {T::KeyReleased, KeyCode::ControllerLeftTrigger},
        {T::KeyPressed, KeyCode::ControllerRightTrigger},
        {T::KeyPressed, controllerButton(0)},
        {T::KeyPressed, KeyCode::Back},
    };
    EXPECT_EQ(seen, expected);
}

void pushWindow(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(SdlInput, LosingTheFocusIsReportedEachTime) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "input test");
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    std::vector<InputEvent> drained;
    backend->pollEvents(drained);
    for (SDL_WindowEventID event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                                    SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_ENTER})
        pushWindow(event);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    int lost = 0;
    for (const InputEvent& e : events) lost += e.type == InputEvent::Type::FocusLost;
    EXPECT_EQ(lost, 2);
}

TEST(SdlInput, OnlyMinimisingSendsTheGameToTheBackground) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "input test");
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    std::vector<InputEvent> drained;
    backend->pollEvents(drained);
    // Hidden for a moment while a window manager maps the window: no home key.
    for (SDL_WindowEventID event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED,
                                    SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN})
        pushWindow(event);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    std::vector<InputEvent::Type> life;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::Background || e.type == InputEvent::Type::Foreground)
            life.push_back(e.type);
    EXPECT_EQ(life,
              (std::vector<InputEvent::Type>{InputEvent::Type::Background, InputEvent::Type::Foreground}));
}

// Presses pushed from another thread at known instants while the back end waits a long frame;
// returns the instants they were pushed at. `deliver` goes to the wait.
std::vector<double> pressDuringAFrame(Backend& backend, const Backend::InputSink& deliver) {
    std::vector<InputEvent> drained;
    backend.pollEvents(drained);
    backend.waitForNextFrame(0.0);
    const std::vector<double> delaysMs = {5.0, 23.0, 41.5, 70.0};
    std::vector<double> pushedAt;
    const double start = getMillis();
    std::thread presser([&] {
        for (double delay : delaysMs) {
            while (getMillis() - start < delay) std::this_thread::sleep_for(std::chrono::microseconds(100));
            pushedAt.push_back(getMillis());
            pushKey(SDL_KEYDOWN, SDLK_f, 0);
        }
    });
    backend.waitForNextFrame(0.1, deliver);
    presser.join();
    // The frame is paced by its interval, not by the presses.
    EXPECT_GE(getMillis() - start, 99.0);
    return pushedAt;
}

// Taken in every half millisecond at rest; the margin is for a machine busy with other tests,
// and still far below the 30 ms or more of presses left until the frame's end.
constexpr double kLateMs = 15.0;

TEST(SdlInput, KeysPressedWhileAFrameIsAwaitedAreStampedAsTheyCome) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "input test");
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    const std::vector<double> pushedAt = pressDuringAFrame(*backend, {});
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    std::vector<double> stamps;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::KeyPressed) stamps.push_back(e.instant);
    ASSERT_EQ(stamps.size(), pushedAt.size());
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_GE(stamps[i], pushedAt[i]) << i;
        EXPECT_LT(stamps[i] - pushedAt[i], kLateMs) << i;
    }
}

TEST(SdlInput, KeysPressedWhileAFrameIsAwaitedAreHandedOverAtOnce) {
    std::unique_ptr<Backend> backend = createSdlBackend({320, 240}, "input test");
    if (!backend) GTEST_SKIP() << "no display: " << SDL_GetError();
    std::vector<double> stamps, handedAt;
    const std::vector<double> pushedAt = pressDuringAFrame(*backend, [&](std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) {
            if (e.type != InputEvent::Type::KeyPressed) continue;
            stamps.push_back(e.instant);
            handedAt.push_back(getMillis());
        }
    });
    ASSERT_EQ(stamps.size(), pushedAt.size());
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_GE(stamps[i], pushedAt[i]) << i;
        EXPECT_LT(handedAt[i] - pushedAt[i], kLateMs) << i;
    }
    std::vector<InputEvent> rest;
    backend->pollEvents(rest);
    for (const InputEvent& e : rest) EXPECT_NE(e.type, InputEvent::Type::KeyPressed) << "handed over twice";
}

}  // namespace
}  // namespace render_test
