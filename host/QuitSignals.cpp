/*
 * Turns the end signals into one flag that the program polls: the handler only sets it, and
 * takeQuitSignal reads and clears it.
 */
#include "host/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace host {

namespace {

volatile std::sig_atomic_t quitAsked = 0;

extern "C" void onQuitSignal(int) {
    quitAsked = 1;
}

}  // namespace

void catchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool takeQuitSignal() {
    if (!quitAsked) return false;
    // Signals that arrived before this point count as one.
    quitAsked = 0;
    return true;
}

}  // namespace host
