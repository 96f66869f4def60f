#pragma once

namespace skirmish::engine {

// SIGINT and SIGTERM as a request to stop the run the ordinary way. The handler only records
// which signal came (all a handler may safely do); the frame loops read it between frames and
// end there, so the store's writer finishes, the run reports that it stopped, and what the run
// made for itself (a temporary store) is removed as at any other end.
//
// Signals belong to the process, not to an engine: this is the one process-wide state of its
// kind, written only by the handler.
class StopSignals {
public:
    // Installs the handler for both signals. A signal the process was started ignoring stays
    // ignored (a shell's background job is meant to outlive the terminal's Ctrl-C). A second
    // signal gets the system's default action, so a run stuck outside its loop can still be
    // stopped at once.
    static void Install();

    // The signal that asked to stop (SIGINT or SIGTERM), or 0.
    static int Received();

    // "SIGINT", "SIGTERM", or "a signal".
    static const char* Name(int signal);
};

}  // namespace skirmish::engine
