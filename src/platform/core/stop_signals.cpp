/*
 * Turns SIGINT and SIGTERM into a number that the program polls through Received(). Install must
 * run first; until a signal arrives the number stays 0.
 */
#include "platform/core/stop_signals.h"

#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace skirmish::engine {

namespace {

// A handler can interrupt the program between two instructions, so it may write only a type like
// this one; volatile makes each poll read memory again.
volatile std::sig_atomic_t received = 0;

extern "C" void RecordStopSignal(int signal) {
    received = signal;
}

void InstallFor(int signal) {
    struct sigaction current {};
    // A null new action only queries, so an ignored signal is detected without changing how it is
    // handled.
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a save in progress carries on rather than failing with EINTR; SA_RESETHAND:
    // the second signal is the system's again.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (sigaction(signal, &action, nullptr) != 0) {
        std::fprintf(stderr, "skirmish: cannot handle %s (%s); it will end the run at once\n",
                     StopSignals::Name(signal), std::strerror(errno));
    }
}

}  // namespace

void StopSignals::Install() {
    InstallFor(SIGINT);
    InstallFor(SIGTERM);
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace skirmish::engine
