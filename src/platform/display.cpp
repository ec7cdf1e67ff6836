// Stub: to be replaced by the display seam's implementation.
#include "platform/display.h"

#include "platform/kit.h"

Display headless_display() { return Display{}; }
void present_frame(Kit& kit) {
    ++kit.frames_presented;
    if (kit.script) {
        ScriptStep step = play_script_step(*kit.script, kit.mouse, kit.keyboard);
        if (step.ended) kit.run_over = true;
    }
}
