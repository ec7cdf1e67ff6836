#include "machine/frame_boundary.h"

#include <iostream>

#include "files/atomic_write.h"
#include "machine/input_recorder.h"
#include "machine/kit.h"
#include "machine/signals.h"
#include "text/text.h"

#ifndef __EMSCRIPTEN__
#include "files/png.h"
#endif

namespace {

// The script's shot of the screen as last presented. The browser build has no
// PNG writer (the page encodes its own pictures from the canvas) and no input
// script, so a shot there can only fail.
WriteResult write_shot(const std::string& file, const Surface& screen,
                       const DisplayColours& colours) {
#ifdef __EMSCRIPTEN__
    (void)screen;
    (void)colours;
    return WriteResult{false, file + ": the browser build writes no PNG files"};
#else
    return write_png(file, screen, colours);
#endif
}

// The loops unwind from here on: no key or press left over may still be taken
// as the user's answer to a screen on the way out.
void end_the_run(Kit& kit) {
    kit.run_over = true;
    kit.keyboard = KeyBuffer{};
    mouse_set_button(kit.mouse, MOUSE_LEFT, false);
    mouse_set_button(kit.mouse, MOUSE_RIGHT, false);
}

}  // namespace

bool frame_boundary(Kit& kit, FrameKind kind) {
    if (kit.run_over) return false;
    const Surface& screen = kit.layers[LAYER_SCREEN];
    if (kind == FrameKind::SHOWN && kit.display.show)
        kit.display.show(kit.display.context, screen, kit.display_colours);
    if (kit.display.pump) {
        kit.display.pump(kit.display.context, kit.mouse, kit.keyboard, kit.close_requested);
    }
    const Interrupts interrupts = take_interrupts();
    if (interrupts.close_requested) kit.close_requested = true;
    if (interrupts.terminating_signal != 0) {
        kit.terminating_signal = interrupts.terminating_signal;
        kit.run_status = 128 + interrupts.terminating_signal;
        end_the_run(kit);
        return false;
    }
    record_frame_input(kit, kind);
    if (kind == FrameKind::NOT_SHOWN) return true;
    ++kit.frames_presented;
    if (!kit.script) return true;
    const ScriptStep step = play_script_step(*kit.script, kit.mouse, kit.keyboard);
    for (const std::string& shot : step.shots) {
        const WriteResult written = write_shot(shot, screen, kit.display_colours);
        if (!written.ok) {
            std::cerr << safe_text(written.error) << '\n';
            kit.run_status = 1;
            end_the_run(kit);
            return false;
        }
    }
    if (step.close_requested) kit.close_requested = true;
    if (step.ended) end_the_run(kit);
    return !kit.run_over;
}
