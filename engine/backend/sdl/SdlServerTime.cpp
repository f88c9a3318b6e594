#include "engine/backend/sdl/SdlServerTime.h"

// Kept apart: the X headers that this needs define names such as None and Status.
#include <SDL_syswm.h>
#include <time.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<uint32_t> serverTimeOf(const SDL_Event& ev) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const SDL_SysWMmsg* msg = ev.type == SDL_SYSWMEVENT ? ev.syswm.msg : nullptr;
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& x = msg->msg.x11.event;
    if (x.type == KeyPress || x.type == KeyRelease) return uint32_t(x.xkey.time);
    if (x.type == ButtonPress || x.type == ButtonRelease) return uint32_t(x.xbutton.time);
#else
    (void)ev;
#endif
    return std::nullopt;
}

double monotonicMillis() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

std::optional<double> ageOfServerTime(uint32_t serverMs, double monotonicMs) {
    const double whole = std::floor(monotonicMs);
    // Both wrap at 2^32 ms; their difference as a signed number survives the wrap.
    const int32_t wholeAge = int32_t(uint32_t(uint64_t(whole)) - serverMs);
    const double age = double(wholeAge) + (monotonicMs - whole) - 1.0;
    if (age < -1.0 || age > 1000.0) return std::nullopt;
    return std::max(age, 0.0);
}

}  // namespace engine
