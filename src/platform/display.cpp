/*
 * Carries one frame through its steps: show the screen, pump the user's input, take the signals,
 * then play one step of the script. Backend callbacks that are null are skipped, which is how the
 * headless display runs without a window.
 */
#include "platform/display.h"

#include <iostream>

#include "platform/kit.h"
#include "platform/png.h"
#include "platform/signals.h"
#include "platform/text.h"

namespace {

std::string open_nothing(void*) {
    return {};
}

}  // namespace

Display headless_display() {
    Display display;
    display.open = open_nothing;
    return display;
}

void present_frame(Kit& kit) {
    const Surface& screen = kit.layers[LAYER_SCREEN];
    if (kit.display.show) kit.display.show(kit.display.context, screen, kit.display_colours);
    if (kit.display.pump) {
        kit.display.pump(kit.display.context, kit.mouse, kit.keyboard, kit.close_requested);
    }
    ++kit.frames_presented;
    const Interrupts interrupts = take_interrupts();
    if (interrupts.close_requested) kit.close_requested = true;
    // take_interrupts keeps reporting a terminating signal, so the run_over test lets it set the
    // status once. Signal 15 gives 128 + 15 = 143.
    if (interrupts.terminating_signal != 0 && !kit.run_over) {
        kit.terminating_signal = interrupts.terminating_signal;
        kit.run_over = true;
        kit.run_status = 128 + interrupts.terminating_signal;
    }
    // Once the run is over nothing more is played: the loops are unwinding.
    if (!kit.script || kit.run_over) return;
    const ScriptStep step = play_script_step(*kit.script, kit.mouse, kit.keyboard);
    // The shots hold the frame just shown, before the program reacts to this step's input. A
    // failed write ends the run with status 1.
    for (const std::string& shot : step.shots) {
        const std::string error = write_png(shot, screen, kit.display_colours);
        if (!error.empty()) {
            std::cerr << safe_text(error) << '\n';
            kit.run_over = true;
            kit.run_status = 1;
            return;
        }
    }
    if (step.ended) kit.run_over = true;
}
