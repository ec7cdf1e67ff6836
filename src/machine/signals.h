#pragma once

// The signals that ask a run to end. SIGINT from the terminal is first a
// request to quit, as a closed window is (the save prompt appears); SIGTERM
// (a logout, a shutdown), SIGHUP (the terminal closed) or a second SIGINT ends
// the run at once.

struct Interrupts {
    bool close_requested = false;
    int terminating_signal = 0;  // the signal that ends the run, 0 for none
};

// Installed by the program's entry, before the display opens; a test that runs
// the editor in its own process leaves the signals as they are.
void install_signal_handlers();
// What arrived since the last call.
Interrupts take_interrupts();
