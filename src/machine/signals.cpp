#include "machine/signals.h"

#include <csignal>

namespace {

// A signal handler can reach nothing but process-wide flags: these are the
// program's only ones, written here and read by the frame boundary.
volatile std::sig_atomic_t interrupts_received = 0;
volatile std::sig_atomic_t close_pending = 0;
volatile std::sig_atomic_t terminating = 0;

void on_signal(int signal) {
    if (signal == SIGINT && interrupts_received == 0) {
        interrupts_received = 1;
        close_pending = 1;
        return;
    }
    terminating = signal;
}

}  // namespace

void install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

Interrupts take_interrupts() {
    Interrupts taken;
    if (close_pending != 0) {
        close_pending = 0;
        taken.close_requested = true;
    }
    taken.terminating_signal = terminating;
    return taken;
}
