/*
 * Gives the time in milliseconds from a replaceable source that counts seconds, or from the steady
 * clock while no source is set.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

namespace {
std::function<double()>& source() {
    static std::function<double()> fn;
    return fn;
}
}  // namespace

double steadyMillis() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double getMillis() {
    // A source reading of 1.5 gives 1500.
    if (auto& fn = source()) return fn() * 1000.0;
    return steadyMillis();
}

void setClockSource(std::function<double()> secondsSource) {
    source() = std::move(secondsSource);
}

}  // namespace engine
